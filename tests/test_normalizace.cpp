// Amount normalisation of the import paths, on a comma and on a point system.
#include "common/FormatCisel.h"
#include "import/NormalizujCastku.h"

#include <QTest>

class TestNormalizace : public QObject
{
    Q_OBJECT

private slots:
    // Sets the comma back, with U+00A0 as the second setting, after each case; init does the same
    // before, so a point row cannot affect the next test.
    void cleanup() { FormatCisel::Nastav(u',', QChar(0x00A0)); }
    void init() { cleanup(); }

    // Each row gives the decimal separator to set, the input text and the expected normal form.
    void castka_data()
    {
        QTest::addColumn<QChar>("oddelovac");
        QTest::addColumn<QString>("vstup");
        QTest::addColumn<QString>("vysledek");

        const QChar c = u',';
        // A whole number gains two decimals, with no spaces or grouping kept: 1234 gives 1234,00.
        QTest::newRow("cele") << c << "1234" << "1234,00";
        QTest::newRow("mezery a tecka") << c << " 1 234.5 " << "1234,50";
        // Extra decimals round to two places: 1234,567 gives 1234,57.
        QTest::newRow("tri desetiny") << c << "1234,567" << "1234,57";
        QTest::newRow("prazdny") << c << "" << "0,00";
        QTest::newRow("jen mezery a tabulatory") << c << " \t \t" << "0,00";
        QTest::newRow("nula") << c << "0" << "0,00";
        QTest::newRow("pismena") << c << "abc" << "0,00";
        QTest::newRow("mena") << c << "1 234,50 Kč" << "1234,50";
        QTest::newRow("zaporna") << c << "-12,5" << "-12,50";
        // With both marks present, the point is read as grouping and the comma as decimal; the
        // next row shows that two points alone also read as grouping.
        QTest::newRow("tecka tisicu a carka") << c << "1.234,50" << "1234,50";
        QTest::newRow("dve tecky") << c << "12.345.678" << "12345678,00";
        QTest::newRow("nezlomitelna mezera") << c << QString::fromUtf8("1\u00A0500,00") << "1500,00";
        QTest::newRow("radek a tab kolem") << c << "\r\n\t12,3\t\r\n" << "12,30";
        // Exactly half a heller goes away from zero, also where the double
        // nearest to the decimal text lies below the half.
        QTest::newRow("polovina nahoru") << c << "0,125" << "0,13";
        // The rounding works on the decimal digits, not on the double, so 1,005 reaches 1,01.
        QTest::newRow("polovina binarne pod") << c << "1,005" << "1,01";
        QTest::newRow("zaporna polovina") << c << "-2,675" << "-2,68";
        // A carry runs through every nine: 999,995 becomes 1000,00.
        QTest::newRow("prenos pres devitky") << c << "999,995" << "1000,00";
        // A negative that rounds to zero loses its sign.
        QTest::newRow("zaporna skoro nula") << c << "-0,004" << "0,00";
        QTest::newRow("uvodni nuly") << c << "007,5" << "7,50";
        QTest::newRow("bez cele casti") << c << ",5" << ",5"; // no amount's form: kept
        // Beyond a double's precision the digits stay exact.
        QTest::newRow("velka") << c << "12345678901234567890,12" << "12345678901234567890,12";
        // A run of 400 nines gives 0,00, unlike the 22-digit row above, which is kept exactly.
        QTest::newRow("preteceni") << c << QString(400, u'9') << "0,00";
        // A minus anywhere but the front, or doubled, makes no number, so the result is 0,00.
        QTest::newRow("minus uprostred") << c << "12-5" << "0,00";
        QTest::newRow("dva minusy") << c << "--5" << "0,00";
        QTest::newRow("minus za cislem") << c << "5-" << "0,00";
        QTest::newRow("jen minus a carka") << c << "-," << "0,00";
        QTest::newRow("zaporna nula s desetinami") << c << "-0,00" << "0,00";
        // Currency text before the number is dropped as well.
        QTest::newRow("kc na zacatku") << c << "Kč 12.5" << "12,50";
        // A leading byte-order mark is skipped.
        QTest::newRow("BOM pred castkou") << c << QString::fromUtf8("\uFEFF7,1") << "7,10";
        // Other characters than the forms' make no amount: kept as written.
        QTest::newRow("ridici znaky uvnitr") << c << "1\x01" "2" << "1\x01" "2";
        QTest::newRow("nahradni znak") << c << QString::fromUtf8("1\uFFFD5.5") << QString::fromUtf8("1\uFFFD5.5");
        QTest::newRow("znak mimo BMP") << c << QString::fromUtf8("\U0001F600 9") << QString::fromUtf8("\U0001F600 9");
        // A lone point gives 0,00, whereas ",5" above is kept as written.
        QTest::newRow("jen tecka") << c << "." << "0,00";
        // Already the normal form, and near misses of it.
        QTest::newRow("obvykly tvar") << c << "1500,00" << "1500,00";
        QTest::newRow("obvykla nula") << c << "0,05" << "0,05";
        QTest::newRow("uvodni nula s desetinami") << c << "01,50" << "1,50";
        QTest::newRow("dve nuly s desetinami") << c << "00,50" << "0,50";
        QTest::newRow("obvykly s teckou") << c << "1500.00" << "1500,00";
        QTest::newRow("tecka tisicu bez desetin") << c << "1.500,00" << "1500,00";
        // Any number of leading zeros disappear, and three decimals round: 1.999 gives 2,00.
        QTest::newRow("cifry bez konce") << c << "0000000000000000000000001.999" << "2,00";

        const QChar t = u'.';
        // With the point as separator, a lone comma reads as decimal, while a comma after a point
        // still marks the point as grouping.
        QTest::newRow("tecka: prazdny") << t << "" << "0.00";
        QTest::newRow("tecka: tecka") << t << "12.50" << "12.50";
        QTest::newRow("tecka: carka") << t << "12,5" << "12.50";
        QTest::newRow("tecka: carka a dve desetiny") << t << "12,50" << "12.50";
        QTest::newRow("tecka: nula s carkou") << t << "0,05" << "0.05";
        QTest::newRow("tecka: uvodni nula s carkou") << t << "01,50" << "1.50";
        QTest::newRow("tecka: mena") << t << "1 234,50 Kč" << "1234.50";
        QTest::newRow("tecka: tecka tisicu") << t << "1.234,50" << "1234.50";
        // Rounding goes away from zero here too: -0,125 gives -0.13.
        QTest::newRow("tecka: zaporna") << t << "-0,125" << "-0.13";
        QTest::newRow("tecka: mezery a tab") << t << "\t 1 000.5 \r" << "1000.50";
        QTest::newRow("tecka: nezlomitelna mezera") << t << QString::fromUtf8("2\u00A0000.5") << "2000.50";

        // A separator that is no ASCII character.
        const QChar arabsky(0x066B);
        // A non-ASCII separator appears only in the output; the input's point still reads as
        // decimal.
        QTest::newRow("arabsky oddelovac") << arabsky << "12.5" << QString::fromUtf16(u"12\u066B50");
        QTest::newRow("arabsky oddelovac: prazdny") << arabsky << "" << QString::fromUtf16(u"0\u066B00");
    }

    void castka()
    {
        QFETCH(QChar, oddelovac);
        QFETCH(QString, vstup);
        QFETCH(QString, vysledek);
        // The second setting is U+00A0 for a comma row and a comma for any other separator.
        FormatCisel::Nastav(oddelovac, oddelovac == u',' ? QChar(0x00A0) : QChar(u','));
        QCOMPARE(NormalizujCastku(vstup), vysledek);

        // The readers' road on UTF-8 bytes gives the same text.
        std::string bajty = "stary obsah";
        NormalizujCastku(QByteArrayView(vstup.toUtf8()), bajty);
        QCOMPARE(QString::fromStdString(bajty), vysledek);
    }

    // Bytes that are no valid UTF-8 read as their decoded text does.
    void neplatneUtf8()
    {
        // Each input holds bytes that are not valid UTF-8, and the byte overload must give the
        // same result as decoding them with QString::fromUtf8 first.
        for (const QByteArray &vstup : {QByteArray("12\xFF,5"), QByteArray("\xC3 7.25"), QByteArray("\xE2\x82")}) {
            std::string bajty;
            NormalizujCastku(QByteArrayView(vstup), bajty);
            QCOMPARE(QString::fromStdString(bajty), NormalizujCastku(QString::fromUtf8(vstup)));
        }
    }
};

QTEST_APPLESS_MAIN(TestNormalizace)
#include "test_normalizace.moc"
