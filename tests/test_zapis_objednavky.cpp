// The table saved as an order file of each kind and opened again through
// the program's own readers: every cell comes back byte for byte (an amount
// as the same value), and a row that could not is named before anything is
// written.
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "import/CastkaKZapisu.h"
#include "import/NactiCSV.h"
#include "import/NactiJSON.h"
#include "import/NactiXML.h"
#include "import/ZapisovacObjednavky.h"
#include "table/TabulkaPlateb.h"
#include "PomocnikImportu.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// Registers DruhObjednavky with Qt's meta-type system, which QTest::addColumn and QFETCH need
// before they can carry it as a data column.
Q_DECLARE_METATYPE(DruhObjednavky)

namespace {

void PridejRadek(TabulkaPlateb &tabulka, const QStringList &bunky)
{
    // Pads the cells to the table's seven columns. A shorter list such as {"x", "", "1500 Kč"}
    // leaves columns 4 to 7 as null views, and cells past the seventh are dropped.
    std::array<QStringView, 7> pole;
    for (std::size_t s = 0; s < pole.size(); ++s)
        pole[s] = s < std::size_t(bunky.size()) ? QStringView(bunky[qsizetype(s)]) : QStringView();
    tabulka.PridejRadek(pole);
}

// Picks the reader that matches the kind. Each reader fills the given table from the file.
void Nacti(DruhObjednavky druh, const QString &soubor, TabulkaPlateb &tabulka)
{
    switch (druh) {
    case DruhObjednavky::CSV: NactiCSV(soubor, tabulka); break;
    case DruhObjednavky::JSON: NactiJSON(soubor, tabulka); break;
    case DruhObjednavky::XML: NactiXML(soubor, tabulka); break;
    }
}

// Saves `tabulka` through the writer's own atomic save, opens the file
// through the reader and compares: texts byte for byte, amounts by value.
void OverZpatecniCestu(DruhObjednavky druh, const TabulkaPlateb &tabulka)
{
    // The folder and the saved file are removed when this function returns, so each call starts
    // without a file.
    QTemporaryDir slozka;
    QVERIFY(slozka.isValid());
    // Takes the extension from the writer's Pripona for the kind, so the file is named as the
    // writer would name it.
    const QString soubor = slozka.filePath(QStringLiteral("davka.") + ZapisovacObjednavky::Pripona(druh));
    const ZapisovacObjednavky zapisovac(druh);
    // Precondition: the writer must name no row as a problem. Otherwise a lossless round trip is
    // not expected, and the test stops here instead of comparing.
    QVERIFY(zapisovac.Problemy(tabulka).empty());
    zapisovac.Uloz(tabulka, soubor);
    TabulkaPlateb zpet;
    Nacti(druh, soubor, zpet);
    QCOMPARE(zpet.PocetZaznamu(), tabulka.PocetZaznamu());
    // Rows and columns are numbered from 1 in TabulkaPlateb, hence the inclusive bounds.
    for (int r = 1; r <= tabulka.PocetZaznamu(); ++r) {
        for (int s = 1; s <= TabulkaPlateb::PocetSloupcu; ++s) {
            const QString puvodni = tabulka.Bunka(s, r);
            const QString precteno = zpet.Bunka(s, r);
            // Column 3 holds the amount, and its text may come back in another form. A differing
            // text passes only if the original parses as an amount and both sides parse to the
            // same value. Every other cell must match byte for byte.
            if (s == 3 && puvodni != precteno) {
                QVERIFY2(HodnotaCastky(puvodni.toUtf8()).has_value(), qPrintable(puvodni));
                QCOMPARE(HodnotaCastky(precteno.toUtf8()), HodnotaCastky(puvodni.toUtf8()));
            } else {
                QCOMPARE(precteno.toUtf8(), puvodni.toUtf8());
            }
        }
    }
    // The totals in haléře give a last check that the amounts add up the same after reading.
    QCOMPARE(zpet.CelkemHalere(), tabulka.CelkemHalere());
}

// A random text from the whole Unicode range (no surrogates), with the
// characters that order files find hardest mixed in.
QString NahodnyText(QRandomGenerator &nahoda, bool sRidicimi)
{
    // Characters the three formats treat specially: separators and quotes, XML markup, backslash
    // escapes, U+2028, a BOM, U+FFFD, an emoji outside the BMP that needs a surrogate pair, and
    // the controls 0x7F and 0x85.
    static const char32_t tezke[] = {U'\t', U'\n', U'\r', U' ', U'<', U'>', U'&', U'"', U'\\', U'\'', U']',
                                     U'\u00A0', U'\u2028', U'\uFEFF', U'\uFFFD', U'\U0001F600', U'č', U'Ř', 0x7F, 0x85};
    QString text;
    // The length runs from 0 to 11, so empty cells are generated too.
    const int delka = int(nahoda.bounded(12));
    for (int i = 0; i < delka; ++i) {
        char32_t c = 0;
        // Four sources, each equally likely.
        switch (nahoda.bounded(4)) {
        case 0: c = tezke[nahoda.bounded(int(std::size(tezke)))]; break;
        // Printable ASCII, from 0x20 to 0x7E.
        case 1: c = char32_t(0x20 + nahoda.bounded(0x5F)); break;
        // With sRidicimi, the C0 controls 0x00 to 0x1F. Without it, printable ASCII without space,
        // since 0x21 plus up to 0x5D reaches 0x7E.
        case 2: c = sRidicimi ? char32_t(nahoda.bounded(0x20)) : char32_t(0x21 + nahoda.bounded(0x5E)); break;
        default:
            // Any code point up to U+10FFFF, drawn again until it is neither a surrogate nor
            // U+FFFE or U+FFFF.
            do
                c = char32_t(nahoda.bounded(0x110000));
            while ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF);
        }
        // fromUcs4 turns a code point above U+FFFF into two UTF-16 units.
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

} // namespace

class TestZapisObjednavky : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function. It puts back a comma decimal and space grouping, so a
    // separator set by one data row cannot carry into the next test.
    void init() { FormatCisel::Nastav(u',', u' '); }

    void tezkeBunky_data()
    {
        QTest::addColumn<DruhObjednavky>("druh");
        QTest::addColumn<QChar>("desetinny");
        // Each kind is run once with a decimal comma and once with a decimal point.
        for (const QChar oddelovac : {QChar(u','), QChar(u'.')}) {
            const QString o = oddelovac == u',' ? QStringLiteral(" čárka") : QStringLiteral(" tečka");
            QTest::newRow(qPrintable("CSV" + o)) << DruhObjednavky::CSV << oddelovac;
            QTest::newRow(qPrintable("JSON" + o)) << DruhObjednavky::JSON << oddelovac;
            QTest::newRow(qPrintable("XML" + o)) << DruhObjednavky::XML << oddelovac;
        }
    }

    // Cells every kind carries: amounts in every form the table reads,
    // quotes, markup, accents, emoji, empty cells in the middle and at the end.
    void tezkeBunky()
    {
        QFETCH(DruhObjednavky, druh);
        QFETCH(QChar, desetinny);
        // Grouping is a space when the decimal is a comma, and a comma when it is a point, so the
        // two never coincide.
        FormatCisel::Nastav(desetinny, desetinny == u',' ? QChar(u' ') : QChar(u','));
        TabulkaPlateb tabulka;
        PridejRadek(tabulka, {"19-2000145399", "0800", "1500", "1234567890", "0308", "", "Faktura č. 15 „rychle“"});
        PridejRadek(tabulka, {"2000145399", "", "1 500,00", "", "", "", "<a href=\"x\">&amp;</a> ]]> 'ü' \\ /"});
        PridejRadek(tabulka, {"123", "0100", "-12,5", "", "", "", "😀 ŘŽŠČ ß 中文"});
        PridejRadek(tabulka, {"1", "2", "", "4", "5", "6", "7"});
        PridejRadek(tabulka, {"1", "2", "0,01", "", "", "", "  mezery uvnitř  a\u00A0tvrdá"});
        PridejRadek(tabulka, {"x", "", "1500 Kč"});
        PridejRadek(tabulka, {"x", "", "9999999999999,99"});
        PridejRadek(tabulka, {"1,5", "", "1.5"});
        // Cells that are not plain amounts, such as "1500 Kč", "1500+300" and "1.5", must still
        // pass Problemy, because OverZpatecniCestu checks that before it saves.
        PridejRadek(tabulka, {"", "0800", "1500+300", "", "", "", "text, který není částkou, zůstane"});
        PridejRadek(tabulka, {"", "", "", "", "", "", "jen zpráva"});
        OverZpatecniCestu(druh, tabulka);
    }

    // What only JSON and XML carry: blanks at a line's ends, tabs and line
    // breaks inside cells, an empty first cell, an empty row.
    void jenJsonAXml_data()
    {
        QTest::addColumn<DruhObjednavky>("druh");
        QTest::newRow("JSON") << DruhObjednavky::JSON;
        QTest::newRow("XML") << DruhObjednavky::XML;
    }

    void jenJsonAXml()
    {
        QFETCH(DruhObjednavky, druh);
        TabulkaPlateb tabulka;
        // Blanks at the ends of cells, the three line endings and tabs. The CSV cases in
        // nevratneRadky show CSV naming these, so only JSON and XML run them.
        PridejRadek(tabulka, {" 19-2000145399", "0800 ", "100", "", "", "", "dva\nřádky\r\nCR\rtab\tkonec "});
        // A row of seven empty cells, which CSV names as "prázdný".
        PridejRadek(tabulka, {"", "", "", "", "", "", ""});
        PridejRadek(tabulka, {"", "0800", "", "", "", "", "\t"});
        OverZpatecniCestu(druh, tabulka);
        // Only JSON gets NUL, the other C0 controls, DEL and U+FFFE/U+FFFF. XML names a control
        // character and U+FFFF as problems.
        if (druh == DruhObjednavky::JSON) {
            TabulkaPlateb ridici;
            // Starts from QChar(0), because a string literal would end at the NUL.
            PridejRadek(ridici, {QString(QChar(0)) + "\x01\x1F", "", "", "", "", "", "\u007F\uFFFE\uFFFF"});
            OverZpatecniCestu(druh, ridici);
        }
    }

    // Rows a kind cannot carry back are named, with the row number, and the
    // save refuses them without touching the file.
    void nevratneRadky_data()
    {
        QTest::addColumn<DruhObjednavky>("druh");
        QTest::addColumn<QStringList>("radek");
        QTest::addColumn<QString>("duvod");
        const QString castka = QStringLiteral("částku");
        for (const auto &[nazev, druh] : {std::pair{"CSV", DruhObjednavky::CSV}, std::pair{"JSON", DruhObjednavky::JSON},
                                          std::pair{"XML", DruhObjednavky::XML}}) {
            // A 14-digit amount is named by all three kinds.
            QTest::addRow("%s: částka příliš velká", nazev)
                << druh << QStringList{"1", "", "99999999999999"} << castka;
        }
        QTest::newRow("CSV: tabulátor") << DruhObjednavky::CSV << QStringList{"1", "", "", "", "", "", "a\tb"}
                                        << "tabulátor";
        QTest::newRow("CSV: konec řádku") << DruhObjednavky::CSV << QStringList{"1", "", "", "", "", "", "a\nb"}
                                          << "konec řádku";
        QTest::newRow("CSV: mezera na konci") << DruhObjednavky::CSV << QStringList{"1", "2", "", "", "", "", "a "}
                                              << "končí";
        QTest::newRow("CSV: mezera na konci kódu") << DruhObjednavky::CSV << QStringList{"1", "2 "} << "končí";
        QTest::newRow("CSV: mezera na začátku") << DruhObjednavky::CSV << QStringList{" 1", "2"} << "začíná";
        // An empty list becomes a row of seven null cells through PridejRadek.
        QTest::newRow("CSV: prázdný řádek") << DruhObjednavky::CSV << QStringList{} << "prázdný";
        for (const auto &[nazev, druh] : {std::pair{"CSV", DruhObjednavky::CSV}, std::pair{"JSON", DruhObjednavky::JSON},
                                          std::pair{"XML", DruhObjednavky::XML}}) {
            // With the decimal comma that init sets, "1.500" fits no single reading, so every kind
            // names it.
            QTest::addRow("%s: nejednoznačná částka", nazev) << druh << QStringList{"1", "", "1.500"} << castka;
            QTest::addRow("%s: text místo částky", nazev) << druh << QStringList{"1", "", "abc"} << castka;
        }
        QTest::newRow("XML: řídicí znak") << DruhObjednavky::XML << QStringList{"1", "", "", "", "", "", "a\x01"}
                                          << "XML";
        QTest::newRow("XML: U+FFFF") << DruhObjednavky::XML << QStringList{"1", "", "", "", "", "", "a\uFFFF"}
                                     << "XML";
    }

    void nevratneRadky()
    {
        QFETCH(DruhObjednavky, druh);
        QFETCH(QStringList, radek);
        QFETCH(QString, duvod);
        TabulkaPlateb tabulka;
        // The row under test sits between two good rows, so exactly one problem with row number 2
        // is expected.
        PridejRadek(tabulka, {"1", "0800", "100"});
        PridejRadek(tabulka, radek);
        PridejRadek(tabulka, {"3", "0800", "300"});
        const ZapisovacObjednavky zapisovac(druh);
        const auto problemy = zapisovac.Problemy(tabulka);
        QCOMPARE(problemy.size(), std::size_t(1));
        QCOMPARE(problemy.front().radek, 2);
        QVERIFY2(problemy.front().duvod.contains(duvod), qPrintable(problemy.front().duvod));

        QTemporaryDir slozka;
        // A file already holds known bytes. Uloz must throw and leave them as they were, so the
        // check runs on Problemy before any writing.
        const QString soubor = ZapisDo(slozka, QStringLiteral("stary"), "starý obsah");
        QVERIFY_THROWS_EXCEPTION(VelmoraChyba, zapisovac.Uloz(tabulka, soubor));
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("starý obsah"));
    }

    // Generated rows: whatever a kind does not name comes back exactly.
    void nahodneTexty_data()
    {
        QTest::addColumn<DruhObjednavky>("druh");
        QTest::addColumn<bool>("sRidicimi");
        QTest::newRow("CSV") << DruhObjednavky::CSV << false;
        QTest::newRow("JSON") << DruhObjednavky::JSON << true;
        QTest::newRow("XML") << DruhObjednavky::XML << false;
    }

    void nahodneTexty()
    {
        QFETCH(DruhObjednavky, druh);
        QFETCH(bool, sRidicimi);
        // A fixed seed makes the 2000 rows the same on every run, so a failure can be repeated.
        QRandomGenerator nahoda(20261214);
        TabulkaPlateb vse;
        for (int r = 0; r < 2000; ++r) {
            QStringList bunky;
            for (int s = 1; s <= 7; ++s)
                bunky << (s == 3 && r % 3 == 0 ? QString::number(nahoda.bounded(-100000, 100000)) + ",5"
                                               : NahodnyText(nahoda, sRidicimi));
            PridejRadek(vse, bunky);
        }
        const ZapisovacObjednavky zapisovac(druh);
        const auto problemy = zapisovac.Problemy(vse);
        std::vector<QByteArray> radky;
        std::size_t dalsi = 0;
        for (int r = 1; r <= vse.PocetZaznamu(); ++r) {
            // The walk moves dalsi on only when a row matches, so it depends on problems coming in
            // ascending row order with one entry per row. Named rows are left out, and the rest
            // are copied as raw UTF-8.
            if (dalsi < problemy.size() && problemy[dalsi].radek == r)
                ++dalsi;
            else
                radky.push_back(vse.RadekUtf8(r).toByteArray());
        }
        TabulkaPlateb vratne;
        // Rebuilds a table from the raw rows alone. Each row is expected to round-trip exactly.
        vratne.PridejRadky(std::move(radky));
        // Enough rows of every sort stay to make the check worth its name.
        QVERIFY2(vratne.PocetZaznamu() > 200, qPrintable(QString::number(vratne.PocetZaznamu())));
        OverZpatecniCestu(druh, vratne);
    }

    // An amount is written so that it reads back to the table's value.
    void castkaKZapisu_data()
    {
        QTest::addColumn<QString>("bunka");
        QTest::addColumn<QString>("zapsano");
        // For these forms, empty included, CastkaKZapisu gives back the cell's text unchanged.
        QTest::newRow("normalní") << "1500,00" << "1500,00";
        QTest::newRow("celá") << "1500" << "1500";
        QTest::newRow("seskupená") << "1 500,50 Kč" << "1 500,50 Kč";
        QTest::newRow("tři desetiny") << "0,125" << "0,125";
        QTest::newRow("prázdná") << "" << "";
    }

    void castkaKZapisu()
    {
        QFETCH(QString, bunka);
        QFETCH(QString, zapsano);
        // Compares against an engaged optional, so a refused amount (nullopt) fails the row.
        QCOMPARE(CastkaKZapisu(bunka.toUtf8()), std::optional<QByteArray>(zapsano.toUtf8()));
    }

    // A save that cannot write leaves the old file whole and says why in Czech.
    void chybaZapisu()
    {
        TabulkaPlateb tabulka;
        PridejRadek(tabulka, {"1", "0800", "100"});
        QTemporaryDir slozka;
        // The subfolder "neni" does not exist, so the save cannot create its file.
        const QString soubor = slozka.filePath(QStringLiteral("neni/davka.csv"));
        try {
            ZapisovacObjednavky(DruhObjednavky::CSV).Uloz(tabulka, soubor);
            // Reached only if Uloz returned without throwing.
            QFAIL("saved into a missing folder");
        } catch (const VelmoraChyba &chyba) {
            QVERIFY2(chyba.Zprava().contains(QStringLiteral("nelze uložit")), qPrintable(chyba.Zprava()));
        }
        // Checks that no partial file was left at the target.
        QVERIFY(!QFile::exists(soubor));
    }
};

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(TestZapisObjednavky)
#include "test_zapis_objednavky.moc"
