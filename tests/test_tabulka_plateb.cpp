#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

class TestTabulkaPlateb : public QObject
{
    Q_OBJECT

private slots:
    void radkyABunky()
    {
        TabulkaPlateb tabulka;
        QAbstractItemModelTester tester(&tabulka, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(tabulka.PocetZaznamu(), 0);
        QCOMPARE(tabulka.PridejRadek(), 1);
        QCOMPARE(tabulka.PridejRadek(), 2);
        QCOMPARE(tabulka.Bunka(3, 2), QString());

        tabulka.NastavBunku(7, 2, u"Zpráva \xFF s 😀");
        tabulka.NastavBunku(1, 2, u"123");
        tabulka.NastavBunku(7, 2, u"kratší");
        QCOMPARE(tabulka.Bunka(1, 2), QStringLiteral("123"));
        QCOMPARE(tabulka.Bunka(7, 2), QStringLiteral("kratší"));
        QCOMPARE(tabulka.Bunka(2, 2), QString());
        QCOMPARE(tabulka.data(tabulka.index(1, 0)).toString(), QStringLiteral("123"));
        QCOMPARE(tabulka.headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
        QCOMPARE(tabulka.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Částka"));

        // Reading outside is empty; writing outside fails like an eighth field.
        QCOMPARE(tabulka.Bunka(8, 1), QString());
        QCOMPARE(tabulka.Bunka(1, 3), QString());
        QVERIFY_THROWS_EXCEPTION(VelmoraChyba, tabulka.NastavBunku(8, 1, u"x"));
        QVERIFY_THROWS_EXCEPTION(VelmoraChyba, tabulka.NastavBunku(1, 3, u"x"));

        tabulka.ZrusRadky();
        QCOMPARE(tabulka.PocetZaznamu(), 0);
    }

    void editaceVTabulce()
    {
        TabulkaPlateb tabulka;
        tabulka.PridejRadek();
        QSignalSpy zmeny(&tabulka, &QAbstractItemModel::dataChanged);
        QVERIFY(tabulka.setData(tabulka.index(0, 2), QStringLiteral("12,50")));
        QCOMPARE(zmeny.count(), 1);
        QCOMPARE(tabulka.Bunka(3, 1), QStringLiteral("12,50"));
        QVERIFY(tabulka.flags(tabulka.index(0, 6)) & Qt::ItemIsEditable);
    }

    void davkaPrichaziNajednou()
    {
        TabulkaPlateb tabulka;
        QAbstractItemModelTester tester(&tabulka, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy vlozeni(&tabulka, &QAbstractItemModel::rowsInserted);
        {
            TabulkaPlateb::Davka davka(tabulka);
            for (int i = 1; i <= 1000; ++i) {
                const int r = tabulka.PridejRadek();
                QCOMPARE(r, i);
                tabulka.NastavBunku(1, r, QString::number(i));
            }
            QCOMPARE(tabulka.rowCount(), 0); // views see nothing yet
            QCOMPARE(tabulka.Bunka(1, 500), QStringLiteral("500"));
        }
        QCOMPARE(vlozeni.count(), 1);
        QCOMPARE(tabulka.rowCount(), 1000);
        QCOMPARE(tabulka.Bunka(1, 1000), QStringLiteral("1000"));
    }

    // Rows made ahead (by a reader, on another thread) come in one insert,
    // after the rows already there and after those of a running batch.
    void hotoveRadky()
    {
        TabulkaPlateb tabulka;
        QAbstractItemModelTester tester(&tabulka, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy vlozeni(&tabulka, &QAbstractItemModel::rowsInserted);
        auto radky = [](std::initializer_list<const char16_t *> ucty) {
            std::vector<QByteArray> hotove;
            for (const char16_t *ucet : ucty)
                hotove.push_back(TabulkaPlateb::SlozRadek({ucet, u"0800", u"1,50", {}, {}, {}, u"Nájem 😀"}));
            return hotove;
        };

        tabulka.PridejRadky(radky({u"1", u"2"}));
        QCOMPARE(vlozeni.count(), 1);
        tabulka.PridejRadky(radky({u"3"}));
        {
            TabulkaPlateb::Davka davka(tabulka);
            tabulka.PridejRadek();
            tabulka.PridejRadky(radky({u"5", u"6"}));
        }
        tabulka.PridejRadky({});
        QCOMPARE(vlozeni.count(), 3);
        QCOMPARE(tabulka.rowCount(), 6);
        QStringList ucty;
        for (int r = 1; r <= tabulka.PocetZaznamu(); ++r)
            ucty << tabulka.Bunka(1, r);
        QCOMPARE(ucty, QStringList({"1", "2", "3", "", "5", "6"}));
        QCOMPARE(tabulka.Bunka(7, 6), QStringLiteral("Nájem 😀"));
        QCOMPARE(tabulka.Bunka(3, 5), QStringLiteral("1,50"));
    }

    void davkaPriChybeNechaPrecteneRadky()
    {
        TabulkaPlateb tabulka;
        tabulka.PridejRadek();
        try {
            TabulkaPlateb::Davka davka(tabulka);
            const int r = tabulka.PridejRadek();
            for (int s = 1; s <= 8; ++s)
                tabulka.NastavBunku(s, r, QString::number(s));
            QFAIL("an eighth field must fail");
        } catch (const VelmoraChyba &) {
        }
        QCOMPARE(tabulka.rowCount(), 2);
        QCOMPARE(tabulka.Bunka(7, 2), QStringLiteral("7"));
    }

    void polozkaASoucet()
    {
        FormatCisel::Nastav(u',', u' ');
        TabulkaPlateb tabulka;
        TPolozka p{QStringLiteral("19-123457"), QStringLiteral("0100"), QStringLiteral("1 500,00 Kč"),
                   QStringLiteral("1"), QString(), QString(), QStringLiteral("Zpráva")};
        tabulka.PridejPolozku(p);
        tabulka.PridejPolozku(TPolozka{});
        p.Castka = QStringLiteral("abc");
        tabulka.PridejPolozku(p);
        p.Castka = QStringLiteral("-0,50");
        tabulka.PridejPolozku(p);
        QCOMPARE(tabulka.Polozka(1).Castka, QStringLiteral("1 500,00 Kč"));
        QCOMPARE(tabulka.Polozka(1).Zprava, QStringLiteral("Zpráva"));
        QCOMPARE(tabulka.Polozka(2), TPolozka{});
        QCOMPARE(tabulka.SoucetCastek(), 1499.5);
    }


    void odebraniRadku_data()
    {
        QTest::addColumn<int>("radku");
        QTest::addColumn<QList<int>>("odebrat");
        QTest::addColumn<QString>("zbyva");
        QTest::addColumn<int>("odebrano");
        QTest::addColumn<int>("kroku"); // rowsRemoved signals; 0 means one reset

        QTest::newRow("prvni") << 5 << QList<int>{1} << "2345" << 1 << 1;
        QTest::newRow("prostredni") << 5 << QList<int>{3} << "1245" << 1 << 1;
        QTest::newRow("posledni") << 5 << QList<int>{5} << "1234" << 1 << 1;
        QTest::newRow("souvisly usek jednim krokem") << 5 << QList<int>{4, 2, 3} << "15" << 3 << 1;
        QTest::newRow("dva useky") << 6 << QList<int>{1, 2, 5} << "346" << 3 << 2;
        QTest::newRow("opakovane a mimo") << 3 << QList<int>{0, 2, 2, 4, -1} << "13" << 1 << 1;
        QTest::newRow("vsechny") << 4 << QList<int>{1, 2, 3, 4} << "" << 4 << 1;
        QTest::newRow("nic") << 2 << QList<int>{} << "12" << 0 << 0;
        QList<int> licha;
        for (int r = 1; r <= 200; r += 2)
            licha << r;
        QString suda;
        for (int r = 2; r <= 9; r += 2)
            suda += QString::number(r);
        QTest::newRow("licha na male tabulce") << 9 << licha << suda << 5 << 5;
        QTest::newRow("mnoho useku jako reset") << 300 << licha << "" << 100 << 0;
    }

    void odebraniRadku()
    {
        QFETCH(int, radku);
        QFETCH(QList<int>, odebrat);
        QFETCH(QString, zbyva);
        QFETCH(int, odebrano);
        QFETCH(int, kroku);

        TabulkaPlateb tabulka;
        QAbstractItemModelTester tester(&tabulka, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int r = 1; r <= radku; ++r)
            tabulka.PridejPolozku(TPolozka{QString::number(r), {}, QStringLiteral("%1,00").arg(r)});
        QSignalSpy odebrane(&tabulka, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resety(&tabulka, &QAbstractItemModel::modelReset);

        QCOMPARE(tabulka.OdeberRadky(std::vector<int>(odebrat.begin(), odebrat.end())), odebrano);
        QCOMPARE(tabulka.PocetZaznamu(), radku - odebrano);
        if (radku < 10) {
            QString ucty;
            for (int r = 1; r <= tabulka.PocetZaznamu(); ++r)
                ucty += tabulka.Bunka(1, r);
            QCOMPARE(ucty, zbyva);
        } else {
            // The even rows stay, in order, with their own fields.
            for (int r = 1; r <= tabulka.PocetZaznamu(); ++r) {
                const int puvodni = r <= 100 ? 2 * r : r + 100;
                QCOMPARE(tabulka.Bunka(1, r), QString::number(puvodni));
                QCOMPARE(tabulka.Bunka(3, r), QStringLiteral("%1,00").arg(puvodni));
            }
        }
        QCOMPARE(odebrane.count(), kroku);
        QCOMPARE(resety.count(), kroku == 0 && odebrano > 0 ? 1 : 0);
        // The total covers exactly the rows that stayed.
        double zbyle = 0;
        for (int r = 1; r <= tabulka.PocetZaznamu(); ++r)
            zbyle += tabulka.Bunka(1, r).toInt();
        QCOMPARE(tabulka.SoucetCastek(), zbyle);
    }
};

QTEST_GUILESS_MAIN(TestTabulkaPlateb)
#include "test_tabulka_plateb.moc"
