// Nástroje → "Odeslané a uložené dávky": the journal's batches newest first,
// read-only, sortable, with the orders of the selected batch below.
#include "common/FormatCisel.h"
#include "journal/Denik.h"
#include "journal/DialogStrazeDavek.h"
#include "journal/OtiskDavky.h"
#include "journal/StrazDavek.h"
#include "journal/Tdenik.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Builds an ABO batch as bytes: fixed header and group lines, then `prikazu` item lines whose
// 15-digit amount fields are 100000, 100001, … and whose variable symbol is `vs`. For three orders
// the journal total comes out as 1 000,00 + 1 000,01 + 1 000,02 = 3 000,03. The group line's total
// is left at zero.
QByteArray Davka(int prikazu, int vs)
{
    QByteArray abo = "UHL1131226Pekarna Usvit       0000000000001001\r\n1 1501 001001 2010\r\n"
                     "2 000000-2900123456 000000000000000 131226\r\n";
    for (int i = 0; i < prikazu; ++i)
        abo += "000019-1803729684 " + QByteArray::number(100000 + i).rightJustified(15, '0') + ' '
               + QByteArray::number(vs).rightJustified(10, '0') + " 0008000000   \r\n";
    return abo + "3 +\r\n5 +\r\n";
}

// Display text of cell (r, s). An index outside the model gives an invalid variant and so an empty
// string.
QString Text(const QAbstractItemModel *m, int r, int s)
{
    return m->index(r, s).data().toString();
}
} // namespace

class TestDenikOkno : public QObject
{
    Q_OBJECT

private slots:
    // Comma decimals and space grouping; the expected texts such as "3 000,03" depend on this.
    void initTestCase() { FormatCisel::Nastav(u',', u' '); }

    void seznamAPrikazy()
    {
        QTemporaryDir slozka;
        Denik denik(slozka.filePath(QStringLiteral("denik.sqlite")));
        // A clock the test controls. Each record takes `ted` as its time, and the one-minute steps
        // give the three batches distinct times in order.
        qint64 ted = QDateTime(QDate(2026, 12, 10), QTime(10, 31)).toMSecsSinceEpoch();
        denik.NastavHodiny([&] { return ted; });
        // Oldest record: a saved batch with one order, VS 7, and a file path.
        QVERIFY(denik.ZapisUlozeni(OtiskZBajtu(Davka(1, 7)), QStringLiteral("/data/a.abo")));
        ted += 60'000;
        // A sent batch, started and then finished as accepted under the bank's batch number
        // 123456. `id` is dereferenced on the assumption that the start succeeded.
        const auto id = denik.ZacniOdeslani(OtiskZBajtu(Davka(3, 8)));
        QVERIFY(denik.DokonciOdeslani(*id, ZaznamDeniku::Stav::Prijato, QStringLiteral("123456"), 0));
        ted += 60'000;
        // Newest record: a batch saved with no path.
        QVERIFY(denik.ZapisUlozeni(OtiskZBajtu(Davka(2, 9)), QString()));

        Tdenik okno(nullptr, denik);
        okno.show();
        QCOMPARE(okno.windowTitle(), QStringLiteral("Odeslané a uložené dávky"));
        const QAbstractItemModel *davky = okno.Davky()->model();
        QCOMPARE(davky->rowCount(), 3);
        QCOMPARE(davky->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Datum a čas"));
        // Newest first.
        QCOMPARE(Text(davky, 0, 4), QStringLiteral("2"));
        // Row 1 is the sent batch: its way, its state, the bank's number and its total, 1 000,00 +
        // 1 000,01 + 1 000,02.
        QCOMPARE(Text(davky, 1, 1), QStringLiteral("Odesláno do banky"));
        QCOMPARE(Text(davky, 1, 2), QStringLiteral("přijata bankou"));
        QCOMPARE(Text(davky, 1, 3), QStringLiteral("123456"));
        QCOMPARE(Text(davky, 1, 5), QStringLiteral("3 000,03"));
        // Row 2, the oldest, is the one saved with a path.
        QCOMPARE(Text(davky, 2, 7), QStringLiteral("/data/a.abo"));
        QCOMPARE(okno.Davky()->editTriggers(), QAbstractItemView::NoEditTriggers);

        // The selected batch's orders below.
        okno.Davky()->selectRow(1);
        // After selecting row 1, the lower view lists that batch's three orders. It shows the
        // account with prefix and bank code, the third order's 1 000,02 and variable symbol 8.
        const QAbstractItemModel *prikazy = okno.Prikazy()->model();
        QCOMPARE(prikazy->rowCount(), 3);
        QCOMPARE(Text(prikazy, 0, 1), QStringLiteral("19-1803729684/0800"));
        QCOMPARE(Text(prikazy, 2, 2), QStringLiteral("1 000,02"));
        QCOMPARE(Text(prikazy, 0, 3), QStringLiteral("8"));

        // Sorting by a number sorts by its value.
        okno.Davky()->sortByColumn(5, Qt::AscendingOrder);
        // Ascending by total: the one-order batch (1 000,00) comes first and the three-order batch
        // last.
        QCOMPARE(Text(davky, 0, 4), QStringLiteral("1"));
        QCOMPARE(Text(davky, 2, 4), QStringLiteral("3"));
    }

    // Ten thousand batches open and list (speed is measured by hand).
    void desetTisicDavek()
    {
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("denik.sqlite"));
        Denik denik(cesta);
        QVERIFY(denik.Otevren());
        {
            // In one statement, not ten thousand commits.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plneni"));
            // A second, separately named connection to the same file, so the rows go in through
            // plain SQL and not through Denik.
            db.setDatabaseName(cesta);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // A recursive CTE yields i = 1…10000. Times are one second apart, way and state follow
            // the parity of i, the order count is i and the total is i × 100.
            QVERIFY2(q.exec(QStringLiteral(
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                         "INSERT INTO davky (cas, zpusob, stav, soubor, splatnost, prikazu, celkem, sha256) "
                         "SELECT 1797000000000 + i * 1000, i % 2, (i % 2) * 2, 'a.abo', '2026-12-13', i, i * 100, "
                         "randomblob(32) FROM n")),
                     qPrintable(q.lastError().text()));
            // Finishing the query and closing the database before removeDatabase leaves nothing in
            // use on the connection.
            q.finish();
            db.close();
        }
        // Called after the block, once the copy `db` has gone out of scope.
        QSqlDatabase::removeDatabase(QStringLiteral("plneni"));
        Tdenik okno(nullptr, denik);
        okno.show();
        const QAbstractItemModel *davky = okno.Davky()->model();
        QCOMPARE(davky->rowCount(), 10'000);
        // The largest i has the latest time, so it is listed first.
        QCOMPARE(Text(davky, 0, 4), QStringLiteral("10000")); // newest first
        // Sorting on the order-count column reverses the list, and i = 1 comes to the top.
        okno.Davky()->sortByColumn(4, Qt::AscendingOrder);
        QCOMPARE(Text(davky, 0, 4), QStringLiteral("1"));
    }

    // Fifty named orders at a large font: the list scrolls, the answers stay
    // on the screen, and going back is what Enter does.
    void strazSeVejdeNaObrazovku()
    {
        NalezStraze nalez;
        ZaznamDeniku davka;
        davka.cas = QDateTime(QDate(2026, 12, 10), QTime(10, 31));
        davka.zpusob = ZaznamDeniku::Zpusob::Odeslani;
        davka.stav = ZaznamDeniku::Stav::Prijato;
        davka.cisloDavky = QStringLiteral("123456");
        // Each named match gets its own row number, amount and variable symbol. All of them point
        // to the same sent batch.
        for (int i = 1; i <= NalezStraze::NejvicePojmenovanych; ++i) {
            NalezStraze::Shoda shoda;
            shoda.radek = i;
            shoda.prikaz.zakladUctu = 1803729684;
            shoda.prikaz.predcisli = 19;
            shoda.prikaz.kodBanky = 800;
            // Row 50 gets 125050, shown as 1 250,50 Kč, with VS 2024150, as the text check below
            // expects.
            shoda.prikaz.halere = 125000 + i;
            shoda.prikaz.variabilniSymbol = 2024100 + i;
            shoda.prikaz.citelny = 1;
            shoda.davka = davka;
            nalez.shody << shoda;
        }
        // The total exceeds the named matches; the difference is the "a ještě 10 dalších příkazů"
        // the text must report.
        nalez.shodCelkem = 60;
        nalez.stejneBajty << davka;

        QFont velky = QApplication::font();
        velky.setPointSize(20);
        // A 20-point application font makes the content tall. It is reset to the default at the
        // end of the test.
        QApplication::setFont(velky);
        DialogStrazeDavek dialog(nullptr, nalez, true, QStringLiteral("Odeslání do Fio banky"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The available geometry leaves out panels and taskbars, so the dialog must fit the area a
        // window can really use.
        const QRect plocha = dialog.screen()->availableGeometry();
        QVERIFY2(dialog.height() <= plocha.height() && dialog.width() <= plocha.width(),
                 qPrintable(QStringLiteral("%1×%2").arg(dialog.width()).arg(dialog.height())));
        for (const char *nazev : {"Pokracovat", "Zpet"}) {
            const QPushButton *b = dialog.findChild<QPushButton *>(QLatin1String(nazev));
            QVERIFY(b && b->isVisible());
            // Each button's rectangle, mapped into the dialog's coordinates, must lie wholly
            // inside the dialog.
            QVERIFY(dialog.rect().contains(b->geometry().translated(b->parentWidget()->mapTo(&dialog, QPoint()))));
        }
        QVERIFY(dialog.Text().contains(QStringLiteral("Řádek 50: 1 250,50 Kč na 19-1803729684/0800, VS 2024150 byl "
                                                      "už odeslán 10.12.2026 v 10:31 v dávce 123456")));
        QVERIFY(dialog.Text().contains(QStringLiteral("a ještě 10 dalších příkazů")));
        QVERIFY(dialog.Text().endsWith(QStringLiteral("Odeslat dávku přesto?")));
        // Enter presses the default button; the dialog ending Rejected shows that the default is
        // going back.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QApplication::setFont(QFont());
    }
};

QTEST_MAIN(TestDenikOkno)
#include "test_denik_okno.moc"
