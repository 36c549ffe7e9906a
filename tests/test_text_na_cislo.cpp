/*
 * Tests for reading amounts of money from text, and for formatting them back. PrectiTvarCastky
 * sorts a text into a form (a plain number, an ambiguous one, or anything else) and writes out its
 * digits. TextNaCislo, TextNaHalere, HalereDoSouctu and HalereObvyklehoTvaru read a value, and
 * each has a QStringView and a UTF-8 QByteArrayView overload that the tests require to agree.
 * Every reader and formatter depends on the separators last set through FormatCisel::Nastav, which
 * is shared global state, so each test sets them before it reads or formats.
 */
#include "table/TextNaCislo.h"
#include "table/TvarCastky.h"
#include "common/FormatCisel.h"

#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(TvarCastky)
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestTextNaCislo : public QObject
{
    Q_OBJECT

private slots:
    // The forms an amount is read in; anything else is no amount, and an
    // ambiguous 1.500 is told apart (its value read as decimals). The total
    // counts a form only.
    void tvar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TvarCastky>("tvar");
        QTest::addColumn<QString>("cislo"); // the value's digits, "." as the mark

        // Short aliases keep the rows of the table readable.
        const auto C = TvarCastky::Cislo;
        const auto N = TvarCastky::Nejednoznacna;
        const auto J = TvarCastky::Jine;
        QTest::newRow("cislice") << "1500" << C << "1500";
        QTest::newRow("desetinna carka") << "1500,5" << C << "1500.5";
        QTest::newRow("desetinna tecka") << "1500.50" << C << "1500.50";
        QTest::newRow("skupiny mezerou") << "1 234 567,89" << C << "1234567.89";
        QTest::newRow("skupiny nbsp") << QString::fromUtf8("1\u00A0234,5") << C << "1234.5";
        QTest::newRow("skupiny uzkou nbsp") << QString::fromUtf8("1\u202F234") << C << "1234";
        QTest::newRow("skupiny teckou") << "1.234.567" << C << "1234567";
        QTest::newRow("tecka a carka") << "1.500,00" << C << "1500.00";
        QTest::newRow("carka pomlcka") << "1500,-" << C << "1500";
        QTest::newRow("tecka pomlcka") << "1500.-" << C << "1500";
        QTest::newRow("skupina a pomlcka") << "1.500,-" << C << "1500";
        QTest::newRow("minus") << "-12,5" << C << "-12.5";
        QTest::newRow("plus") << "+12" << C << "12";
        QTest::newRow("Kc za") << "15 Kč" << C << "15";
        QTest::newRow("Kc bez mezery") << "15Kč" << C << "15";
        QTest::newRow("kc pred") << "kč 15,50" << C << "15.50";
        QTest::newRow("KC") << "15 KČ" << C << "15";
        QTest::newRow("CZK") << "CZK 1 500" << C << "1500";
        QTest::newRow("czk za") << "1500czk" << C << "1500";
        QTest::newRow("minus a Kc") << "-15 Kč" << C << "-15";
        QTest::newRow("Kc a minus") << "Kč -15" << C << "-15";
        QTest::newRow("oriznuti") << QString::fromUtf8(" \t1500\u00A0\r\n") << C << "1500";
        QTest::newRow("BOM na zacatku") << QString::fromUtf8("\uFEFF7,1\uFEFF") << C << "7.1";
        QTest::newRow("nula tecka tri") << "0.500" << C << "0.500";
        QTest::newRow("ctyri desetiny") << "1,5000" << C << "1.5000";
        QTest::newRow("dlouha cela cast a tri desetiny") << "12345,678" << C << "12345.678";
        QTest::newRow("skupina a tri desetiny") << "1 500,000" << C << "1500.000";

        // A single point or comma followed by exactly three digits could be a thousands group or
        // decimals, so these are reported as ambiguous, and their digits are written as decimals:
        // "1.500" gives "1.500".
        QTest::newRow("1.500") << "1.500" << N << "1.500";
        QTest::newRow("1,500") << "1,500" << N << "1.500";
        QTest::newRow("12.345 Kc") << "12.345 Kč" << N << "12.345";
        QTest::newRow("-100,000") << "-100,000" << N << "-100.000";

        // The literal "1\x01" "2" is split because a hex escape would otherwise swallow the
        // following 2. Each row name is built from the text, so the empty text becomes "jine ''".
        for (const char *jine : {"", "abc", "1500+300", "2x500", "100 EUR", "1500 (záloha 50%)", "1500 300", "1 50",
                                 "1234 567", "1500,", ",5", ".5", "1,500.00", "1,500,000", "1.500 000", "1.50.0",
                                 "1500,-5", "1500,5,-", "Kč 15 Kč", "€15", "- 15", "--15", "15-", "1\x01" "2", "１２"})
            QTest::newRow(qPrintable(QStringLiteral("jine '%1'").arg(QString::fromUtf8(jine))))
                << QString::fromUtf8(jine) << J << "";
    }

    void tvar()
    {
        QFETCH(QString, text);
        QFETCH(TvarCastky, tvar);
        QFETCH(QString, cislo);
        // Each row runs under both decimal separators: comma with a no-break space for groups, and
        // point with comma for groups. The form and digits must be the same under both.
        for (const QChar oddelovac : {u',', u'.'}) {
            FormatCisel::Nastav(oddelovac, oddelovac == u',' ? QChar(0x00A0) : QChar(u','));
            std::string precteno;
            // The digits are written only as a side result. For Jine they are not compared, since
            // no value is expected.
            QCOMPARE(PrectiTvarCastky(QStringView(text), precteno), tvar);
            if (tvar != TvarCastky::Jine)
                QCOMPARE(QString::fromStdString(precteno), cislo);
            std::string zBajtu;
            const QByteArray utf8 = text.toUtf8();
            // Reading the UTF-8 bytes must give the same form and the same digit string as reading
            // the text.
            QCOMPARE(PrectiTvarCastky(QByteArrayView(utf8), zBajtu), tvar);
            if (tvar != TvarCastky::Jine)
                QCOMPARE(zBajtu, precteno);

            // The total: a form's hellers; nothing for the rest.
            const std::optional<qint64> halere = HalereDoSouctu(QByteArrayView(utf8));
            // The total of the text and the total of its bytes must match.
            QCOMPARE(HalereDoSouctu(QStringView(text)), halere);
            if (tvar == TvarCastky::Cislo) {
                QCOMPARE(halere, TextNaHalere(text));
                QCOMPARE(TextNaCislo(text), cislo.toDouble());
            } else {
                // Ambiguous and other texts add 0 rather than nullopt, so a row like "1.500"
                // counts as nothing in a sum.
                QCOMPARE(halere, std::optional<qint64>(0));
            }
        }
    }

    // Failed readings give 0.0 rather than an error: a trailing minus, two decimal marks, letters,
    // a lone minus, or an overflow.
    void textNaCislo_data()
    {
        QTest::addColumn<QString>("oddelovac");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("cislo");

        QTest::newRow("mezery a mena") << "," << "1 234,50 Kč" << 1234.5;
        QTest::newRow("zaporne") << "," << "-12,5" << -12.5;
        // With comma as the separator, the point is dropped as a group mark, so "1.234,50" reads
        // as 1234.5.
        QTest::newRow("tecka se zahodi") << "," << "1.234,50" << 1234.5;
        QTest::newRow("minus vzadu") << "," << "12-" << 0.0;
        QTest::newRow("dva oddelovace") << "," << "1,2,3" << 0.0;
        QTest::newRow("pismena") << "," << "abc" << 0.0;
        QTest::newRow("nula") << "," << "0" << 0.0;
        QTest::newRow("prazdne") << "," << "" << 0.0;
        QTest::newRow("osamely minus") << "," << "-" << 0.0;
        QTest::newRow("plus se zahodi") << "," << "+7" << 7.0;
        QTest::newRow("mena pred") << "," << "Kč 15,50" << 15.5;
        // Four hundred nines exceed the range of a double, and the result is 0.0.
        QTest::newRow("pretekajici") << "," << QString(400, u'9') << 0.0;
        QTest::newRow("tecka: desetinna") << "." << "1.5" << 1.5;
    }

    // A text without the system's separator but with exactly one point or
    // comma takes that mark as the decimal one; every other text keeps the
    // system's separator and drops the other marks. Both readings agree.
    void desetinnaZnacka_data()
    {
        QTest::addColumn<QString>("oddelovac");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("cislo");
        QTest::addColumn<qint64>("halere");

        const QString c = QStringLiteral(",");
        QTest::newRow(", tecka jako desetinna") << c << "1500.50" << 1500.5 << qint64(150050);
        QTest::newRow(", carka") << c << "1500,50" << 1500.5 << qint64(150050);
        QTest::newRow(", tecka s mezerami a menou") << c << "1 500.5 Kč" << 1500.5 << qint64(150050);
        QTest::newRow(", jen tecka") << c << "1.5" << 1.5 << qint64(150);
        // The lone point is taken as the decimal mark even before three digits, so the value is
        // 1.234 and the hellers round to 123.
        QTest::newRow(", tecka tri desetiny") << c << "1.234" << 1.234 << qint64(123);
        QTest::newRow(", tecka vpredu") << c << ".5" << 0.5 << qint64(50);
        QTest::newRow(", tecka vzadu") << c << "7." << 7.0 << qint64(700);
        QTest::newRow(", zaporna s teckou") << c << "-0.5" << -0.5 << qint64(-50);
        // 10.125 is 1012.5 hellers, which rounds half away from zero to 1013.
        QTest::newRow(", tecka polovina od nuly") << c << "10.125" << 10.125 << qint64(1013);
        QTest::newRow(", tecky tisicu a carka") << c << "1.234,50" << 1234.5 << qint64(123450);
        QTest::newRow(", dve tecky") << c << "1.234.567" << 1234567.0 << qint64(123456700);
        // The system comma is present, so it stays the decimal mark and the point is dropped:
        // "1,23450" gives 1.2345, and 123 hellers.
        QTest::newRow(", carka a tecka za ni") << c << "1,234.50" << 1.2345 << qint64(123);
        // Two of the system's separators make the text unreadable, and both readings give 0.
        QTest::newRow(", dve carky") << c << "1,2,3" << 0.0 << qint64(0);
        QTest::newRow(", jen tecka bez cislic") << c << "." << 0.0 << qint64(0);

        const QString t = QStringLiteral(".");
        QTest::newRow(". carka jako desetinna") << t << "1500,50" << 1500.5 << qint64(150050);
        QTest::newRow(". tecka") << t << "1500.50" << 1500.5 << qint64(150050);
        QTest::newRow(". jen carka") << t << "1,5" << 1.5 << qint64(150);
        QTest::newRow(". carky tisicu a tecka") << t << "1,234.50" << 1234.5 << qint64(123450);
        QTest::newRow(". dve carky") << t << "1,234,567" << 1234567.0 << qint64(123456700);
        // A point grouping thousands before a decimal comma is an amount's form.
        QTest::newRow(". tecka a carka za ni") << t << "1.234,50" << 1234.5 << qint64(123450);
        // The point separator behaves in the same way: two points give 0.
        QTest::newRow(". dve tecky") << t << "1.2.3" << 0.0 << qint64(0);

        // A separator that is neither mark: a lone point or comma decides.
        const QString arabsky(QChar(0x066B));
        QTest::newRow("arabsky: vlastni") << arabsky << QStringLiteral("12") + QChar(0x066B) + QStringLiteral("5") << 12.5 << qint64(1250);
        QTest::newRow("arabsky: tecka") << arabsky << "12.5" << 12.5 << qint64(1250);
        // Neither mark is alone, so both are dropped and "1,234.5" reads as 12345.
        QTest::newRow("arabsky: tecka i carka") << arabsky << "1,234.5" << 12345.0 << qint64(1234500);
    }

    // The double reading and both helper readings are checked against the same row, with a space
    // set as the group separator.
    void desetinnaZnacka()
    {
        QFETCH(QString, oddelovac);
        QFETCH(QString, text);
        QFETCH(double, cislo);
        QFETCH(qint64, halere);
        // The row keeps the separator as a string, and only its first character is set.
        FormatCisel::Nastav(oddelovac.front(), u' ');
        QCOMPARE(TextNaCislo(text), cislo);
        QCOMPARE(TextNaHalere(text), std::optional<qint64>(halere));
        QCOMPARE(TextNaHalere(QByteArrayView(text.toUtf8())), std::optional<qint64>(halere));
    }

    // The usual spelling is read at once, to the hellers every reading gives
    // it; anything else, signs and other marks too, is left to those readings.
    void obvyklyTvar_data()
    {
        QTest::addColumn<QString>("oddelovac");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("halere");
        const QString c = QStringLiteral(",");
        // An empty optional means the fast reading declines the text and leaves it to the full
        // readings.
        const std::optional<qint64> zadne;
        QTest::newRow(", dve desetiny") << c << "1500,00" << std::optional<qint64>(150000);
        QTest::newRow(", jedna desetina") << c << "0,5" << std::optional<qint64>(50);
        QTest::newRow(", cele") << c << "7" << std::optional<qint64>(700);
        // The largest accepted text has thirteen integer digits and two decimals, giving
        // 999999999999999 hellers. Fourteen digits are declined.
        QTest::newRow(", nejvyssi") << c << "9999999999999,99" << std::optional<qint64>(999999999999999);
        QTest::newRow(", ctrnact cislic") << c << "10000000000000" << zadne;
        QTest::newRow(", tecka") << c << "1500.50" << zadne;
        // A trailing mark, three decimals, a sign or a group space each send the text on to the
        // full readings.
        QTest::newRow(", bez desetin") << c << "1500," << zadne;
        QTest::newRow(", tri desetiny") << c << "1,500" << zadne;
        QTest::newRow(", minus") << c << "-5,00" << zadne;
        QTest::newRow(", skupiny") << c << "1 500,00" << zadne;
        // With the point as the system separator, only the point is accepted, and the comma is
        // declined.
        QTest::newRow(". tecka") << QStringLiteral(".") << "1500.5" << std::optional<qint64>(150050);
        QTest::newRow(". carka") << QStringLiteral(".") << "1500,5" << zadne;
        const QString arabsky(QChar(0x066B));
        QTest::newRow("arabsky") << arabsky << QStringLiteral("12") + QChar(0x066B) + QStringLiteral("5") << zadne;
    }

    void obvyklyTvar()
    {
        QFETCH(QString, oddelovac);
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, halere);
        FormatCisel::Nastav(oddelovac.front(), u' ');
        const QByteArray utf8 = text.toUtf8();
        QCOMPARE(HalereObvyklehoTvaru(QStringView(text)), halere);
        QCOMPARE(HalereObvyklehoTvaru(QByteArrayView(utf8)), halere);
        // Whenever the fast reading accepts a text, all four full readings must give the same
        // hellers.
        if (halere) {
            QCOMPARE(TextNaHalere(text), halere);
            QCOMPARE(TextNaHalere(QByteArrayView(utf8)), halere);
            QCOMPARE(HalereDoSouctu(QStringView(text)), halere);
            QCOMPARE(HalereDoSouctu(QByteArrayView(utf8)), halere);
        }
    }

    // The reading of a table row's bytes agrees with the reading of the text
    // on every kind of input, under either separator.
    void utf8JakoText_data()
    {
        QTest::addColumn<QString>("text");
        // Valid, malformed, overflowing and non-ASCII inputs are mixed so that the byte reading is
        // compared on every path. Each row is named by its text in brackets.
        for (const char *t : {"", "0", "00", "-", "--5", "5-", "-0", "-0,004", "0,005", "0.005", "1 234,56 Kč",
                              "Kč 15,50", "+7", "9999999999999,99", "9999999999999.995", "10000000000000",
                              "-10000000000000", "0000000000000012,00", "1.2,3", "abc", "1e5", "١٢٣",
                              "12,5Â Kč", "Částka: 99,90 €", "1â¯" "234.5"})
            QTest::addRow("[%s]", t) << QString::fromUtf8(t);
        QTest::newRow("pretekajici") << QString(400, u'9');
        // An overflow must be handled in the same way when a decimal part follows it.
        QTest::newRow("pretekajici s teckou") << QString(400, u'9') + QStringLiteral(".5");
        QTest::newRow("nahradni znak") << QString::fromUtf8("12ï¿½,5");
    }

    void utf8JakoText()
    {
        QFETCH(QString, text);
        // The third separator is neither point nor comma, which exercises the rule that a lone
        // mark decides.
        for (const QChar oddelovac : {QChar(u','), QChar(u'.'), QChar(0x066B)}) {
            FormatCisel::Nastav(oddelovac, u' ');
            // Both overloads must agree on the result, nullopt included.
            QCOMPARE(TextNaHalere(QByteArrayView(text.toUtf8())), TextNaHalere(text));
        }
    }

    void textNaCislo()
    {
        QFETCH(QString, oddelovac);
        QFETCH(QString, text);
        QFETCH(double, cislo);
        FormatCisel::Nastav(oddelovac.front(), u' ');
        QCOMPARE(TextNaCislo(text), cislo);
    }

    void textNaHalere_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("halere");

        QTest::newRow("normalni") << "1500,00" << qint64(150000);
        QTest::newRow("bez desetin") << "1500" << qint64(150000);
        QTest::newRow("s mezerami") << "1 500,00" << qint64(150000);
        // As a double, 1.15 times 100 falls just below 115, yet the reading must give 115.
        QTest::newRow("zaokrouhli nahoru, ne dolu") << "1,15" << qint64(115);
        // Rounding is half away from zero: 0,005 gives 1, 0,0049 gives 0, and -0,125 gives -13.
        QTest::newRow("polovina od nuly") << "0,005" << qint64(1);
        QTest::newRow("tesne pod polovinou") << "0,0049" << qint64(0);
        QTest::newRow("zaporna polovina od nuly") << "-0,125" << qint64(-13);
        QTest::newRow("jedna desetina") << "12,5" << qint64(1250);
        QTest::newRow("nesmysl") << "abc" << qint64(0);
        QTest::newRow("nejvetsi") << "9999999999999,99" << qint64(999999999999999);
        // Leading zeros do not count toward the thirteen-digit limit.
        QTest::newRow("nuly vpredu") << "0000000000000012,00" << qint64(1200);
        // An overflowing run of nines reads as 0, while a text just past the limit gives nullopt
        // in the test below.
        QTest::newRow("pretekajici cte se jako nula") << QString(400, u'9') << qint64(0);
    }

    void textNaHalere()
    {
        QFETCH(QString, text);
        QFETCH(qint64, halere);
        FormatCisel::Nastav(u',', u' ');
        QCOMPARE(TextNaHalere(text), std::optional<qint64>(halere));
    }

    void textNaHalerePrilisVelka()
    {
        FormatCisel::Nastav(u',', u' ');
        QCOMPARE(TextNaHalere(QStringLiteral("10000000000000")), std::nullopt);
        // Rounding can push a value over the limit: 9999999999999,995 becomes 1000000000000000
        // hellers and is rejected.
        QCOMPARE(TextNaHalere(QStringLiteral("9999999999999,995")), std::nullopt);
        QCOMPARE(TextNaHalere(QStringLiteral("-10000000000000,00")), std::nullopt);
        QCOMPARE(TextNaHalere(QByteArrayView("10000000000000")), std::nullopt);
        // In the byte reading, a lone point is taken as decimal even with comma as the system
        // separator.
        QCOMPARE(TextNaHalere(QByteArrayView("9999999999999.995")), std::nullopt);
    }

    void formatujHalere_data()
    {
        QTest::addColumn<qint64>("halere");
        QTest::addColumn<QString>("text");

        QTest::newRow("nula") << qint64(0) << "0,00";
        QTest::newRow("halere") << qint64(5) << "0,05";
        QTest::newRow("zaporne halere") << qint64(-5) << "-0,05";
        QTest::newRow("skupiny") << qint64(123456789) << "1 234 567,89";
        QTest::newRow("nejvetsi") << qint64(999999999999999) << "9 999 999 999 999,99";
        // The smallest qint64 cannot be negated within qint64, yet the expected text shows its
        // full magnitude.
        QTest::newRow("nejmensi") << std::numeric_limits<qint64>::min() << "-92 233 720 368 547 758,08";
    }

    void formatujHalere()
    {
        QFETCH(qint64, halere);
        QFETCH(QString, text);
        FormatCisel::Nastav(u',', u' ');
        // The second argument turns on grouping. The ungrouped point form of each row is derived
        // from it: "1 234 567,89" becomes "1234567.89".
        QCOMPARE(FormatCisel::FormatujHalere(halere, true), text);
        FormatCisel::Nastav(u'.', u',');
        QCOMPARE(FormatCisel::FormatujHalere(halere, false), QString(text).remove(u' ').replace(u',', u'.'));
    }

    void formatuj_data()
    {
        QTest::addColumn<double>("cislo");
        QTest::addColumn<bool>("seskupit");
        QTest::addColumn<QString>("text");

        QTest::newRow("nula") << 0.0 << false << "0,00";
        QTest::newRow("zaokrouhleni") << 1234.567 << false << "1234,57";
        QTest::newRow("zaporne") << -12.5 << false << "-12,50";
        QTest::newRow("skupiny") << 1234567.891 << true << "1 234 567,89";
        QTest::newRow("skupiny zaporne") << -1234.5 << true << "-1 234,50";
        QTest::newRow("bez skupin pod tisic") << 999.0 << true << "999,00";
        // A value that rounds to zero shows no minus sign.
        QTest::newRow("zadna zaporna nula") << -0.001 << true << "0,00";
    }

    void formatuj()
    {
        QFETCH(double, cislo);
        QFETCH(bool, seskupit);
        QFETCH(QString, text);
        FormatCisel::Nastav(u',', u' ');
        QCOMPARE(FormatCisel::Formatuj(cislo, seskupit), text);
    }

    void formatujSTeckou()
    {
        FormatCisel::Nastav(u'.', u',');
        // Point decimal and comma groups give "1,234.50".
        QCOMPARE(FormatCisel::Formatuj(1234.5, true), QStringLiteral("1,234.50"));
        // Taking separators from the Czech locale restores the decimal comma.
        FormatCisel::NastavZLocale(QLocale(QLocale::Czech));
        QCOMPARE(FormatCisel::Desetinny(), QChar(u','));
    }
};

// Generates main without a GUI application, and the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTextNaCislo)
#include "test_text_na_cislo.moc"
