/*
 * Tests CtiTypovaneDatum, which reads a typed date against a format in a given locale and returns
 * a TypovaneDatum. The result has three fields: stav tells a valid date (Platne) from one that
 * cannot exist (Nemozne) and from input that is incomplete or unreadable (Neuplne); datum is set
 * only for valid dates; nejblizsi is the closest real date when only the day is too large.
 */
#include "common/CteniData.h"

#include <QTest>

// Registers the enum so it can serve as a QTest data column.
Q_DECLARE_METATYPE(TypovaneDatum::Stav)

class TestCteniData : public QObject
{
    Q_OBJECT

private slots:
    void cteni_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TypovaneDatum::Stav>("stav");
        QTest::addColumn<QDate>("datum");

        using S = TypovaneDatum::Stav;
        const QString cz = QStringLiteral("dd.MM.yyyy");
        QTest::newRow("ctyrmistny rok") << cz << "01.03.2027" << S::Platne << QDate(2027, 3, 1);
        // A two-digit year is read as 20yy, so 28.05.26 gives 2026.
        QTest::newRow("dvoumistny rok je 20yy") << cz << "28.05.26" << S::Platne << QDate(2026, 5, 28);
        // Year 00 becomes 2000, a leap year, so 29 February is valid.
        QTest::newRow("rok 00") << cz << "29.02.00" << S::Platne << QDate(2000, 2, 29);
        QTest::newRow("jednomistny den a mesic") << cz << "1.3.27" << S::Platne << QDate(2027, 3, 1);
        QTest::newRow("mezery okolo") << cz << " 14.12.2026 " << S::Platne << QDate(2026, 12, 14);
        // All parts were read but the day does not exist in that month, so the result is Nemozne
        // and datum stays invalid.
        QTest::newRow("31. unor") << cz << "31.02.2027" << S::Nemozne << QDate();
        QTest::newRow("29. unor mimo prestupny rok") << cz << "29.02.27" << S::Nemozne << QDate();
        QTest::newRow("den 0") << cz << "00.05.2026" << S::Nemozne << QDate();
        QTest::newRow("mesic 13") << cz << "15.13.2026" << S::Nemozne << QDate();
        // A missing or unreadable part, a short year or another separator gives Neuplne.
        QTest::newRow("chybi mesic") << cz << "14..2026" << S::Neuplne << QDate();
        QTest::newRow("trimistny rok") << cz << "14.12.202" << S::Neuplne << QDate();
        QTest::newRow("prazdny") << cz << "" << S::Neuplne << QDate();
        QTest::newRow("jiny oddelovac") << cz << "14/12/2026" << S::Neuplne << QDate();
        QTest::newRow("pismena") << cz << "14.xx.2026" << S::Neuplne << QDate();
        // A yyyy field also accepts two digits in ISO order.
        QTest::newRow("ISO, rok napred") << "yyyy-MM-dd" << "26-05-28" << S::Platne << QDate(2026, 5, 28);
        QTest::newRow("lomitka") << "dd/MM/yyyy" << "31/04/2026" << S::Nemozne << QDate();
        // Month abbreviations are read in the English locale that cteni passes, and 539 shows they
        // match in lower case too.
        QTest::newRow("nazev mesice") << "dd MMM yyyy" << "14 Dec 26" << S::Platne << QDate(2026, 12, 14);
        QTest::newRow("nazev mesice malymi") << "dd MMM yyyy" << "31 feb 2027" << S::Nemozne << QDate();
        QTest::newRow("neznamy mesic") << "dd MMM yyyy" << "14 Xyz 2026" << S::Neuplne << QDate();
        // A day-of-week part in the format makes the input Neuplne.
        QTest::newRow("den v tydnu") << "ddd dd.MM.yyyy" << "Po 14.12.2026" << S::Neuplne << QDate();
    }

    void cteni()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(TypovaneDatum::Stav, stav);
        QFETCH(QDate, datum);
        const TypovaneDatum vysledek = CtiTypovaneDatum(text, format, QLocale(QLocale::English));
        QCOMPARE(vysledek.stav, stav);
        QCOMPARE(vysledek.datum, datum);
    }

    void nejblizsi()
    {
        const QString cz = QStringLiteral("dd.MM.yyyy");
        const QLocale jazyk(QLocale::Czech);
        // The day is clamped to the month's last day: 31.02.2027 gives 28 February, and 30.02.28
        // gives 29 February 2028, a leap year.
        QCOMPARE(CtiTypovaneDatum(QStringLiteral("31.02.2027"), cz, jazyk).nejblizsi, QDate(2027, 2, 28));
        QCOMPARE(CtiTypovaneDatum(QStringLiteral("30.02.28"), cz, jazyk).nejblizsi, QDate(2028, 2, 29));
        QCOMPARE(CtiTypovaneDatum(QStringLiteral("31.04.2026"), cz, jazyk).nejblizsi, QDate(2026, 4, 30));
        // Month 13 or day 0 have no nearest date.
        QVERIFY(!CtiTypovaneDatum(QStringLiteral("15.13.2026"), cz, jazyk).nejblizsi.isValid());
        QVERIFY(!CtiTypovaneDatum(QStringLiteral("00.05.2026"), cz, jazyk).nejblizsi.isValid());
    }

    void ceskeNazvyMesicu()
    {
        const QLocale cesky(QLocale::Czech);
        // MMMM in the Czech locale reads the genitive month form "března".
        const TypovaneDatum d = CtiTypovaneDatum(QStringLiteral("1. března 2027"), QStringLiteral("d. MMMM yyyy"), cesky);
        QCOMPARE(d.stav, TypovaneDatum::Stav::Platne);
        QCOMPARE(d.datum, QDate(2027, 3, 1));
    }
};

QTEST_MAIN(TestCteniData)
#include "test_cteni_data.moc"
