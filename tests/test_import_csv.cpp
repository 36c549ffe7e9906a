// The order-line format as the tab-separated file reader and the paste use
// it: lines, header, trimming, fields by position, and what each front end
// writes into the cells.
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "common/TextoveFunkce.h"
#include "common/VelmoraChyba.h"
#include "import/NactiCSV.h"
#include "import/VlozText.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#endif
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "PomocnikImportu.h"
#include "PomocnikTabulky.h"

namespace {

// Reads a fixture whole. qFatal stops the whole run when the fixture is missing, so no data
// function works from a missing file.
QByteArray Precti(const QString &cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(cesta));
    return f.readAll();
}

// Pads a row with empty cells up to the table's column count, so expectations can list just the
// leading cells; for example Radek({"2"}) is "2" followed by empty strings. Obsah compares
// full-width rows.
QStringList Radek(QStringList bunky)
{
    while (bunky.size() < TabulkaPlateb::PocetSloupcu)
        bunky << QString();
    return bunky;
}

// Expected rows of the zaznamy.csv fixture. The amounts show a decimal comma because init sets it.
// The second message keeps its quotes and semicolon, because the tab-separated format gives them
// no meaning.
const Radky ZaznamyCsv{
    {"35-1234567899", "0800", "1500,00", "2024001", "0308", "", "Platba za fakturu č. 15"},
    {"19-2000145399", "0100", "250,50", "", "", "", "\"Nájem; březen\""},
};

} // namespace

class TestImportCsv : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;
    // Numbers the files written by Zapis as 1.csv, 2.csv and so on, so no fixture overwrites
    // another within the temporary folder.
    int m_cislo = 0;

    QString Zapis(const QByteArray &obsah)
    {
        const QString cesta = m_slozka.filePath(QStringLiteral("%1.csv").arg(++m_cislo));
        QFile f(cesta);
        // A short write counts as a failure, so no test runs against a truncated file.
        if (!f.open(QIODevice::WriteOnly) || f.write(obsah) != obsah.size())
            qFatal("cannot write %s", qPrintable(cesta));
        return cesta;
    }

    // Loads `text` through the chosen front end into `tabulka`.
    bool Nacti(bool schranka, const QByteArray &text, TabulkaPlateb &tabulka, QString *popis = nullptr)
    {
        // The paste path decodes the bytes as UTF-8 first, so only the file reader meets
        // byte-order marks and other encodings. The popis text is the prefix that the error
        // messages of each front end begin with.
        if (schranka) {
            if (popis)
                *popis = QStringLiteral("Text ze schránky");
            return VlozText(QString::fromUtf8(text), tabulka);
        }
        const QString soubor = Zapis(text);
        if (popis)
            *popis = QStringLiteral("Soubor „%1“").arg(soubor);
        return NactiCSV(soubor, tabulka);
    }

private slots:
    // Every file written by Zapis lives in this folder, so nothing can run without it.
    void initTestCase() { QVERIFY(m_slozka.isValid()); }
    // Runs before each test function and resets the number format, so the setting changed by
    // castky or desetinnaTecka does not carry over to later tests.
    void init() { FormatCisel::Nastav(u',', QChar(0x00A0)); }

    // The shared format, identical for the file and the paste where the
    // fields need no treatment of their own.
    void format_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Radky>("radky");

        const QByteArray zaznamy = Precti(Data("zaznamy.csv"));
        QTest::newRow("hlavicka a dva radky") << zaznamy << ZaznamyCsv;
        QTest::newRow("bez hlavicky") << zaznamy.mid(zaznamy.indexOf('\n') + 1) << ZaznamyCsv;
        // The first line holds CisloUctu inside its message and is taken as a header and dropped.
        // The header check looks at the first line only and matches the word anywhere in it.
        QTest::newRow("CisloUctu ve zprave prvniho radku")
            << QByteArray("1\t0100\t5\t\t\t\tviz CisloUctu\n2\n") << Radky{Radek({"2"})};
        // A later line that holds CisloUctu is ordinary data.
        QTest::newRow("jen prvni radek je hlavicka")
            << QByteArray("1\n2\tCisloUctu\n") << Radky{Radek({"1"}), Radek({"2", "CisloUctu"})};
        // The match is case-sensitive: cisloUctu does not make a header, so the line loads as a
        // row.
        QTest::newRow("nepoznana hlavicka")
            << QByteArray("cisloUctu\tKod\n") << Radky{Radek({"cisloUctu", "Kod"})};
        QTest::newRow("tri pole")
            << QByteArray("1234567899\t0800\t1 500,00") << Radky{Radek({"1234567899", "0800", "1500,00"})};
        // An empty field between two tabs stays empty, and the fields after it keep their columns.
        QTest::newRow("prazdny VS mezi tabulatory")
            << QByteArray("1\t0800\t5\t\t0308\t77\tZ") << Radky{{"1", "0800", "5,00", "", "0308", "77", "Z"}};
        // A tab first is an empty account: every field keeps its column.
        QTest::newRow("tabulator na zacatku")
            << QByteArray("\t0800\t5\tVS") << Radky{Radek({"", "0800", "5,00", "VS"})};
        QTest::newRow("tabulator na zacatku, jak ho zapise tabulkovy procesor")
            << QByteArray("\t0600\t300\t2025006\t\t\tchybí účet\r\n")
            << Radky{{"", "0600", "300,00", "2025006", "", "", "chybí účet"}};
        QTest::newRow("dva tabulatory na zacatku")
            << QByteArray("\t\t5\tVS\n") << Radky{Radek({"", "", "5,00", "VS"})};
        // Spaces at the start of a line are trimmed, but the tab after them still counts as a
        // separator, so the account cell is empty.
        QTest::newRow("mezery pred prvnim tabulatorem")
            << QByteArray("  \t0800\t5\n") << Radky{Radek({"", "0800", "5,00"})};
        // Control characters at the start of a line are trimmed in the same way as spaces.
        QTest::newRow("ridici znaky pred prvnim tabulatorem")
            << QByteArray("\x01 \x0B\t0800\n") << Radky{Radek({"", "0800"})};
        QTest::newRow("mezery pred prvnim polem")
            << QByteArray("  1\t0800\t5\n") << Radky{Radek({"1", "0800", "5,00"})};
        // Tabs at the end of a line are trimmed and add no fields. A tab at the start is not
        // trimmed, which is why the next rows differ.
        QTest::newRow("tabulatory na konci")
            << QByteArray("1\t0800\t5\t\t\t\n") << Radky{Radek({"1", "0800", "5,00"})};
        QTest::newRow("tabulatory a mezery na konci")
            << QByteArray("1\t0800\t5\t \t \r\n") << Radky{Radek({"1", "0800", "5,00"})};
        QTest::newRow("tabulatory na zacatku i na konci")
            << QByteArray("\t0800\t5\t\t\t\t\t\t\t\n") << Radky{Radek({"", "0800", "5,00"})};
        // A line of only tabs and spaces counts as blank and gives no row.
        QTest::newRow("jen tabulatory a mezery")
            << QByteArray("\t\t \t\n1\n") << Radky{Radek({"1"})};
        // An empty amount field is written as zero in the current format.
        QTest::newRow("prazdna castka") << QByteArray("1\t0800\t\t4") << Radky{Radek({"1", "0800", "0,00", "4"})};
        // Spaces next to an inner tab belong to the field: only the ends of the whole line are
        // trimmed.
        QTest::newRow("mezery u tabulatoru zustavaji")
            << QByteArray("1 \t 0800\t5\t\t\t\t zprava") << Radky{{"1 ", " 0800", "5,00", "", "", "", " zprava"}};
        // Quotes and semicolons are not parsed, so the whole line lands in the account cell.
        QTest::newRow("uvozovky a strednik")
            << QByteArray("\"1\";\"0800\";5\n") << Radky{Radek({"\"1\";\"0800\";5"})};
        QTest::newRow("prazdne radky") << QByteArray("\n1\n \t \r\n\r\n2\n\n")
                                       << Radky{Radek({"1"}), Radek({"2"})};
        // The \n\r between 4 and 5 counts as two line ends around an empty line, and the empty
        // line is skipped.
        QTest::newRow("konce radku CR LF, LF, CR")
            << QByteArray("1\r\n2\n3\r4\n\r5") << Radky{Radek({"1"}), Radek({"2"}), Radek({"3"}), Radek({"4"}),
                                                        Radek({"5"})};
        // Control characters such as \x1F and \x0B are trimmed from the end of a line as well as
        // from its start.
        QTest::newRow("ridici znaky na koncich radku")
            << QByteArray("\x01\x1F" "1\t2\x1F\x0B\n") << Radky{Radek({"1", "2"})};
        // A header with no data lines gives no rows.
        QTest::newRow("jen hlavicka") << QByteArray("CisloUctu\r\n") << Radky{};
        QTest::newRow("jen konec radku") << QByteArray("\n") << Radky{};
    }

    void format()
    {
        QFETCH(QByteArray, text);
        QFETCH(Radky, radky);
        // The file pass has to run first, because the paste pass changes the expected rows in
        // place: spaces come out of the account and accents out of the message.
        for (const bool schranka : {false, true}) {
            TabulkaPlateb tabulka;
            // Both front ends must return false here, even for header-only or blank-line input.
            // The empty inputs in prazdnyText are the case where they return true.
            QVERIFY(!Nacti(schranka, text, tabulka));
            if (schranka)
                for (QStringList &radek : radky) {
                    radek[0].remove(u' ');
                    radek[6] = OdstranDiakritiku(radek[6]);
                }
            QCOMPARE(Obsah(tabulka), radky);
        }
    }

    void prazdnyText()
    {
        // An empty file, a file holding only a UTF-8 mark, and a file holding only a UTF-16LE mark
        // each give true and no rows.
        for (const QByteArray &text : {QByteArray(), QByteArray("\xEF\xBB\xBF"), QByteArray("\xFF\xFE")}) {
            TabulkaPlateb tabulka;
            QVERIFY(NactiCSV(Zapis(text), tabulka));
            QCOMPARE(tabulka.PocetZaznamu(), 0);
        }
        TabulkaPlateb tabulka;
        QVERIFY(VlozText(QString(), tabulka));
        QCOMPARE(tabulka.PocetZaznamu(), 0);
    }

    // The file writes its fields as they are; the paste takes the spaces out
    // of the account and the 40 accented letters out of the message.
    void upravaPoli_data()
    {
        QTest::addColumn<bool>("schranka");
        QTest::addColumn<QStringList>("radek");

        const QStringList soubor{"35 1234 567899", "0800", "1500,00", "1", "2", "3", "Platba za fakturu č. 15 ô"};
        QStringList schranka = soubor;
        schranka[0] = "351234567899";
        // ô stays in the pasted message because it is not among the letters that the paste strips,
        // while č loses its accent.
        schranka[6] = "Platba za fakturu c. 15 ô";
        QTest::newRow("soubor") << false << soubor;
        QTest::newRow("schranka") << true << schranka;
    }

    void upravaPoli()
    {
        QFETCH(bool, schranka);
        QFETCH(QStringList, radek);
        TabulkaPlateb tabulka;
        // Both front ends clean the amount: the space and the Kč suffix go, so 1 500,00 Kč becomes
        // 1500,00.
        Nacti(schranka, "35 1234 567899\t0800\t1 500,00 Kč\t1\t2\t3\tPlatba za fakturu č. 15 ô\r\n", tabulka);
        QCOMPARE(Obsah(tabulka), Radky{radek});
    }

    // A paste adds rows after the existing ones and drops the header each time, so 3 + 2 + 2 = 7
    // rows. Polozka counts from 1: rows 4 and 5 come from the first paste, rows 6 and 7 from the
    // second.
    void vlozeniPridavaRadky()
    {
        TabulkaPlateb tabulka;
        for (const char *ucet : {"a", "b", "c"})
            PridejPolozku(tabulka, TPolozka{ucet, "0100", "1,00", {}, {}, {}, {}});
        const QString text = QStringLiteral("CisloUctu\tSmerovyKod\n1\t0800\t2\n3\t0300\t4\n");
        QVERIFY(!VlozText(text, tabulka));
        QVERIFY(!VlozText(text, tabulka));
        QCOMPARE(tabulka.PocetZaznamu(), 7);
        QCOMPARE(tabulka.Polozka(3), (TPolozka{"c", "0100", "1,00", {}, {}, {}, {}}));
        QCOMPARE(tabulka.Polozka(5), (TPolozka{"3", "0300", "4,00", {}, {}, {}, {}}));
        QCOMPARE(tabulka.Polozka(6), (TPolozka{"1", "0800", "2,00", {}, {}, {}, {}}));
    }

    // Seven cells are written, then the load ends naming the line; the rows
    // before it stay.
    void osmePole()
    {
        for (const bool schranka : {false, true}) {
            TabulkaPlateb tabulka;
            QString popis;
            try {
                Nacti(schranka, "CisloUctu\n\n1\t2\r\n1\t2\t3\t4\t5\t6\t7\t8\t9\n10\n", tabulka, &popis);
                QFAIL("no error");
            } catch (const VelmoraChyba &chyba) {
                QCOMPARE(chyba.Zprava(), popis + ", řádek 4: řádek má víc než 7 polí oddělených tabulátorem.");
            }
            // The failing line's first seven cells are written before the error, with the amount 3
            // cleaned to 3,00.
            QCOMPARE(Obsah(tabulka), (Radky{Radek({"1", "2"}), {"1", "2", "3,00", "4", "5", "6", "7"}}));
        }
        // A tab first makes the eighth field of seven values.
        for (const bool schranka : {false, true}) {
            TabulkaPlateb tabulka;
            QString popis;
            try {
                // The leading tab gives an empty account plus seven values, eight fields in all.
                // The cells hold the empty account and the first six values, and the row is still
                // kept.
                Nacti(schranka, "\t1\t2\t3\t4\t5\t6\t7\n", tabulka, &popis);
                QFAIL("no error");
            } catch (const VelmoraChyba &chyba) {
                QCOMPARE(chyba.Zprava(), popis + ", řádek 1: řádek má víc než 7 polí oddělených tabulátorem.");
            }
            QCOMPARE(Obsah(tabulka), (Radky{{"", "1", "2,00", "3", "4", "5", "6"}}));
        }
    }

    // Amounts: a file reads either mark as the decimal one (1.500 is 1,50);
    // from the clipboard an ambiguous 1.500 stays as written, for the export
    // to refuse. A text that is no amount stays as written from either.
    void castky_data()
    {
        QTest::addColumn<QChar>("oddelovac");
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("zeSouboru");
        QTest::addColumn<QString>("zeSchranky");

        const QChar c = u',';
        // From a file, 1.500 becomes 1,50 because the dot is read as the decimal mark. 12.345 Kč
        // rounds to 12,35.
        QTest::newRow("1.500") << c << "1.500" << "1,50" << "1.500";
        QTest::newRow("1,500") << c << "1,500" << "1,50" << "1,500";
        QTest::newRow("12.345 Kč") << c << "12.345 Kč" << "12,35" << "12.345 Kč";
        QTest::newRow("1.500 na tecce") << QChar(u'.') << "1.500" << "1.50" << "1.500";
        // When both marks appear, the dot must be grouping: 1.500,00 becomes 1500,00 from either
        // front end. The two dots in 1.234.567 are read the same way.
        QTest::newRow("1.500,00") << c << "1.500,00" << "1500,00" << "1500,00";
        QTest::newRow("1 500,00 Kč") << c << "1 500,00 Kč" << "1500,00" << "1500,00";
        QTest::newRow("1.234.567") << c << "1.234.567" << "1234567,00" << "1234567,00";
        QTest::newRow("1500,-") << c << "1500,-" << "1500,00" << "1500,00";
        QTest::newRow("1,5") << c << "1,5" << "1,50" << "1,50";
        // A leading zero makes 0.500 unambiguous, so the paste converts it too.
        QTest::newRow("0.500") << c << "0.500" << "0,50" << "0,50";
        for (const char *jina : {"1500+300", "2x500", "100 EUR", "1500 (záloha 50%)", "1500 300"})
            QTest::newRow(jina) << c << QString::fromUtf8(jina) << QString::fromUtf8(jina) << QString::fromUtf8(jina);
        // In this test's expectations, a text with no digits becomes 0,00, while texts that hold
        // digits but are not a plain amount stay as written.
        QTest::newRow("abc") << c << "abc" << "0,00" << "0,00";
        QTest::newRow("prazdna") << c << "" << "0,00" << "0,00";
    }

    void castky()
    {
        QFETCH(QChar, oddelovac);
        QFETCH(QString, pole);
        QFETCH(QString, zeSouboru);
        QFETCH(QString, zeSchranky);
        // With the dot as the decimal mark, the second argument is a comma instead of the no-break
        // space.
        FormatCisel::Nastav(oddelovac, oddelovac == u',' ? QChar(0x00A0) : QChar(u','));
        for (const bool schranka : {false, true}) {
            TabulkaPlateb tabulka;
            // The amount sits in column 3. The 4 after it checks that the next cell keeps its
            // column whatever happens to the amount.
            Nacti(schranka, QStringLiteral("1\t0800\t%1\t4\n").arg(pole).toUtf8(), tabulka);
            QCOMPARE(tabulka.PocetZaznamu(), 1);
            // Bunka takes a column and then a row, both counted from 1.
            QCOMPARE(tabulka.Bunka(3, 1), schranka ? zeSchranky : zeSouboru);
            QCOMPARE(tabulka.Bunka(4, 1), QStringLiteral("4"));
        }
    }

    // A byte-order mark picks the encoding; UTF-16 reads as its UTF-8 form.
    void kodovani_data()
    {
        QTest::addColumn<QByteArray>("obsah");

        const QString text = QString::fromUtf8(Precti(Data("zaznamy.csv")));
        auto utf16 = [&](QStringConverter::Encoding kodovani) {
            // WriteBom puts the byte-order mark first, and the reader picks the encoding from it.
            QStringEncoder kodovac(kodovani, QStringConverter::Flag::WriteBom);
            return QByteArray(kodovac.encode(text));
        };
        // After the UTF-8 mark is skipped, the first cell must hold only the account.
        QTest::newRow("UTF-8 s BOM") << "\xEF\xBB\xBF" + text.toUtf8();
        QTest::newRow("UTF-16LE") << utf16(QStringConverter::Utf16LE);
        QTest::newRow("UTF-16BE") << utf16(QStringConverter::Utf16BE);
    }

    void kodovani()
    {
        QFETCH(QByteArray, obsah);
        TabulkaPlateb tabulka;
        QVERIFY(!NactiCSV(Zapis(obsah), tabulka));
        QCOMPARE(Obsah(tabulka), ZaznamyCsv);
    }

    void neplatneUtf8()
    {
        TabulkaPlateb tabulka;
        // A stray byte, a mark later in the text (a character, not a mark),
        // and a sequence cut off by the end of the file.
        NactiCSV(Zapis("a\x80" "b\t\xEF\xBB\xBF" "c\n\xC4"), tabulka);
        // The stray byte and the cut-off \xC4 each give one U+FFFD. The cut-off sequence makes a
        // row of its own because it follows the newline. The mark inside the line decodes as
        // U+FEFF and stays in the cell.
        QCOMPARE(Obsah(tabulka), (Radky{Radek({"a\uFFFDb", QChar(0xFEFF) + QStringLiteral("c")}), Radek({"\uFFFD"})}));
    }

    // Line ends and a bad byte at every place within eight bytes: each line
    // is one row whatever its length and ending, and a stray byte after a run
    // of ASCII still reads as U+FFFD.
    void koneceRadkuKdekoli()
    {
        const QByteArray konce[] = {"\n", "\r\n", "\r"};
        QByteArray text;
        Radky ocekavane;
        for (int delka = 1; delka <= 20; ++delka) {
            const QByteArray ucet(delka, '7');
            // Even lengths get a stray \x80 after the x, so the bad byte follows ASCII runs of
            // every length from 2 to 20.
            const bool spatny = delka % 2 == 0;
            text += ucet + "\tx" + (spatny ? "\x80" : "") + konce[delka % 3];
            ocekavane.append(Radek({QString::fromLatin1(ucet), spatny ? QStringLiteral("x\uFFFD") : QStringLiteral("x")}));
        }
        TabulkaPlateb tabulka;
        NactiCSV(Zapis(text), tabulka);
        QCOMPARE(Obsah(tabulka), ocekavane);
    }

    // The file is read in pieces; characters and line breaks that straddle
    // a piece's border must come out whole.
    void hraniceKusu_data()
    {
        QTest::addColumn<QByteArray>("kolem");
        QTest::addColumn<QByteArray>("kodovani");

        QTest::newRow("CR LF") << QByteArray("\r\n") << QByteArray("UTF-8");
        QTest::newRow("č") << QByteArray("č") << QByteArray("UTF-8");
        QTest::newRow("znak mimo BMP") << QByteArray("\xF0\x9F\x98\x80") << QByteArray("UTF-8");
        QTest::newRow("UTF-16 par nahradnich znaku") << QByteArray("\xF0\x9F\x98\x80") << QByteArray("UTF-16LE");
        QTest::newRow("UTF-16 CR LF") << QByteArray("\r\n") << QByteArray("UTF-16BE");
    }

    void hraniceKusu()
    {
        QFETCH(QByteArray, kolem);
        QFETCH(QByteArray, kodovani);
        // This megabyte is the piece size that the test aims its borders at.
        constexpr int Kus = 1 << 20;
        const auto enc = *QStringConverter::encodingForName(kodovani.constData());
        const QString uprostred = QString::fromUtf8(kolem);
        // Shifting from -3 to +1 moves the border through every byte of the four-byte sequence and
        // across both halves of the CR LF.
        for (int posun = -3; posun <= 1; ++posun) {
            // The border falls `posun` code units before the special text.
            const qsizetype bomJednotek = enc == QStringConverter::Utf8 ? 0 : 1;
            const qsizetype jednotka = enc == QStringConverter::Utf8 ? 1 : 2;
            // For UTF-16 the mark takes one code unit, so with posun 0 there are 524287 x's, and
            // the special text starts at unit 524288, which is byte 1 << 20.
            const qsizetype pred = Kus / jednotka - bomJednotek + posun;
            const QString text = QString(pred, u'x') + uprostred + QStringLiteral("y\n");
            QStringEncoder kodovac(enc, QStringConverter::Flag::WriteBom);
            TabulkaPlateb tabulka;
            NactiCSV(Zapis(kodovac.encode(text)), tabulka);
            // CR LF splits the x's and the y into two rows. The other texts must stay whole inside
            // the single cell.
            const Radky ocekavane = uprostred == u"\r\n"
                                        ? Radky{Radek({QString(pred, u'x')}), Radek({"y"})}
                                        : Radky{Radek({QString(pred, u'x') + uprostred + u'y'})};
            QVERIFY(Obsah(tabulka) == ocekavane);
        }
    }

    // Large and hostile input ends as the format says, without a crash.
    void velkyRadek()
    {
        constexpr qsizetype Velikost = 100 * 1024 * 1024;
        {
            // A single 100 MiB line with no newline. The first field is ten a's, so the second
            // field holds Velikost - 11 characters.
            QByteArray radek(Velikost, 'a');
            radek[10] = '\t';
            TabulkaPlateb tabulka;
            QVERIFY(!NactiCSV(Zapis(radek), tabulka));
            QCOMPARE(tabulka.PocetZaznamu(), 1);
            QCOMPARE(tabulka.Bunka(2, 1).size(), Velikost - 11);
        }
        {
            // The line has 50 Mi tabs and therefore over 50 million fields. The load must throw,
            // yet keep the one row whose first cells were already written.
            QByteArray radek = QByteArray("a\t").repeated(Velikost / 2);
            radek += 'a';
            TabulkaPlateb tabulka;
            QVERIFY_THROWS_EXCEPTION(VelmoraChyba, NactiCSV(Zapis(radek), tabulka));
            QCOMPARE(tabulka.PocetZaznamu(), 1);
        }
    }

    void smeti()
    {
        // 64 KiB of pseudo-random bytes from a fixed seed, so every run reads the same data.
        QByteArray smeti(1 << 16, '\0');
        quint32 x = 4242;
        for (char &c : smeti) {
            x = x * 1103515245u + 12345u;
            c = char(x >> 24);
        }
        const QString soubor = Zapis(smeti);
        TabulkaPlateb tabulka;
        // An error is allowed, but it must name the file and a line. Rows read before the error
        // must stay in the table.
        try {
            NactiCSV(soubor, tabulka);
        } catch (const VelmoraChyba &chyba) {
            QVERIFY2(chyba.Zprava().startsWith(QStringLiteral("Soubor „%1“, řádek ").arg(soubor)),
                     qPrintable(chyba.Zprava()));
        }
        QVERIFY(tabulka.PocetZaznamu() > 0);
    }

    // The kernel fails a read in the middle of the text: the memory of this
    // process read through /proc/self/mem, a megabyte and more of order lines
    // and then a page that is no longer mapped. No row may stay.
    void chybaCteniUprostred()
    {
#ifdef Q_OS_LINUX
        const long stranka = sysconf(_SC_PAGESIZE);
        // Rounds 3 MiB down to whole pages, so the text ends exactly where the extra page begins.
        const qsizetype velikost = (qsizetype(3) << 20) / stranka * stranka;
        // Maps one page more than the text needs, then unmaps that page, so a read past the text
        // fails in the kernel.
        void *pamet = mmap(nullptr, std::size_t(velikost + stranka), PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        QVERIFY(pamet != MAP_FAILED);
        char *data = static_cast<char *>(pamet);
        const QByteArray radek = "35-1234567899\t0800\t1500,00\t2024001\t0308\t\tPlatba\r\n";
        // Copies only whole lines; the short tail after the last full line stays zero.
        for (qsizetype i = 0; i + radek.size() <= velikost; i += radek.size())
            std::memcpy(data + i, radek.constData(), std::size_t(radek.size()));
        QCOMPARE(munmap(data + velikost, std::size_t(stranka)), 0);

        QFile pametProcesu(QStringLiteral("/proc/self/mem"));
        if (!pametProcesu.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            QSKIP("/proc/self/mem cannot be read here");
        // Offsets in /proc/self/mem are virtual addresses, so seeking to the mapping's address
        // starts the read at the text.
        QVERIFY(pametProcesu.seek(qint64(reinterpret_cast<quintptr>(data))));
        TabulkaPlateb tabulka;
        try {
            // This overload reads an open device and uses the given name in its messages.
            NactiCSV(pametProcesu, QStringLiteral("platby.csv"), tabulka);
            QFAIL("no error");
        } catch (const VelmoraChyba &chyba) {
            QVERIFY2(chyba.Zprava().startsWith(QStringLiteral("Soubor „platby.csv“ nelze přečíst: ")),
                     qPrintable(chyba.Zprava()));
        }
        munmap(data, std::size_t(velikost));
        // A read error discards every row, even though more than a megabyte of valid lines came
        // before the unmapped page.
        QCOMPARE(tabulka.PocetZaznamu(), 0);
#else
        QSKIP("needs /proc/self/mem");
#endif
    }

    void nelzeOtevrit()
    {
        TabulkaPlateb tabulka;
        // The file is never written, so opening it fails. Only the message prefix is checked,
        // because the system's reason follows it.
        const QString soubor = m_slozka.filePath(QStringLiteral("neni.csv"));
        try {
            NactiCSV(soubor, tabulka);
            QFAIL("no error");
        } catch (const VelmoraChyba &chyba) {
            QVERIFY(chyba.Zprava().startsWith(QStringLiteral("Soubor „%1“ nelze otevřít pro čtení: ").arg(soubor)));
        }
    }
};

QTEST_APPLESS_MAIN(TestImportCsv)
#include "test_import_csv.moc"
