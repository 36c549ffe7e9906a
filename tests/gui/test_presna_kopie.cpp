// Ctrl+C then Ctrl+V in the grid gives back the very cells; text from
// elsewhere keeps the paste's rules.
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/PomocnikDialogu.h"
#include "import/PresneRadky.h"
#include "PomocnikTabulky.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Uklid keeps the third field (the amount, per the total check in celeRadky) and two others empty,
// and its seventh field has accents, so a lossy copy or paste would show.
const TPolozka Uklid{QStringLiteral("19-2000145399"), QStringLiteral("0800"), QString(), QStringLiteral("2026001"),
                     QString(), QString(), QStringLiteral("Úklid kanceláří")};
// Oprava is the only row with an amount. Copying both rows doubles it: 2 × 1500,50 = 3001,00, the
// total celeRadky expects.
const TPolozka Oprava{QStringLiteral("123"), QStringLiteral("0100"), QStringLiteral("1500,50"), QString(),
                      QStringLiteral("0308"), QString(), QStringLiteral("Oprava střechy – č. 5")};

// The key goes to whichever widget has focus, so the grid must be focused first. processEvents
// lets the copy or paste finish before the checks. A failed QVERIFY here returns only from this
// helper; the calling test records the failure and goes on.
void Klavesa(Qt::Key klavesa, Qt::KeyboardModifiers modifikatory = Qt::NoModifier)
{
    QWidget *cil = QApplication::focusWidget();
    QVERIFY(cil);
    QTest::keyClick(cil, klavesa, modifikatory);
    QCoreApplication::processEvents();
}

// radek counts from 1 and header sections from 0, hence radek - 1. Example: radek 2 clicks section
// 1 at its viewport position plus half its height. With ShiftModifier the click extends the
// selection from the previous click.
void KlikNaCislo(Thlavni &okno, int radek, Qt::KeyboardModifiers modifikatory = {})
{
    QHeaderView *cisla = okno.Grid1()->verticalHeader();
    QTest::mouseClick(cisla->viewport(), Qt::LeftButton, modifikatory,
                      {cisla->width() / 2, cisla->sectionViewportPosition(radek - 1) + cisla->sectionSize(radek - 1) / 2});
}
} // namespace

class TestPresnaKopie : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        // Comma as the decimal sign and a no-break space (U+00A0) between thousands, the form the
        // total label is compared against.
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    // Whole rows copied and pasted come back unchanged: accents, an empty
    // amount, an amount with a space.
    void celeRadky()
    {
        Thlavni okno(m_slozka.path());
        PridejPolozku(okno.Tabulka(), Uklid);
        PridejPolozku(okno.Tabulka(), Oprava);
        okno.ObnovPocitadlo();
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        okno.Grid1()->setFocus();
        // Clicking row 1's number and then Shift-clicking row 2's selects both whole rows. With
        // that selection, Ctrl+C puts the exact-rows format on the clipboard beside the text.
        KlikNaCislo(okno, 1);
        KlikNaCislo(okno, 2, Qt::ShiftModifier);
        Klavesa(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QLatin1String(FormatPresnychRadku)));
        // The plain text still lists the cells joined by tabs; an empty field shows as two tabs in
        // a row.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("19-2000145399\t0800\t\t2026001")));
        // The paste appends after the existing rows, so two rows become four. The copies are at 3
        // and 4, since Polozka counts from 1.
        Klavesa(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 4);
        QCOMPARE(okno.Tabulka().Polozka(3), Uklid);
        QCOMPARE(okno.Tabulka().Polozka(4), Oprava);
        QCOMPARE(okno.findChild<QLabel *>(QStringLiteral("La_CastkaCelkem"))->text(),
                 QStringLiteral("Částka celkem: 3\u00A0001,00"));
    }

    // A block of cells lands as its text would: the block's columns from
    // the first one on, each cell unchanged.
    void blokBunek()
    {
        Thlavni okno(m_slozka.path());
        PridejPolozku(okno.Tabulka(), Uklid);
        okno.ObnovPocitadlo();
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        okno.Grid1()->setFocus();
        // Current cell and selection cover columns 3 to 6 of the first row only: a block, not
        // whole rows.
        okno.Grid1()->setCurrentIndex(okno.Tabulka().index(0, 3));
        okno.Grid1()->selectionModel()->select(
            QItemSelection(okno.Tabulka().index(0, 3), okno.Tabulka().index(0, 6)), QItemSelectionModel::ClearAndSelect);
        Klavesa(Qt::Key_C, Qt::ControlModifier);
        // Four cells joined by tabs: the number, two empty cells, the accented text, then a
        // closing newline.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2026001\t\t\tÚklid kanceláří\n"));
        Klavesa(Qt::Key_V, Qt::ControlModifier);
        // The accents stay here, while the same text typed in from outside loses them in
        // textOdjinud.
        QCOMPARE(okno.Tabulka().Polozka(2),
                 (TPolozka{QStringLiteral("2026001"), {}, {}, QStringLiteral("Úklid kanceláří"), {}, {}, {}}));
    }

    // Text from another program: the paste's rules (accents go).
    void textOdjinud()
    {
        Thlavni okno(m_slozka.path());
        okno.show();
        // The clipboard holds text only, with no exact-rows format.
        QGuiApplication::clipboard()->setText(QStringLiteral("123\t0100\t5\t\t\t\tÚklid kanceláří\n"));
        okno.Akce_VlozitZeSchranky->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 1);
        // Bunka takes the column first and then the row, both counted from 1, as the other checks
        // in these tests show too.
        QCOMPARE(okno.Tabulka().Bunka(7, 1), QStringLiteral("Uklid kancelari"));
    }

    // A damaged or foreign block of the format is not trusted: the text
    // beside it is read by the paste's rules.
    void poskozenyFormat_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("prazdna") << QByteArray();
        QTest::newRow("smeti") << QByteArray("\x01\x02\x03\x04 nic", 9);
        // A valid two-row block cut five bytes short.
        QByteArray useknuta = PresneRadkyProSchranku({Uklid, Oprava});
        useknuta.chop(5);
        QTest::newRow("useknuta") << useknuta;
        // A valid block with one byte left over after it.
        QTest::newRow("navic") << PresneRadkyProSchranku({Uklid}) + QByteArray("x");
        QByteArray obri = PresneRadkyProSchranku({Uklid});
        obri.replace(4, 4, QByteArray("\xff\xff\xff\xff", 4)); // a row count of four billion
        QTest::newRow("obri pocet") << obri;
    }

    void poskozenyFormat()
    {
        QFETCH(QByteArray, data);
        // The reader alone must refuse each block before the window is involved.
        QVERIFY(!CtiPresneRadky(data));
        Thlavni okno(m_slozka.path());
        okno.show();
        // setMimeData hands the QMimeData to the clipboard, which takes ownership, so it is
        // created with new and never deleted here.
        auto *mime = new QMimeData;
        // With the block refused, this text is read by the paste's rules, so the accents are
        // dropped and "Uklid" lands in column 7.
        mime->setText(QStringLiteral("123\t0100\t5\t\t\t\tÚklid\n"));
        mime->setData(QLatin1String(FormatPresnychRadku), data);
        QGuiApplication::clipboard()->setMimeData(mime);
        okno.Akce_VlozitZeSchranky->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 1);
        QCOMPARE(okno.Tabulka().Bunka(7, 1), QStringLiteral("Uklid"));
    }

    void tamAZpet()
    {
        // The empty row checks that all-empty fields survive. The last row has a tab and a newline
        // inside its first field, which the text form would split into cells and rows.
        const std::vector<TPolozka> radky{Uklid, Oprava, TPolozka{}, TPolozka{QStringLiteral("a\tb\nc")}};
        const std::optional<std::vector<TPolozka>> zpet = CtiPresneRadky(PresneRadkyProSchranku(radky));
        QVERIFY(zpet);
        QVERIFY(*zpet == radky);
    }
};

QTEST_MAIN(TestPresnaKopie)
#include "test_presna_kopie.moc"
