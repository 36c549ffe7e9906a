// Nothing is cut off: the window's texts get the room their font needs, the
// drawn sizes being the least, under the default font and a larger one.
#include "app/PanelDolni.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/PomocnikDialogu.h"

#include "app/DatumDavky.h"
#include "PomocnikTabulky.h"
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// Pixels a header section needs for `text` in `pismo`, drawn as the style
// draws a header label: the text between two margins.
int PotrebaZahlavi(const QHeaderView *zahlavi, const QFont &pismo, const QString &text)
{
    const int okraj = zahlavi->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, zahlavi);
    return QFontMetrics(pismo).horizontalAdvance(text) + 2 * okraj;
}

QFont Tucne(QFont pismo)
{
    pismo.setBold(true);
    return pismo;
}
} // namespace

class TestRozmery : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;
    QFont m_puvodni;

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        FormatCisel::Nastav(u',', QChar(0x00A0));
        m_puvodni = QApplication::font();
    }

    void cleanup()
    {
        qApp->setStyleSheet(QString());
        QApplication::setFont(m_puvodni);
    }

    void bezOrezani_data()
    {
        QTest::addColumn<qreal>("body");
        QTest::newRow("vychozi pismo") << 0.0;
        QTest::newRow("DejaVu Sans 12 bodu") << 12.0;
        QTest::newRow("DejaVu Sans 16 bodu") << 16.0;
    }

    void bezOrezani()
    {
        QFETCH(qreal, body);
        if (body > 0) {
            QFont pismo(QStringLiteral("DejaVu Sans"));
            pismo.setPointSizeF(body);
            QApplication::setFont(pismo);
        }
        Thlavni okno(m_slozka.path());
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));

        // The date picker shows its whole text, before and after a pick.
        auto *datum = okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"));
        for (const QDate &d : {QDate::currentDate(), QDate(2027, 3, 1), QDate(2027, 12, 28)}) {
            datum->NastavDatum(d);
            auto *pole = datum->Pole();
            const int text = pole->fontMetrics().horizontalAdvance(pole->text());
            QVERIFY2(pole->contentsRect().width() >= text + 4,
                     qPrintable(QStringLiteral("%1: %2 px for %3 px").arg(pole->text()).arg(pole->width()).arg(text)));
            QVERIFY(datum->width() >= datum->sizeHint().width());
            QVERIFY(datum->width() >= 87);
        }

        // The tool buttons fit their captions; none overlaps the next one.
        int vpravo = 0;
        for (const char *nazev : {"Tl_Otevrit", "Tl_VlozitZeSchranky", "Tl_VyprazdnitTabulku", "DT_Datum",
                                  "Tl_ExportABO"}) {
            auto *w = okno.findChild<QWidget *>(QLatin1String(nazev));
            QVERIFY2(w->width() >= w->sizeHint().width(), nazev);
            QVERIFY2(w->height() >= w->sizeHint().height(), nazev);
            QVERIFY2(w->x() > vpravo, nazev);
            QVERIFY2(w->geometry().bottom() < w->parentWidget()->height(), nazev);
            vpravo = w->geometry().right();
        }
        // The strip holds them all; where the screen is narrower than they
        // need, it scrolls sideways rather than the window leaving the screen.
        QVERIFY(vpravo < okno.findChild<QWidget *>(QStringLiteral("PanelHorni"))->width());
        QVERIFY(okno.frameGeometry().width() <= okno.screen()->availableGeometry().width());
        auto *vyprazdnit = okno.findChild<QToolButton *>(QStringLiteral("Tl_VyprazdnitTabulku"));
        QVERIFY(vyprazdnit->width() >= vyprazdnit->fontMetrics().horizontalAdvance(vyprazdnit->text())
                                           + vyprazdnit->iconSize().width() + 12);

        // Every column title fits its column, the current column's bold
        // title too; the drawn widths stay the least, but for the message
        // column's: it takes what the others leave.
        QHeaderView *sloupce = okno.Grid1()->horizontalHeader();
        const QList<int> nakreslene{140, 50, 80, 80, 50, 80, 0};
        for (int s = 0; s < 7; ++s) {
            const QString titul = okno.Tabulka().headerData(s, Qt::Horizontal).toString();
            QVERIFY2(sloupce->sectionSize(s) >= PotrebaZahlavi(sloupce, Tucne(sloupce->font()), titul),
                     qPrintable(titul));
            QVERIFY2(sloupce->sectionSize(s) >= nakreslene[s], qPrintable(titul));
        }
    }

    // Spare width goes to the message column, and only to it.
    void zpravaBereMisto()
    {
        Thlavni okno(m_slozka.path());
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        QTableView *grid = okno.Grid1();
        QList<int> pred;
        for (int s = 0; s < 7; ++s)
            pred << grid->columnWidth(s);
        okno.resize(okno.width() + 300, okno.height());
        QTRY_VERIFY(grid->columnWidth(6) >= pred[6] + 250);
        for (int s = 0; s < 6; ++s)
            QCOMPARE(grid->columnWidth(s), pred[s]);
        okno.resize(okno.minimumSize());
        QTRY_COMPARE(grid->columnWidth(6), pred[6]);
    }

    // At its first size and the default font the grid never scrolls
    // sideways, whatever the number of rows that bring in the vertical scroll
    // bar, and every column but the message shows its longest value whole.
    void bezVodorovnehoPosuvniku_data()
    {
        QTest::addColumn<int>("radku");
        QTest::newRow("1") << 1;
        QTest::newRow("17") << 17;
        QTest::newRow("18") << 18;
        QTest::newRow("30") << 30;
        QTest::newRow("100 000") << 100000;
    }

    void bezVodorovnehoPosuvniku()
    {
        QFETCH(int, radku);
        Thlavni okno(m_slozka.path());
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        const TPolozka nejdelsi{QStringLiteral("123456-1234567890"), QStringLiteral("0800"),
                                QStringLiteral("9999999999,99"), QStringLiteral("1234567890"), QStringLiteral("0308"),
                                QStringLiteral("1234567890"), QString(140, u'M')};
        {
            TabulkaPlateb::Davka davka(okno.Tabulka());
            for (int i = 0; i < radku; ++i)
                PridejPolozku(okno.Tabulka(), nejdelsi);
        }
        okno.ObnovPocitadlo();
        okno.ObnovCastkuCelkem();
        QTableView *grid = okno.Grid1();
        if (radku >= 30)
            QTRY_VERIFY(grid->verticalScrollBar()->isVisible());
        QTRY_COMPARE(grid->horizontalScrollBar()->maximum(), 0);
        QStyleOptionViewItem volba;
        volba.initFrom(grid->viewport());
        volba.font = grid->font();
        volba.fontMetrics = grid->fontMetrics();
        volba.features = QStyleOptionViewItem::HasDisplay;
        for (int s = 0; s < 6; ++s) {
            const QModelIndex bunka = okno.Tabulka().index(radku - 1, s);
            QVERIFY2(grid->columnWidth(s) >= grid->itemDelegate()->sizeHint(volba, bunka).width(),
                     qPrintable(bunka.data().toString()));
        }
        QVERIFY(grid->columnWidth(6) >= grid->horizontalHeader()->sectionSizeHint(6));
    }

    // A font changed while the window is open widens the columns too.
    void pismoZmeneneZaBehu_data()
    {
        QTest::addColumn<bool>("stylem");
        QTest::newRow("pismo aplikace") << false;
        QTest::newRow("styl") << true;
    }

    void pismoZmeneneZaBehu()
    {
        QFETCH(bool, stylem);
        // As -stylesheet gives it: set before the window is built, it reaches
        // the grid when the window is first shown.
        if (stylem)
            qApp->setStyleSheet(QStringLiteral("* { font-family: \"DejaVu Sans\"; font-size: 20pt; }"));
        Thlavni okno(m_slozka.path());
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("123456-1234567890"), QStringLiteral("0800"),
                                              QStringLiteral("9999999999,99")});
        if (!stylem) {
            QFont pismo(QStringLiteral("DejaVu Sans"));
            pismo.setPointSizeF(20);
            QApplication::setFont(pismo);
        }
        QCoreApplication::processEvents();
        QTableView *grid = okno.Grid1();
        QStyleOptionViewItem volba;
        volba.initFrom(grid->viewport());
        volba.font = grid->font();
        volba.fontMetrics = grid->fontMetrics();
        volba.features = QStyleOptionViewItem::HasDisplay;
        QCOMPARE(grid->font().pointSizeF(), 20.0);
        for (int s = 0; s < 3; ++s) {
            const QModelIndex bunka = okno.Tabulka().index(0, s);
            QTRY_VERIFY2(grid->columnWidth(s) >= grid->itemDelegate()->sizeHint(volba, bunka).width(),
                         qPrintable(bunka.data().toString()));
        }
    }

    // At 100,000 rows every row number fits in bold, and the counter never
    // runs into the total.
    void velkaTabulka_data()
    {
        QTest::addColumn<int>("radku");
        QTest::newRow("0") << 0;
        QTest::newRow("9") << 9;
        QTest::newRow("10 000") << 10000;
        QTest::newRow("100 000") << 100000;
    }

    void velkaTabulka()
    {
        QFETCH(int, radku);
        Thlavni okno(m_slozka.path());
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        {
            TabulkaPlateb::Davka davka(okno.Tabulka());
            for (int i = 0; i < radku; ++i)
                okno.Tabulka().PridejRadek();
        }
        okno.ObnovPocitadlo();
        okno.ObnovCastkuCelkem();
        okno.findChild<PanelDolni *>()->NaKonec();
        QCoreApplication::processEvents();

        QHeaderView *cisla = okno.Grid1()->verticalHeader();
        const QString nejvetsi = QString::number(radku);
        QVERIFY2(cisla->width() >= PotrebaZahlavi(cisla, Tucne(cisla->font()), nejvetsi),
                 qPrintable(QString::number(cisla->width())));
        QVERIFY(cisla->width() >= 40);
        if (radku < 100)
            QCOMPARE(cisla->width(), 40);
        // The grid's cells begin right of the numbers.
        QVERIFY(okno.Grid1()->viewport()->x() >= cisla->x() + cisla->width());

        auto *pocitadlo = okno.findChild<QLabel *>(QStringLiteral("La_Pocitadlo"));
        auto *celkem = okno.findChild<QLabel *>(QStringLiteral("La_CastkaCelkem"));
        QCOMPARE(pocitadlo->text(), radku ? nejvetsi + QStringLiteral(" z ") + nejvetsi : QStringLiteral("0 z 0"));
        QVERIFY(pocitadlo->width() >= pocitadlo->fontMetrics().horizontalAdvance(pocitadlo->text()));
        QVERIFY2(pocitadlo->geometry().right() + 8 < celkem->x(),
                 qPrintable(QStringLiteral("%1 / %2").arg(pocitadlo->geometry().right()).arg(celkem->x())));
        QVERIFY(celkem->x() >= 272);
        QVERIFY(celkem->width() >= celkem->fontMetrics().horizontalAdvance(celkem->text()));
    }
};

QTEST_MAIN(TestRozmery)
#include "test_rozmery.moc"
