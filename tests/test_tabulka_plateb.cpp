#include "table/TabulkaPlateb.h"
#include "abo/VytvorABO.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "settings/TINI.h"
#include "PomocnikTabulky.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
// The group total that the composer writes for this table, in hellers; no
// value when it refuses the table's amounts.
std::optional<qint64> CelkemVSouboru(const TabulkaPlateb &tabulka)
{
    QStringList radky;
    try {
        VytvorABO(QDate(2026, 12, 13), TINI{}, tabulka, [&](const QString &radek) { radky << radek; });
    } catch (const VelmoraChyba &) {
        return std::nullopt;
    }
    QString pole = radky.at(2).mid(20, 15);
    while (pole.size() > 1 && pole.front() == u'0')
        pole.remove(0, 1);
    bool ok = false;
    const qint64 halere = pole.toLongLong(&ok);
    return ok ? std::optional<qint64>(halere) : std::nullopt;
}

// The running total must equal both the file's group total and a sum made
// afresh over a copy of the table.
void OverCelkem(const TabulkaPlateb &tabulka, std::optional<qint64> ocekavano)
{
    QCOMPARE(tabulka.CelkemHalere(), ocekavano);
    QCOMPARE(CelkemVSouboru(tabulka), ocekavano);
    TabulkaPlateb kopie;
    {
        TabulkaPlateb::Davka davka(kopie);
        for (int r = 1; r <= tabulka.PocetZaznamu(); ++r)
            PridejPolozku(kopie, tabulka.Polozka(r));
    }
    QCOMPARE(kopie.CelkemHalere(), ocekavano);
}

void Pis(TabulkaPlateb &tabulka, int radek, const QString &castka)
{
    QVERIFY(tabulka.setData(tabulka.index(radek - 1, 2), castka));
}
} // namespace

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

    // A cell gives back exactly what was stored: a U+FEFF at the start of a
    // value is a character, not a byte-order mark to drop.
    void bunkaVraciUlozeneZnaky_data()
    {
        QTest::addColumn<QString>("text");
        // Built from characters: QString's UTF-8 and UTF-16 readers drop a
        // leading U+FEFF themselves.
        const QChar bom(0xFEFF);
        QTest::newRow("BOM na zacatku") << bom + QStringLiteral("abc");
        QTest::newRow("dva BOM") << QString(2, bom);
        QTest::newRow("jen BOM") << QString(bom);
        QTest::newRow("BOM uprostred") << u'a' + QString(bom) + u'b';
        QTest::newRow("nula a znak mimo BMP") << QString(QChar(0)) + QStringLiteral("x😀");
    }

    void bunkaVraciUlozeneZnaky()
    {
        QFETCH(QString, text);
        TabulkaPlateb tabulka;
        tabulka.PridejRadek({text, {}, {}, {}, {}, {}, text});
        const QByteArray utf8 = text.toUtf8();
        std::array<QByteArrayView, TabulkaPlateb::PocetSloupcu> pole{};
        pole[1] = utf8;
        tabulka.PridejRadky({TabulkaPlateb::SlozRadekUtf8(pole)});
        tabulka.NastavBunku(3, 2, text);
        QCOMPARE(tabulka.Bunka(1, 1), text);
        QCOMPARE(tabulka.Bunka(7, 1), text);
        QCOMPARE(tabulka.Polozka(1).CisloUctu, text);
        QCOMPARE(tabulka.Polozka(1).Zprava, text);
        QCOMPARE(tabulka.data(tabulka.index(0, 0)).toString(), text);
        QCOMPARE(tabulka.Bunka(2, 2), text);
        QCOMPARE(tabulka.Polozka(2).Castka, text);
        QCOMPARE(tabulka.Polozka(2).SmerovyKod, text);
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

    // Rows made ahead (by a reader) come in one insert, after the rows
    // already there and after those of a running batch.
    void hotoveRadky()
    {
        TabulkaPlateb tabulka;
        QAbstractItemModelTester tester(&tabulka, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy vlozeni(&tabulka, &QAbstractItemModel::rowsInserted);
        auto radky = [](std::initializer_list<const char *> ucty) {
            std::vector<QByteArray> hotove;
            for (const char *ucet : ucty)
                hotove.push_back(TabulkaPlateb::SlozRadekUtf8({ucet, "0800", "1,50", "", "", "", "Nájem 😀"}));
            return hotove;
        };

        tabulka.PridejRadky(radky({"1", "2"}));
        QCOMPARE(vlozeni.count(), 1);
        tabulka.PridejRadky(radky({"3"}));
        {
            TabulkaPlateb::Davka davka(tabulka);
            tabulka.PridejRadek();
            tabulka.PridejRadky(radky({"5", "6"}));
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
        PridejPolozku(tabulka, p);
        PridejPolozku(tabulka, TPolozka{});
        p.Castka = QStringLiteral("abc");
        PridejPolozku(tabulka, p);
        p.Castka = QStringLiteral("-0,50");
        PridejPolozku(tabulka, p);
        QCOMPARE(tabulka.Polozka(1).Castka, QStringLiteral("1 500,00 Kč"));
        QCOMPARE(tabulka.Polozka(1).Zprava, QStringLiteral("Zpráva"));
        QCOMPARE(tabulka.Polozka(2), TPolozka{});
        QCOMPARE(tabulka.CelkemHalere(), std::optional<qint64>(149950));
    }

    // Every kind of change keeps the running total equal to the group total
    // of the file, under either decimal separator.
    void celkemPoKazdeZmene_data()
    {
        QTest::addColumn<QChar>("oddelovac");
        QTest::newRow("carka") << QChar(u',');
        QTest::newRow("tecka") << QChar(u'.');
    }

    void celkemPoKazdeZmene()
    {
        QFETCH(QChar, oddelovac);
        FormatCisel::Nastav(oddelovac, u' ');
        TabulkaPlateb tabulka;
        OverCelkem(tabulka, 0);

        // A load: many rows at once, read from their bytes.
        {
            std::vector<QByteArray> radky;
            // (10,1250: three decimals alone, 10,125, would be ambiguous.)
            for (const char *castka : {"1500,00", "250.50", "", "abc", "-12,5", "10,1250", "1 234,50", "1 000"})
                radky.push_back(TabulkaPlateb::SlozRadekUtf8({"1", "0100", castka, "", "", "", ""}));
            tabulka.PridejRadky(std::move(radky));
        }
        // 1500 + 250,50 + 0 + 0 - 12,50 + 10,13 + 1234,50 + 1000
        OverCelkem(tabulka, 398263);

        // Typing into an amount cell, keystroke by keystroke, then Esc. A text
        // that is no amount (7.), or an ambiguous one (7,555: 7555 or 7,56?),
        // adds nothing: the export refuses it.
        const QString puvodni = tabulka.Bunka(3, 2);
        qint64 ocekavano = 398263 - 25050;
        for (const auto &[text, halere] : std::vector<std::pair<QString, qint64>>{
                 {"", 0}, {"7", 700}, {"7.", 0}, {"7.5", 750}, {"7.55", 755}, {"7,555", 0}, {"-7,555", 0},
                 {"7,5555", 756}, {"-7,5555", -756}, {"1.500", 0}, {"1.500,00", 150000}, {"1500+300", 0}}) {
            Pis(tabulka, 2, text);
            OverCelkem(tabulka, ocekavano + halere);
        }
        Pis(tabulka, 2, puvodni);
        OverCelkem(tabulka, 398263);

        // Other columns leave the total alone; a cell of 10^13 crowns makes
        // it one the file cannot hold, until that cell is mended.
        tabulka.NastavBunku(7, 1, u"1000,00");
        OverCelkem(tabulka, 398263);
        Pis(tabulka, 4, QStringLiteral("10000000000000"));
        OverCelkem(tabulka, std::nullopt);
        Pis(tabulka, 4, QStringLiteral("1"));
        OverCelkem(tabulka, 398363);

        // A paste: rows appended to those already there.
        {
            TabulkaPlateb::Davka davka(tabulka);
            PridejPolozku(tabulka, TPolozka{"2", "0300", "0,005"});
            const int r = tabulka.PridejRadek();
            tabulka.NastavBunku(3, r, u"99.99");
            tabulka.NastavBunku(3, 1, u"1500,01"); // an edit while rows are collected
        }
        OverCelkem(tabulka, 398363 + 1 + 9999 + 1);
        // One row appended alone.
        PridejPolozku(tabulka, TPolozka{"3", "0800", "5"});
        OverCelkem(tabulka, 398363 + 1 + 9999 + 1 + 500);

        // Emptying.
        tabulka.ZrusRadky();
        OverCelkem(tabulka, 0);
        tabulka.PridejRadky({TabulkaPlateb::SlozRadekUtf8({"1", "2", "3", "", "", "", ""})});
        OverCelkem(tabulka, 300);
    }

    // The total the file cannot hold: each amount fits, their sum does not.
    void celkemMimoRozsahSouboru()
    {
        FormatCisel::Nastav(u',', u' ');
        TabulkaPlateb tabulka;
        PridejPolozku(tabulka, TPolozka{"1", "0100", "9999999999999,99"});
        OverCelkem(tabulka, 999999999999999);
        PridejPolozku(tabulka, TPolozka{"1", "0100", "0,01"});
        OverCelkem(tabulka, std::nullopt);
        Pis(tabulka, 2, QStringLiteral("0"));
        OverCelkem(tabulka, 999999999999999);

        // Far more of the largest amounts than a 64-bit sum of hellers holds,
        // then taken back one by one through the cells.
        TabulkaPlateb velka;
        velka.PridejRadky(std::vector<QByteArray>(
            20000, TabulkaPlateb::SlozRadekUtf8({"1", "0100", "9999999999999,99", "", "", "", ""})));
        QCOMPARE(velka.CelkemHalere(), std::nullopt);
        for (int r = 1; r < 20000; ++r)
            velka.NastavBunku(3, r, u"");
        QCOMPARE(velka.CelkemHalere(), std::optional<qint64>(999999999999999));
        velka.NastavBunku(3, 20000, u"-9999999999999,99");
        QCOMPARE(velka.CelkemHalere(), std::optional<qint64>(-999999999999999));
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
            PridejPolozku(tabulka, TPolozka{QString::number(r), {}, QStringLiteral("%1,00").arg(r)});
        QSignalSpy odebrane(&tabulka, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resety(&tabulka, &QAbstractItemModel::modelReset);

        QVERIFY(tabulka.CelkemHalere()); // kept from here on by the removal itself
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
        qint64 zbyle = 0;
        for (int r = 1; r <= tabulka.PocetZaznamu(); ++r)
            zbyle += tabulka.Bunka(1, r).toInt() * 100;
        QCOMPARE(tabulka.CelkemHalere(), std::optional<qint64>(zbyle));
    }
};

QTEST_GUILESS_MAIN(TestTabulkaPlateb)
#include "test_tabulka_plateb.moc"
