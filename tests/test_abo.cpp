#include "abo/Kodovani1250.h"
#include "abo/KontrolaExportu.h"
#include "abo/SloupceABO.h"
#include "abo/VytvorABO.h"
#include "abo/ZapisovacABO.h"
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "PomocnikTabulky.h"

#include <QBuffer>
#include <QTest>

namespace {

TINI Hlavicka()
{
    TINI h;
    h.NazevKlienta = QStringLiteral("Pekárna Úsvit");
    h.CisloUctu = QStringLiteral("2900123456");
    h.SmerovyKod = QStringLiteral("2010");
    h.DruhDat = 0;
    h.ZpravaProPrijemce = true;
    return h;
}

TPolozka Polozka(const QString &ucet, const QString &kod, const QString &castka, const QString &vs = {},
                 const QString &ks = {}, const QString &ss = {}, const QString &zprava = {})
{
    return {ucet, kod, castka, vs, ks, ss, zprava};
}

QList<TPolozka> PolozkyPrikladu()
{
    return {Polozka(QStringLiteral("123456789"), QStringLiteral("0800"), QStringLiteral("1500,00"),
                    QStringLiteral("2026001"), QStringLiteral("308"), QString(),
                    QStringLiteral("Faktura č. 2026001")),
            Polozka(QStringLiteral("19-123457"), QStringLiteral("0100"), QStringLiteral("250,50"), QString(),
                    QString(), QStringLiteral("77"))};
}

const QDate Datum(2026, 12, 13);

// The bytes of the file for the worked example: č is 0xE8 in code page 1250.
const QByteArray SouborPrikladu("UHL1131226Pekarna Usvit       0000000000001001\r\n"
                                "1 1501 001001 2010\r\n"
                                "2 000000-2900123456 000000000175050 131226\r\n"
                                "000000-0123456789 000000000150000 0002026001 0008000308   AV:Faktura \xE8. 2026001\r\n"
                                "000019-0000123457 000000000025050 0000000000 0001000000 0000000077  \r\n"
                                "3 +\r\n"
                                "5 +\r\n");

// The lines as the export window shows them, composed from the table.
QStringList Sestav(const QList<TPolozka> &polozky, const TINI &h = Hlavicka(), const QDate &datum = Datum)
{
    TabulkaPlateb tabulka;
    for (const TPolozka &p : polozky)
        PridejPolozku(tabulka, p);
    QStringList radky;
    VytvorABO(datum, h, tabulka, [&radky](const QString &radek) { radky.append(radek); });
    return radky;
}

// The file's bytes as the command line writes them: the table's rows
// straight into code page 1250.
QByteArray BajtyZTabulky(const QList<TPolozka> &polozky, const TINI &h = Hlavicka())
{
    TabulkaPlateb tabulka;
    for (const TPolozka &p : polozky)
        PridejPolozku(tabulka, p);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ZapisovacABO zapisovac(buffer);
    ZapisABO(Datum, h, tabulka, zapisovac);
    zapisovac.Dokonci();
    return buffer.data();
}

// The command line's road: the export checks read every amount once and hand
// their hellers to the composer.
QByteArray BajtyPoKontrole(const QList<TPolozka> &polozky, const TINI &h = Hlavicka())
{
    TabulkaPlateb tabulka;
    for (const TPolozka &p : polozky)
        PridejPolozku(tabulka, p);
    std::vector<qint64> halere;
    if (ZkontrolujExport(tabulka, h, &halere).druh != VysledekKontroly::Druh::VsePoradku)
        return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ZapisovacABO zapisovac(buffer);
    ZapisABO(Datum, h, tabulka, zapisovac, &halere);
    zapisovac.Dokonci();
    return buffer.data();
}

qint64 Halere(const QString &pole)
{
    bool ok = false;
    const qint64 h = pole.toLongLong(&ok);
    return ok ? h : -1;
}

} // namespace

class TestAbo : public QObject
{
    Q_OBJECT

private slots:
    void init() { FormatCisel::Nastav(u',', QChar(0x00A0)); }

    void prikladPoBajtech()
    {
        const QStringList radky = Sestav(PolozkyPrikladu());
        QCOMPARE(SouborABO(radky), SouborPrikladu);

        // The lines through the writer into a file.
        TabulkaPlateb tabulka;
        for (const TPolozka &p : PolozkyPrikladu())
            PridejPolozku(tabulka, p);
        const QString cesta = QDir::temp().filePath(QStringLiteral("velmora_test_abo_priklad.abo"));
        UlozABOAtomicky(cesta, [&](ZapisovacABO &zapisovac) {
            VytvorABO(Datum, Hlavicka(), tabulka, [&](const QString &radek) { zapisovac.ZapisRadek(radek); });
        });
        QFile soubor(cesta);
        QVERIFY(soubor.open(QIODevice::ReadOnly));
        QCOMPARE(soubor.readAll(), SouborPrikladu);
        soubor.remove();

        QCOMPARE(BajtyZTabulky(PolozkyPrikladu()), SouborPrikladu);
    }

    void bezPolozek()
    {
        QCOMPARE(Sestav({}), QStringList({QStringLiteral("UHL1131226Pekarna Usvit       0000000000001001"),
                                          QStringLiteral("1 1501 001001 2010"),
                                          QStringLiteral("2 000000-2900123456 000000000000000 131226"),
                                          QStringLiteral("3 +"), QStringLiteral("5 +")}));
    }

    void hlavicky_data()
    {
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<QString>("ucet");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<int>("druhDat");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QStringList>("hlavicky");

        QTest::newRow("inkasa") << "Pekárna Úsvit" << "2900123456" << "2010" << 1 << Datum
                                << QStringList{"UHL1131226Pekarna Usvit       0000000000001001", "1 1502 001001 2010",
                                               "2 000000-2900123456 000000000000000 131226"};
        QTest::newRow("prazdny kod odesilatele") << "" << "" << "" << 0 << QDate(2027, 1, 5)
                                                 << QStringList{"UHL1050127                    0000000000001001",
                                                                "1 1501 001001 ",
                                                                "2 000000-0000000000 000000000000000 050127"};
        QTest::newRow("nazev bez diakritiky") << "Žluťoučký kůň" << "35-1234567899" << "8330" << 0 << Datum
                                              << QStringList{"UHL1131226Zlutoucky kun       0000000000001001",
                                                             "1 1501 001001 8330",
                                                             "2 000035-1234567899 000000000000000 131226"};
        QTest::newRow("dlouhy nazev oriznut") << "Pekárna a cukrárna Úsvit" << " 2900123456\t" << "2010" << 0 << Datum
                                              << QStringList{"UHL1131226Pekarna a cukrarna U0000000000001001",
                                                             "1 1501 001001 2010",
                                                             "2 000000-2900123456 000000000000000 131226"};
        QTest::newRow("nazev z Macu slozen") << QString::fromUtf16(u"Z\u030Clut\u030Couc\u030Cky\u0301 ku\u030An\u030C")
                                             << "35-1234567899" << "8330" << 0 << Datum
                                             << QStringList{"UHL1131226Zlutoucky kun       0000000000001001",
                                                            "1 1501 001001 8330",
                                                            "2 000035-1234567899 000000000000000 131226"};
        QTest::newRow("neznaky jako mezery") << QString::fromUtf16(u"A\uFDD0B\uFFFFC") << QString::fromUtf16(u"29\uFDD100123456")
                                             << QString::fromUtf16(u"20\uFDEF0") << 0 << Datum
                                             << QStringList{"UHL1131226A B C               0000000000001001",
                                                            "1 1501 001001 20 0",
                                                            "2 000000-29 0012345 000000000000000 131226"};
        QTest::newRow("ridici znaky jako mezery") << "A\tB\nC" << "2900123456" << "20\r0" << 0 << Datum
                                                  << QStringList{"UHL1131226A B C               0000000000001001",
                                                                 "1 1501 001001 20 0",
                                                                 "2 000000-2900123456 000000000000000 131226"};
    }

    void hlavicky()
    {
        QFETCH(QString, nazev);
        QFETCH(QString, ucet);
        QFETCH(QString, kod);
        QFETCH(int, druhDat);
        QFETCH(QDate, datum);
        QFETCH(QStringList, hlavicky);
        TINI h = Hlavicka();
        h.NazevKlienta = nazev;
        h.CisloUctu = ucet;
        h.SmerovyKod = kod;
        h.DruhDat = druhDat;
        const QStringList radky = Sestav({}, h, datum);
        QCOMPARE(radky.mid(0, 3), hlavicky);
    }

    void polozka_data()
    {
        QTest::addColumn<TPolozka>("polozka");
        QTest::addColumn<QString>("radek");

        const QString zaklad = QStringLiteral("000000-0123456789 000000000150000 0002026001 0008000308");
        const auto p = [](const char *ucet, const char *kod, const char *castka, const char *vs, const char *ks,
                          const char *ss, const QString &zprava) {
            return Polozka(QString::fromUtf8(ucet), QString::fromUtf8(kod), QString::fromUtf8(castka),
                           QString::fromUtf8(vs), QString::fromUtf8(ks), QString::fromUtf8(ss), zprava);
        };
        const auto sZpravou = [&](const QString &zprava) {
            return p("123456789", "0800", "1500,00", "2026001", "308", "", zprava);
        };

        // Amounts: the value in hellers, rounded, whatever the spelling.
        QTest::newRow("castka 12,50") << p("1", "1", "12,50", "", "", "", {})
                                      << "000000-0000000001 000000000001250 0000000000 0000010000    ";
        QTest::newRow("castka 1,00") << p("1", "1", "1,00", "", "", "", {})
                                     << "000000-0000000001 000000000000100 0000000000 0000010000    ";
        QTest::newRow("castka 1,15 neni 114") << p("1", "1", "1,15", "", "", "", {})
                                              << "000000-0000000001 000000000000115 0000000000 0000010000    ";
        // (1,155 alone would be ambiguous: 1155 or 1,16?)
        QTest::newRow("castka zaokrouhlena nahoru") << p("1", "1", "1,1550", "", "", "", {})
                                                    << "000000-0000000001 000000000000116 0000000000 0000010000    ";
        QTest::newRow("castka bez desetin") << p("1", "1", "1500", "", "", "", {})
                                            << "000000-0000000001 000000000150000 0000000000 0000010000    ";
        QTest::newRow("castka s mezerou") << p("1", "1", "1 500,00", "", "", "", {})
                                          << "000000-0000000001 000000000150000 0000000000 0000010000    ";
        QTest::newRow("castka s menou") << p("1", "1", "Kč 15,50", "", "", "", {})
                                        << "000000-0000000001 000000000001550 0000000000 0000010000    ";
        QTest::newRow("castka jedno desetinne") << p("1", "1", "7,5", "", "", "", {})
                                                << "000000-0000000001 000000000000750 0000000000 0000010000    ";
        QTest::newRow("castka s uvodnimi nulami") << p("1", "1", "0000000000000012,5", "", "", "", {})
                                                  << "000000-0000000001 000000000001250 0000000000 0000010000    ";
        // Texts in no amount's form are refused by the export; the composer
        // writes no value of theirs, as the table's total counts none.
        QTest::newRow("castka bez celych") << p("1", "1", ",5", "", "", "", {})
                                           << "000000-0000000001 000000000000000 0000000000 0000010000    ";
        QTest::newRow("castka s carkou na konci") << p("1", "1", "5,", "", "", "", {})
                                                  << "000000-0000000001 000000000000000 0000000000 0000010000    ";
        QTest::newRow("nejvetsi castka") << p("1", "1", "9999999999999,99", "", "", "", {})
                                         << "000000-0000000001 999999999999999 0000000000 0000010000    ";

        // Account, symbols and bank code: trimmed, then padded on the left.
        QTest::newRow("ucet s predcislim") << p("19-123457", "0100", "250,50", "", "", "77", {})
                                           << "000019-0000123457 000000000025050 0000000000 0001000000 0000000077  ";
        QTest::newRow("mezery a tabulatory kolem")
            << p(" 123456789\t", " 800 ", "1500,00", " 2026001 ", "\t308", "  77 ", {})
            << "000000-0123456789 000000000150000 0002026001 0008000308 0000000077  ";
        QTest::newRow("prazdny ucet a kod") << p("", "", "1,00", "", "", "", {})
                                            << "000000-0000000000 000000000000100 0000000000 0000000000    ";
        QTest::newRow("dlouhe symboly oriznuty vpravo")
            << p("123456789", "080012", "1500,00", "202600123456", "030855", "12345678901", {})
            << "000000-0123456789 000000000150000 2026001234 0008000308 1234567890  ";
        QTest::newRow("specificky symbol 10 cislic") << p("123456789", "0800", "1500,00", "2026001", "308", "9876543210", {})
                                                     << zaklad + " 9876543210  ";

        // Message field: trim, cut to 35, clean, "AV:".
        QTest::newRow("zprava s diakritikou") << sZpravou(QStringLiteral("Faktura č. 2026001"))
                                              << zaklad + "   AV:Faktura č. 2026001";
        QTest::newRow("zprava jen mezery") << sZpravou(QStringLiteral("   ")) << zaklad + "    ";
        QTest::newRow("zprava jen zakazane znaky") << sZpravou(QStringLiteral("!!!")) << zaklad + "   AV:   ";
        QTest::newRow("vykricnik na konci") << sZpravou(QStringLiteral("Faktura 123!")) << zaklad + "   AV:Faktura 123 ";
        QTest::newRow("zprava 40 znaku") << sZpravou(QStringLiteral("12345678901234567890123456789012345!!!!!"))
                                         << zaklad + "   AV:12345678901234567890123456789012345";
        QTest::newRow("zprava 44 znaku s diakritikou")
            << sZpravou(QStringLiteral("ěščřžýáíéůú").repeated(4))
            << zaklad + "   AV:" + QStringLiteral("ěščřžýáíéůú").repeated(4).left(35);
        QTest::newRow("ridici znak C1 ve zprave") << sZpravou(QString::fromUtf16(u"ab c"))
                                                  << zaklad + QString::fromUtf16(u"   AV:a b c");
        QTest::newRow("orez pred zkracenim")
            << sZpravou(QStringLiteral("  \t12345678901234567890123456789012345xyz"))
            << zaklad + "   AV:12345678901234567890123456789012345";
        QTest::newRow("cisteni po zkraceni necha mezeru") << sZpravou(QStringLiteral(" (a) "))
                                                          << zaklad + "   AV: a ";
        QTest::newRow("zalomeni uvnitr zpravy") << sZpravou(QStringLiteral("radek 1\r\nradek 2"))
                                                << zaklad + "   AV:radek 1  radek 2";
        // Composed (NFC) before trimming and cutting; control characters,
        // noncharacters and marks that join nothing are spaces.
        QTest::newRow("rozlozeny hacek ve zprave") << sZpravou(QString::fromUtf16(u"Platba za c\u030Cervenec"))
                                                   << zaklad + "   AV:Platba za červenec";
        QTest::newRow("slozeni pred zkracenim") << sZpravou(QString(34, u'x') + QString::fromUtf16(u"c\u030Cy"))
                                                << zaklad + "   AV:" + QString(34, u'x') + "č";
        QTest::newRow("slozeni pred orezem") << sZpravou(QString::fromUtf16(u"\u0301 a"))
                                             << zaklad + "   AV:  a";
        QTest::newRow("znamenko bez pismene") << sZpravou(QString::fromUtf16(u"a \u0301b")) << zaklad + "   AV:a  b";
        QTest::newRow("neznaky ve zprave") << sZpravou(QString::fromUtf16(u"a\uFDD0b\uFDD1c\uFFFEd\uFDEF"))
                                           << zaklad + "   AV:a b c d ";
        QTest::newRow("neznak mimo BMP") << sZpravou(QString::fromUcs4(U"a\U0010FFFFb\U0001FFFE"))
                                         << zaklad + "   AV:a b ";
        QTest::newRow("neznaky v symbolech") << p("12\xEF\xB7\x90" "3", "08\xEF\xBF\xBE", "1,00", "1\xC2\x85" "2", "3\xEF\xB7\x91",
                                                  "7\xEF\xBF\xBF", {})
                                             << "000000-00000012 3 000000000000100 00000001 2 00008 003  000000007   ";
        // A U+FEFF is a character like any other, also where it opens the
        // line (an account given in full) or a field that must be composed
        // (built with QChar: fromUtf8 and fromUtf16 would drop it).
        const QString bom(QChar(0xFEFF));
        QTest::newRow("BOM na zacatku radku")
            << Polozka(bom + QStringLiteral("12345-0123456789"), QStringLiteral("1"), QStringLiteral("1,00"), {}, {}, {}, {})
            << bom + QStringLiteral("12345-0123456789 000000000000100 0000000000 0000010000    ");
        QTest::newRow("BOM pred skladanym textem") << sZpravou(bom + QStringLiteral("c") + QChar(0x030C))
                                                   << zaklad + QStringLiteral("   AV:") + bom + QChar(0x010D);
        QTest::newRow("znaky mimo BMP se pocitaji jednou")
            << sZpravou(QStringLiteral("😀").repeated(36)) << zaklad + "   AV:" + QStringLiteral("😀").repeated(35);
    }

    void polozka()
    {
        QFETCH(TPolozka, polozka);
        QFETCH(QString, radek);
        const QStringList radky = Sestav({polozka});
        QCOMPARE(radky.size(), 6);
        QCOMPARE(radky.at(3), radek);
        QCOMPARE(BajtyZTabulky({polozka}), SouborABO(radky));
    }

    // The composer writes a row's numeric fields straight when the row's
    // first bytes are known to be plain ASCII; an odd character anywhere in
    // them, at any place of the sixteen-byte steps, takes the general road.
    void neobvyklyZnakKdekoli()
    {
        const QString odd[] = {QStringLiteral("\u00A0"), QStringLiteral("\u0085"), QStringLiteral("\u00E9"),
                               QStringLiteral("\uFDD0"), QStringLiteral("\u0661"), QStringLiteral("\x7F")};
        for (int posun = 0; posun < 20; ++posun) {
            for (int pole = 0; pole < 6; ++pole) {
                for (const QString &znak : odd) {
                    QStringList hodnoty{QString(posun, u' ') + QStringLiteral("19-123457"), QStringLiteral("0800"),
                                        QStringLiteral("1500,00"), QStringLiteral("2026001"), QStringLiteral("308"),
                                        QStringLiteral("77"), QStringLiteral("Nájem")};
                    if (pole == 2)
                        continue; // the amount is read, not copied
                    hodnoty[pole].insert(hodnoty[pole].size() / 2, znak);
                    const TPolozka polozka = Polozka(hodnoty[0], hodnoty[1], hodnoty[2], hodnoty[3], hodnoty[4],
                                                     hodnoty[5], hodnoty[6]);
                    QCOMPARE(BajtyZTabulky({polozka}), SouborABO(Sestav({polozka})));
                }
            }
        }
    }

    void bezZpravyProPrijemce()
    {
        TINI h = Hlavicka();
        h.ZpravaProPrijemce = false;
        const QStringList radky = Sestav(PolozkyPrikladu(), h);
        QCOMPARE(radky.at(3), QStringLiteral("000000-0123456789 000000000150000 0002026001 0008000308    "));
        QCOMPARE(radky.at(4), QStringLiteral("000019-0000123457 000000000025050 0000000000 0001000000 0000000077  "));
    }

    // The group total always equals the sum of the item fields, also for
    // amounts the table holds in odd spellings.
    void soucetSedi_data()
    {
        QTest::addColumn<QChar>("desetinny");
        QTest::addColumn<QStringList>("castky");
        QTest::addColumn<qint64>("celkem");

        QTest::newRow("tri desetiny") << QChar(u',') << QStringList{"1,0050", "1,0050", "1,0050"} << qint64(303);
        QTest::newRow("ruzne zapisy") << QChar(u',') << QStringList{"1500", "1 500,00", "0,1", "Kč 15,50"}
                                      << qint64(301560);
        QTest::newRow("desetinna tecka") << QChar(u'.') << QStringList{"12.50", "1 500.00", "0.285"}
                                         << qint64(151279);
    }

    void soucetSedi()
    {
        QFETCH(QChar, desetinny);
        QFETCH(QStringList, castky);
        QFETCH(qint64, celkem);
        FormatCisel::Nastav(desetinny, desetinny == u',' ? QChar(0x00A0) : QChar(u','));
        QList<TPolozka> polozky;
        for (const QString &c : castky)
            polozky.append(Polozka(QStringLiteral("1"), QStringLiteral("0100"), c));

        const QStringList radky = Sestav(polozky);
        qint64 soucet = 0;
        for (qsizetype i = 3; i < radky.size() - 2; ++i)
            soucet += Halere(radky[i].mid(18, 15));
        QCOMPARE(soucet, celkem);
        QCOMPARE(Halere(radky[2].mid(20, 15)), celkem);
        QCOMPARE(BajtyZTabulky(polozky), SouborABO(Sestav(polozky)));
        QCOMPARE(BajtyPoKontrole(polozky), SouborABO(Sestav(polozky)));
    }

    // The group total is the items' hellers added up exactly: no
    // floating-point noise, however the amounts were spelled.
    void celkemZaokrouhlen_data()
    {
        QTest::addColumn<QStringList>("castky");
        QTest::addColumn<QString>("pole");

        QTest::newRow("1750,5") << QStringList{"1500", "250,5"} << "000000000175050";
        QTest::newRow("0,29") << QStringList{"0,29"} << "000000000000029";
        QTest::newRow("0,285 nahoru") << QStringList{"0,2850"} << "000000000000029";
        QTest::newRow("soucet bez sumu") << QStringList{"0,1", "0,2"} << "000000000000030";
        QTest::newRow("nejvetsi") << QStringList{"9999999999999,98", "0,01"} << "999999999999999";
    }

    void celkemZaokrouhlen()
    {
        QFETCH(QStringList, castky);
        QFETCH(QString, pole);
        QList<TPolozka> polozky;
        for (const QString &c : castky)
            polozky.append(Polozka(QStringLiteral("1"), QStringLiteral("0100"), c));
        QCOMPARE(Sestav(polozky).at(2).mid(20, 15), pole);
    }

    // Values the 15-digit fields cannot hold are refused, never written cut.
    void prilisVelkeCastky()
    {
        const QList<TPolozka> velka{Polozka(QStringLiteral("1"), QStringLiteral("0100"), QStringLiteral("1,00")),
                                    Polozka(QStringLiteral("1"), QStringLiteral("0100"),
                                            QStringLiteral("10000000000000,00"))};
        {
            // No line of a refused batch reaches the window's text.
            TabulkaPlateb tabulka;
            for (const TPolozka &p : velka)
                PridejPolozku(tabulka, p);
            QStringList radky;
            try {
                VytvorABO(Datum, Hlavicka(), tabulka, [&radky](const QString &radek) { radky.append(radek); });
                QFAIL("no exception");
            } catch (const VelmoraChyba &e) {
                QVERIFY2(e.Zprava().contains(QStringLiteral("V záznamu 2 ")), qPrintable(e.Zprava()));
            }
            QVERIFY(radky.isEmpty());
        }
        {
            // Nothing of a refused batch reaches the file.
            TabulkaPlateb tabulka;
            for (const TPolozka &p : velka)
                PridejPolozku(tabulka, p);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            ZapisovacABO zapisovac(buffer);
            QVERIFY_THROWS_EXCEPTION(VelmoraChyba, ZapisABO(Datum, Hlavicka(), tabulka, zapisovac));
            zapisovac.Dokonci();
            QCOMPARE(buffer.data(), QByteArray());
        }

        // Each item fits, the sum does not.
        const QList<TPolozka> dve(2, Polozka(QStringLiteral("1"), QStringLiteral("0100"),
                                             QStringLiteral("6000000000000,00")));
        QVERIFY_THROWS_EXCEPTION(VelmoraChyba, Sestav(dve));
    }

    // Whatever the texts hold, every field stays at its byte column of the
    // saved file: one byte per character, no line break inside a record.
    void sloupceVBajtech()
    {
        TINI h = Hlavicka();
        h.NazevKlienta = QStringLiteral("😀 Ｐekárna\tÚsvit ã 中文 😀😀😀😀😀😀😀");
        const QList<TPolozka> polozky{
            Polozka(QStringLiteral("😀-12\n3"), QStringLiteral("0😀"), QStringLiteral("1,00"), QStringLiteral("ã\r1"),
                    QStringLiteral("\u2028"), QStringLiteral("7😀"), QStringLiteral("😀 ｘ \u2029 ǅ ½ ") + QString(40, u'é')),
            Polozka(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2,00"))};
        QCOMPARE(BajtyZTabulky(polozky, h), SouborABO(Sestav(polozky, h)));
        const QList<QByteArray> radky = SouborABO(Sestav(polozky, h)).split('\n');
        QCOMPARE(radky.size(), 8); // seven lines and the empty rest after the last CR LF
        QCOMPARE(radky[0].size(), 47);
        QVERIFY(radky[0].startsWith("UHL1131226"));
        QVERIFY(radky[0].endsWith("0000000000001001\r"));
        for (int i : {3, 4}) {
            const QByteArray &r = radky[i];
            QVERIFY2(r.size() >= 60, r.constData());
            QCOMPARE(r.at(6), '-');
            QCOMPARE(r.mid(17, 1) + r.mid(33, 1) + r.mid(44, 1) + r.mid(45, 2) + r.mid(55, 1), QByteArray("   00 "));
            for (const char b : r.chopped(1))
                QVERIFY2(static_cast<unsigned char>(b) >= 0x20 && b != '?', r.constData());
        }
        QCOMPARE(radky[3].size(), 56 + 10 + 1 + 38 + 1);
        QVERIFY(radky[3].endsWith(QByteArray(" AV:  x   D   ") + QByteArray(25, '\xE9') + '\r'));
    }

    // The check of an edited text and the printout read the item lines back
    // by the columns the composer writes by.
    void polozkyZpetZTextu()
    {
        const QStringList radky = Sestav(PolozkyPrikladu());
        const std::optional<PolozkaTextuABO> prvni = PrectiPolozkuABO(radky.at(3));
        QVERIFY(prvni);
        QCOMPARE(prvni->ucet.toString(), QStringLiteral("000000-0123456789"));
        QCOMPARE(prvni->halere, qint64(150000));
        QCOMPARE(prvni->variabilni.toString(), QStringLiteral("0002026001"));
        QCOMPARE(prvni->kodBanky.toString(), QStringLiteral("0800"));
        QCOMPARE(prvni->konstantni.toString(), QStringLiteral("0308"));
        QVERIFY(prvni->specificky.isEmpty());
        QVERIFY(prvni->zprava);
        QCOMPARE(prvni->zprava->toString(), QStringLiteral("Faktura č. 2026001"));

        const std::optional<PolozkaTextuABO> druha = PrectiPolozkuABO(radky.at(4));
        QVERIFY(druha);
        QCOMPARE(druha->ucet.toString(), QStringLiteral("000019-0000123457"));
        QCOMPARE(druha->halere, qint64(25050));
        QCOMPARE(druha->specificky.toString(), QStringLiteral("0000000077"));
        QVERIFY(!druha->zprava);

        // Every field at its widest: the longest line there is.
        const QStringList nejdelsi = Sestav({Polozka(QStringLiteral("123456-1234567890"), QStringLiteral("0800"),
                                                     QStringLiteral("1,00"), QStringLiteral("1234567890"),
                                                     QStringLiteral("1234"), QStringLiteral("1234567890"),
                                                     QString(40, u'x'))});
        QCOMPARE(nejdelsi.at(3).size(), RadekPolozkyABO::NejdelsiRadek);
        QVERIFY(PrectiPolozkuABO(nejdelsi.at(3)));
        for (const QString &radek : radky.mid(0, 3) + radky.mid(5))
            QVERIFY2(!PrectiPolozkuABO(radek), qPrintable(radek));
    }

    void nestandardniDruhDat()
    {
        TINI h = Hlavicka();
        h.DruhDat = std::numeric_limits<qint32>::max();
        QCOMPARE(Sestav({}, h).at(1), QStringLiteral("1 2147485148 001001 2010"));
    }
};

QTEST_GUILESS_MAIN(TestAbo)
#include "test_abo.moc"
