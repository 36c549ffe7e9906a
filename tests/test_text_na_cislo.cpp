#include "table/TextNaCislo.h"
#include "common/FormatCisel.h"

#include <QTest>

class TestTextNaCislo : public QObject
{
    Q_OBJECT

private slots:
    void textNaCislo_data()
    {
        QTest::addColumn<QString>("oddelovac");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("cislo");

        QTest::newRow("mezery a mena") << "," << "1 234,50 Kč" << 1234.5;
        QTest::newRow("zaporne") << "," << "-12,5" << -12.5;
        QTest::newRow("tecka se zahodi") << "," << "1.234,50" << 1234.5;
        QTest::newRow("tecka neni oddelovac") << "," << "1.5" << 15.0;
        QTest::newRow("minus vzadu") << "," << "12-" << 0.0;
        QTest::newRow("dva oddelovace") << "," << "1,2,3" << 0.0;
        QTest::newRow("pismena") << "," << "abc" << 0.0;
        QTest::newRow("nula") << "," << "0" << 0.0;
        QTest::newRow("prazdne") << "," << "" << 0.0;
        QTest::newRow("osamely minus") << "," << "-" << 0.0;
        QTest::newRow("plus se zahodi") << "," << "+7" << 7.0;
        QTest::newRow("mena pred") << "," << "Kč 15,50" << 15.5;
        QTest::newRow("pretekajici") << "," << QString(400, u'9') << 0.0;
        QTest::newRow("tecka: carka se zahodi") << "." << "1,5" << 15.0;
        QTest::newRow("tecka: desetinna") << "." << "1.5" << 1.5;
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
        QTest::newRow("zaokrouhli nahoru, ne dolu") << "1,15" << qint64(115);
        QTest::newRow("polovina od nuly") << "0,005" << qint64(1);
        QTest::newRow("tesne pod polovinou") << "0,0049" << qint64(0);
        QTest::newRow("zaporna polovina od nuly") << "-0,125" << qint64(-13);
        QTest::newRow("jedna desetina") << "12,5" << qint64(1250);
        QTest::newRow("nesmysl") << "abc" << qint64(0);
        QTest::newRow("nejvetsi") << "9999999999999,99" << qint64(999999999999999);
        QTest::newRow("nuly vpredu") << "0000000000000012,00" << qint64(1200);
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
        QCOMPARE(TextNaHalere(QStringLiteral("9999999999999,995")), std::nullopt);
        QCOMPARE(TextNaHalere(QStringLiteral("-10000000000000,00")), std::nullopt);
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
        QCOMPARE(FormatCisel::Formatuj(1234.5, true), QStringLiteral("1,234.50"));
        FormatCisel::NastavZLocale(QLocale(QLocale::Czech));
        QCOMPARE(FormatCisel::Desetinny(), QChar(u','));
    }
};

QTEST_GUILESS_MAIN(TestTextNaCislo)
#include "test_text_na_cislo.moc"
