// The JSON order file reader: the shape it accepts, how values become cell
// texts, and what stays in the table after an error.
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "import/NactiJSON.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "PomocnikImportu.h"

namespace {

// A row with only the message column filled.
QStringList Zprava(const QString &zprava)
{
    return {"", "", "", "", "", "", zprava};
}

// A row with only the amount column filled.
QStringList Castka(const QString &castka)
{
    return {"", "", castka, "", "", "", ""};
}

} // namespace

class TestImportJson : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;
    int m_cislo = 0;
    // Enough records to push the generated file past 4 MiB, which velkySoubor checks before
    // loading it.
    static constexpr int Zaznamu = 60'000;

    // Called from the data functions as well, so the files exist before the test functions read
    // them.
    QString Zapis(const QByteArray &obsah)
    {
        const QString cesta = m_slozka.filePath(QStringLiteral("%1.json").arg(++m_cislo));
        QFile f(cesta);
        if (!f.open(QIODevice::WriteOnly) || f.write(obsah) != obsah.size())
            qFatal("cannot write %s", qPrintable(cesta));
        return cesta;
    }

    // Builds hloubka opening brackets, then uvnitr, then the matching closing brackets unless
    // uzavrit is false. For example, Vnoreni(2, "x") gives [[x]].
    static QByteArray Vnoreni(int hloubka, const QByteArray &uvnitr = {}, bool uzavrit = true)
    {
        return QByteArray(hloubka, '[') + uvnitr + (uzavrit ? QByteArray(hloubka, ']') : QByteArray());
    }

private slots:
    void initTestCase() { QVERIFY(m_slozka.isValid()); }
    // Resets the number format before each test function, so the dot set by desetinnaTecka does
    // not carry over.
    void init() { FormatCisel::Nastav(u',', QChar(0x00A0)); }

    void zaznamy_data()
    {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<Radky>("radky");

        // Booleans become False and True, numbers keep their digits, and integers at the 64-bit
        // limits come out exactly. Whitespace, quotes and newlines inside the message stay as they
        // are.
        QTest::newRow("tri zaznamy") << Data("zaznamy.json")
                                     << Radky{
                                            {"35-1234567899", "0800", "1234,50", "1234567890", "0308", "",
                                             "Platba za fakturu č. 15"},
                                            {"", "800", "1500,00", "", "False", "", "True"},
                                            {"", "1E15", "1234,50", "-9223372036854775808", "1,5E-7",
                                             "18446744073709551615", "  Nájem \"březen\"\nč "},
                                        };
        // A leading UTF-8 mark is skipped.
        QTest::newRow("BOM") << Zapis("\xEF\xBB\xBF[{\"Zprava\":\"a\"}]") << Radky{Zprava("a")};
        QTest::newRow("prazdne pole") << Zapis(" [ ] ") << Radky{};
        QTest::newRow("prazdny objekt") << Zapis("[{}]") << Radky{Zprava("")};
        // Valid JSON whose top level is not an array gives no rows and no error, as do the scalar
        // and empty texts below.
        QTest::newRow("pole v objektu") << Zapis("{\"platby\":[{\"Zprava\":\"a\"}]}") << Radky{};
        QTest::newRow("retezec") << Zapis("\"text\"") << Radky{};
        QTest::newRow("cislo") << Zapis("42") << Radky{};
        QTest::newRow("null") << Zapis("null") << Radky{};
        QTest::newRow("prazdny soubor") << Zapis("") << Radky{};
        QTest::newRow("jen mezery") << Zapis(" \r\n\t ") << Radky{};
        QTest::newRow("jen BOM") << Zapis("\xEF\xBB\xBF") << Radky{};
        // When a key repeats, its last value wins.
        QTest::newRow("posledni z opakovanych klicu")
            << Zapis("[{\"Zprava\":\"a\",\"Zprava\":\"b\"}]") << Radky{Zprava("b")};
        // Values under unknown keys are skipped even when nested 1000 deep, and even when they
        // hold a Zprava key of their own.
        QTest::newRow("vnorene hodnoty jinych klicu")
            << Zapis("[{\"x\":" + Vnoreni(1000, "{\"Zprava\":[1]}") + ",\"Zprava\":\"ok\"}]")
            << Radky{Zprava("ok")};
        // Messages written from numbers keep up to 15 significant digits (12,3456789012346) and
        // use the current decimal mark. 1.0 becomes 1 and -0 becomes 0. Very small values keep an
        // exponent.
        QTest::newRow("cisla")
            << Zapis("[{\"Zprava\":12.345678901234567},{\"Zprava\":123456789012345678901234},"
                     "{\"Zprava\":-0.00001},{\"Zprava\":1.0},{\"Zprava\":999999999999999.0},"
                     "{\"Zprava\":-0},{\"Zprava\":2.5E-300}]")
            << Radky{Zprava("12,3456789012346"), Zprava("123456789012345678901234"), Zprava("-0,00001"),
                     Zprava("1"), Zprava("999999999999999"), Zprava("0"), Zprava("2,5E-300")};
        // Integers beyond 64 bits are still integers: their digits, exactly.
        QTest::newRow("cela cisla nad 64 bitu")
            << Zapis("[{\"SmerovyKod\":18446744073709551616,\"Castka\":123456789012345678901,"
                     "\"VariabilniSymbol\":-9223372036854775809,\"Zprava\":100000000000000000000000000000}]")
            << Radky{{"", "18446744073709551616", "123456789012345678901,00", "-9223372036854775809", "", "",
                      "100000000000000000000000000000"}};
        // Amounts with up to 15 digits read from their own text; more digits
        // and exponents through their general form.
        QTest::newRow("castky z textu cisla")
            << Zapis("[{\"Castka\":100.50},{\"Castka\":-0.0},{\"Castka\":12345678901.2345},"
                     "{\"Castka\":0.12499999999999999},{\"Castka\":1.5e2},{\"Castka\":0.005}]")
            << Radky{Castka("100,50"), Castka("0,00"), Castka("12345678901,23"), Castka("0,13"), Castka("150,00"),
                     Castka("0,01")};
        // 0.125 rounds up to 0,13. 1e20 is written out in full, and 1e-7 rounds to 0,00. true and
        // an empty string both give 0,00.
        QTest::newRow("castky")
            << Zapis("[{\"Castka\":0.125},{\"Castka\":1e20},{\"Castka\":1e-7},{\"Castka\":true},"
                     "{\"Castka\":\"\"},{\"Castka\":-12}]")
            << Radky{Castka("0,13"), Castka("100000000000000000000,00"), Castka("0,00"), Castka("0,00"),
                     Castka("0,00"), Castka("-12,00")};
    }

    void zaznamy()
    {
        QFETCH(QString, soubor);
        QFETCH(Radky, radky);
        TabulkaPlateb tabulka;
        NactiJSON(soubor, tabulka);
        QCOMPARE(Obsah(tabulka), radky);
    }

    void desetinnaTecka()
    {
        FormatCisel::Nastav(u'.', u',');
        TabulkaPlateb tabulka;
        NactiJSON(Zapis("[{\"Castka\":1234.5,\"Zprava\":1.5e-9}]"), tabulka);
        // With the dot as the decimal mark, both the amount and the exponent form of the message
        // use it.
        QCOMPARE(Obsah(tabulka), (Radky{{"", "", "1234.50", "", "", "", "1.5E-9"}}));
    }

    // An error in an element ends the load after the rows before it, and the
    // failing row as far as it got, have reached the table.
    void chybyZaznamu_data()
    {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<Radky>("radky");
        QTest::addColumn<QString>("zprava");

        // Both records reach the table. The second keeps the cells it filled before its null VS
        // stopped the load.
        QTest::newRow("null ve druhem")
            << Data("null_ve_druhem.json")
            << Radky{{"35-1234567899", "0800", "100,00", "1", "", "", "první"},
                     {"19-2000145399", "0100", "200,00", "", "", "", ""}}
            << "záznam 2: hodnotu klíče „VariabilniSymbol“ (null) nelze převést na text.";
        // A row is added for the second element before it is found not to be an object, so an
        // empty row stays.
        QTest::newRow("prvek neni objekt")
            << Data("prvek_retezec.json") << Radky{{"1", "", "", "", "", "", ""}, Zprava("")}
            << "záznam 2: prvek pole není objekt, ale řetězec.";
        // The SpecifickySymbol given after the failing Zprava still reaches its cell, while the
        // message cell stays empty.
        QTest::newRow("pole ve zprave")
            << Zapis("[{\"CisloUctu\":\"1\",\"Zprava\":[\"a\"],\"SpecifickySymbol\":\"6\"}]")
            << Radky{{"1", "", "", "", "", "6", ""}} << "záznam 1: hodnotu klíče „Zprava“ (pole)";
        QTest::newRow("objekt v castce")
            << Zapis("[{\"Castka\":{}}]") << Radky{Zprava("")} << "„Castka“ (objekt)";
        // An element nested 100000 deep is only reported as not an object, with one empty row, and
        // does not crash.
        QTest::newRow("hluboke vnoreni v prvku")
            << Zapis(Vnoreni(100000)) << Radky{Zprava("")} << "záznam 1: prvek pole není objekt, ale pole.";
        QTest::newRow("hluboke vnoreni v hodnote")
            << Zapis("[{\"Zprava\":" + Vnoreni(100000) + "}]") << Radky{Zprava("")} << "„Zprava“ (pole)";
    }

    void chybyZaznamu()
    {
        QFETCH(QString, soubor);
        QFETCH(Radky, radky);
        QFETCH(QString, zprava);
        TabulkaPlateb tabulka;
        try {
            NactiJSON(soubor, tabulka);
            QFAIL("no error");
        } catch (const VelmoraChyba &chyba) {
            // Record errors start with the file name and a comma; syntax errors use the different
            // prefix checked in neplatnyJson.
            QVERIFY2(chyba.Zprava().startsWith(QStringLiteral("Soubor „%1“, ").arg(soubor)),
                     qPrintable(chyba.Zprava()));
            QVERIFY2(chyba.Zprava().contains(zprava), qPrintable(chyba.Zprava()));
        }
        QCOMPARE(Obsah(tabulka), radky);
    }

    // Text that is not valid JSON loads no row at all.
    void neplatnyJson_data()
    {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<QString>("detail");

        // 4 KiB of pseudo-random bytes from a fixed seed, so every run reads the same data.
        QByteArray smeti(4096, '\0');
        quint32 x = 777;
        for (char &c : smeti) {
            x = x * 1103515245u + 12345u;
            c = char(x >> 24);
        }
        QTest::newRow("useknuty") << Zapis("[{\"CisloUctu\":\"1\"},{\"Cislo")
                                  << "řádek 1, sloupec 27: chyba v zápisu klíče objektu – řetězec nemá koncové "
                                     "uvozovky (naposledy přečteno: „\"Cislo“); očekáváno: řetězec.";
        QTest::newRow("carka na konci") << Zapis("[{\"CisloUctu\":\"1\"},]")
                                        << "řádek 1, sloupec 20: chyba v zápisu hodnoty – nalezeno: „]“; "
                                           "očekáváno: „[“, „{“ nebo hodnota.";
        QTest::newRow("obsah za polem") << Zapis("[]\n[]") << "řádek 2, sloupec 1: chyba v zápisu hodnoty – "
                                                              "nalezeno: „[“; očekáváno: konec textu.";
        QTest::newRow("komentar") << Zapis("[// platby\n]") << "řádek 1, sloupec 2: chyba v zápisu hodnoty – "
                                                                "neplatný zápis hodnoty";
        // The syntax error is reported even though the string element before it would fail as a
        // record. The whole text is checked before any row is made.
        QTest::newRow("chyba az po chybe zaznamu") << Zapis("[\"x\",{\"Zprava\":}]") << "řádek 1, sloupec 16";
        QTest::newRow("neplatne UTF-8") << Zapis("[{\"Zprava\":\"\xC3\x28\"}]") << "neplatný bajt UTF-8";
        QTest::newRow("smeti") << Zapis(smeti) << "řádek 1, sloupec 1: chyba v zápisu hodnoty";
        // Brackets opened 100000 deep and never closed give an end-of-text error, not a crash.
        QTest::newRow("neuzavrene vnoreni") << Zapis(Vnoreni(100000, {}, false)) << "nalezeno: konec textu";
        // The reported column is where the number that overflows begins.
        QTest::newRow("preteceni cisla") << Zapis("[{\"Castka\":1e400}]")
                                         << "řádek 1, sloupec 16: číslo „1e400“ je příliš velké.";
        // Lines are counted across both CR LF and LF endings.
        QTest::newRow("preteceni na druhem radku") << Zapis("[\r\n 1,\n  -1E999]")
                                                   << "řádek 3, sloupec 8: číslo „-1E999“ je příliš velké.";
        QTest::newRow("dlouhy retezec bez konce") << Zapis("[\"" + QByteArray(1 << 20, 'a')) << "řádek 1";
        QTest::newRow("ridici znak v retezci") << Zapis("[\"a\tb\"]")
                                               << "řídicí znak U+0009 musí být v řetězci zapsán jako \\u0009";
        QTest::newRow("kratke \\u") << Zapis("[\"\\u12\"]") << "za \\u v řetězci musí následovat čtyři";
        QTest::newRow("osamela horni polovina") << Zapis("[\"\\uD800x\"]") << "chybí druhá polovina náhradního páru";
        QTest::newRow("osamela dolni polovina") << Zapis("[\"\\uDC00\"]") << "chybí první polovina náhradního páru";
        QTest::newRow("spatne escapovani") << Zapis("[\"\\x\"]") << "za zpětným lomítkem v řetězci je nepovolený znak";
        QTest::newRow("minus bez cislic") << Zapis("[-]") << "neplatné číslo: za „-“ chybí číslice";
        QTest::newRow("tecka bez cislic") << Zapis("[1.]") << "za desetinnou tečkou chybí číslice";
        QTest::newRow("exponent bez cislic") << Zapis("[1e]") << "za exponentem chybí „+“, „-“ nebo číslice";
        QTest::newRow("znamenko exponentu bez cislic") << Zapis("[1e+]") << "za znaménkem exponentu chybí číslice";
        QTest::newRow("klic bez dvojtecky") << Zapis("[{\"a\" 1}]")
                                            << "chyba v zápisu dvojtečky za klíčem objektu – nalezeno: číslo; "
                                               "očekáváno: „:“.";
        QTest::newRow("objekt bez konce") << Zapis("[{\"a\":1 \"b\"") << "chyba v zápisu objektu";
        QTest::newRow("pole bez konce") << Zapis("[1 2]") << "chyba v zápisu pole – nalezeno: číslo; očekáváno: „]“.";
        // A UTF-16 mark is not accepted: the text fails at its first character.
        QTest::newRow("UTF-16") << Zapis("\xFF\xFE[\0]\0") << "řádek 1, sloupec 1";
    }

    void neplatnyJson()
    {
        QFETCH(QString, soubor);
        QFETCH(QString, detail);
        TabulkaPlateb tabulka;
        try {
            NactiJSON(soubor, tabulka);
            QFAIL("no error");
        } catch (const VelmoraChyba &chyba) {
            QVERIFY2(chyba.Zprava().startsWith(QStringLiteral("Soubor „%1“ není platný JSON: ").arg(soubor)),
                     qPrintable(chyba.Zprava()));
            QVERIFY2(chyba.Zprava().contains(detail), qPrintable(chyba.Zprava()));
            // The parser's detail is cut, so the whole message stays under 600 characters.
            QVERIFY2(chyba.Zprava().size() < 600, "the parser's detail is cut to a readable length");
            // The parser's English never reaches the user.
            static const QRegularExpression anglicky(
                QStringLiteral("syntax|error|parse|unexpected|expected|invalid|literal|line \\d|column|last read|"
                               "overflow|string|number|must|json\\.exception"));
            QVERIFY2(!anglicky.match(chyba.Zprava().sliced(soubor.size())).hasMatch(), qPrintable(chyba.Zprava()));
        }
        // An invalid text must leave the table empty, even when records before the error were well
        // formed.
        QCOMPARE(tabulka.PocetZaznamu(), 0);
    }

    // Files of many MiB are read a piece of whole records at a time: records
    // whose messages hold "}," and escaped quotes, an error far in, and a
    // comma before the closing bracket come out as from one piece.
    void velkySoubor_data()
    {
        QTest::addColumn<int>("chyba");   // record (1-based) that carries the fault; 0 none
        QTest::addColumn<QByteArray>("vadny");
        QTest::addColumn<QString>("zprava");
        QTest::addColumn<int>("radku");
        QTest::newRow("bez chyby") << 0 << QByteArray() << QString() << Zaznamu;
        // The null is in record 50000. The 49999 records before it, plus the failing row's partial
        // cells, make 50000 rows.
        QTest::newRow("null v castce daleko")
            << 50'000 << QByteArray("{\"CisloUctu\": \"1\", \"Castka\": null}")
            << QStringLiteral("záznam 50000: hodnotu klíče „Castka“ (null) nelze převést na text.") << 50'000;
        QTest::newRow("neplatne cislo daleko")
            << 50'000 << QByteArray("{\"Castka\": 1.}") << QStringLiteral("řádek 50001, sloupec 14") << 0;
        QTest::newRow("carka pred koncem") << Zaznamu + 1 << QByteArray() << QStringLiteral("řádek 60002") << 0;
    }

    void velkySoubor()
    {
        QFETCH(int, chyba);
        QFETCH(QByteArray, vadny);
        QFETCH(QString, zprava);
        QFETCH(int, radku);
        QByteArray json = "[\n";
        for (int i = 1; i <= Zaznamu; ++i) {
            if (i == chyba)
                json += vadny;
            else
                json += "{\"CisloUctu\": \"19-" + QByteArray::number(i) + "\", \"Castka\": \"" + QByteArray::number(i)
                        + "\", \"Zprava\": \"Vraceno },{\\\"Zprava\\\": \\\"x\\\"}, " + QByteArray::number(i) + "\"}";
            json += i < Zaznamu || chyba > Zaznamu ? ",\n" : "\n";
        }
        json += "]\n";
        QVERIFY(json.size() > 4 << 20);
        TabulkaPlateb tabulka;
        try {
            NactiJSON(Zapis(json), tabulka);
            QVERIFY(zprava.isEmpty());
        } catch (const VelmoraChyba &e) {
            QVERIFY2(!zprava.isEmpty() && e.Zprava().contains(zprava), qPrintable(e.Zprava()));
        }
        QCOMPARE(tabulka.PocetZaznamu(), radku);
        // Checks the first, middle and next-to-last rows. The last row is skipped because in the
        // null case it is the partial failing row. With 0 rows every index is skipped.
        for (const int r : {1, radku / 2, radku - 1}) {
            if (r < 1 || r > radku)
                continue;
            QCOMPARE(tabulka.Bunka(1, r), QStringLiteral("19-%1").arg(r));
            QCOMPARE(tabulka.Bunka(7, r), QStringLiteral("Vraceno },{\"Zprava\": \"x\"}, %1").arg(r));
        }
    }

    void nelzeOtevrit()
    {
        TabulkaPlateb tabulka;
        const QString soubor = m_slozka.filePath(QStringLiteral("neni.json"));
        try {
            NactiJSON(soubor, tabulka);
            QFAIL("no error");
        } catch (const VelmoraChyba &chyba) {
            // Only the text before the first colon is compared, because the system's reason
            // follows it.
            QCOMPARE(chyba.Zprava().left(chyba.Zprava().indexOf(u':')),
                     QStringLiteral("Soubor „%1“ nelze otevřít pro čtení").arg(soubor));
        }
    }
};

QTEST_APPLESS_MAIN(TestImportJson)
#include "test_import_json.moc"
