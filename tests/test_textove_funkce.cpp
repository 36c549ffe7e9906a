#include "common/TextoveFunkce.h"
#include "common/TextovyPohled.h"

#include <QTest>

#include <utility>

class TestTextoveFunkce : public QObject
{
    Q_OBJECT

private slots:
    void opakujZnak()
    {
        for (const auto &[pocet, vysledek] : {std::pair{3, "xxx"}, {0, ""}, {-3, ""}}) {
            QString text;
            VystupQString vystup{text};
            vystup.Opakuj('x', pocet);
            QCOMPARE(text, QString::fromLatin1(vysledek));
        }
    }

    void doplneni_data()
    {
        QTest::addColumn<bool>("vlevo");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sirka");
        QTest::addColumn<QString>("vysledek");

        QTest::newRow("mezery doplni") << false << "AB" << 5 << "AB   ";
        QTest::newRow("mezery orizne") << false << "ABCDEF" << 4 << "ABCD";
        QTest::newRow("mezery z prazdneho") << false << "" << 3 << "   ";
        QTest::newRow("mezery presne") << false << "ABC" << 3 << "ABC";
        QTest::newRow("nuly doplni") << true << "123" << 6 << "000123";
        QTest::newRow("nuly necha zacatek") << true << "1234567" << 6 << "123456";
        QTest::newRow("nuly z prazdneho") << true << "" << 10 << "0000000000";
        QTest::newRow("nulova sirka") << true << "abc" << 0 << "";
        QTest::newRow("zaporna sirka") << false << "abc" << -2 << "";
        QTest::newRow("diakritika je jeden znak") << false << "Čáp" << 5 << "Čáp  ";
        QTest::newRow("znak mimo BMP je jeden znak") << false << "a😀b" << 4 << "a😀b ";
        QTest::newRow("rez nerozdeli znak mimo BMP") << false << "😀😀😀" << 2 << "😀😀";
        QTest::newRow("nuly pred znakem mimo BMP") << true << "😀" << 3 << "00😀";
    }

    void doplneni()
    {
        QFETCH(bool, vlevo);
        QFETCH(QString, text);
        QFETCH(int, sirka);
        QFETCH(QString, vysledek);
        // The composer's padding, into a text.
        QString doplneny;
        VystupQString vystup{doplneny};
        if (vlevo)
            PripojNulyVlevo(vystup, Pohled(QStringView(text)), sirka);
        else
            PripojMezeryVpravo(vystup, Pohled(QStringView(text)), sirka);
        QCOMPARE(doplneny, vysledek);
    }

    void odstranDiakritiku()
    {
        QCOMPARE(OdstranDiakritiku(QStringLiteral("Příliš žluťoučký kůň")), QStringLiteral("Prilis zlutoucky kun"));
        const QString vsechna = QStringLiteral("ÁÄČÇĎÉĚËÍŇÓÖŘŠŤÚŮÜÝŽáäčçďéěëíňóöřšťúůüýž");
        QCOMPARE(OdstranDiakritiku(vsechna), QStringLiteral("AACCDEEEINOORSTUUUYZaaccdeeeinoorstuuuyz"));
        // Letters outside the table and decomposed forms stay.
        QCOMPARE(OdstranDiakritiku(QStringLiteral("ôľĺŕß")), QStringLiteral("ôľĺŕß"));
        QCOMPARE(OdstranDiakritiku(QStringLiteral("c\u030C")), QStringLiteral("c\u030C"));
        QCOMPARE(OdstranDiakritiku(QString()), QString());
    }

    void orizni()
    {
        QCOMPARE(Orizni(QStringLiteral(" \t\r\n a b \x01\x1f")), QStringLiteral("a b"));
        QCOMPARE(Orizni(QStringLiteral("\u00A0x\u00A0")), QStringLiteral("\u00A0x\u00A0"));
        QCOMPARE(Orizni(QStringLiteral("   ")), QString());
    }
};

QTEST_GUILESS_MAIN(TestTextoveFunkce)
#include "test_textove_funkce.moc"
