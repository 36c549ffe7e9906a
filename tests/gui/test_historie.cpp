// Undo and redo of every change of the table: typing into a cell, emptying
// cells, removing rows, a paste, emptying the table, opening a file (also one
// that fails part-way). After every step the counter and the total equal a
// fresh count, and the menu names the step.
#include "app/HistorieTabulky.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "gui/PomocnikDialogu.h"
#include "gui/PomocnikMrizky.h"
#include "PomocnikImportu.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

// Copies the table as one UTF-8 line per row, rows counted from 1 up to PocetZaznamu. Two states
// can then be compared with ==, and an empty table gives an empty vector.
std::vector<QByteArray> Snimek(const TabulkaPlateb &tabulka)
{
    std::vector<QByteArray> radky;
    for (int r = 1; r <= tabulka.PocetZaznamu(); ++r)
        radky.push_back(tabulka.RadekUtf8(r).toByteArray());
    return radky;
}

// Counter and total as shown, against a table built afresh from the rows.
void OverPopisky(const Thlavni &okno)
{
    // Tabulka() is reached through a non-const reference here, but the table is only read.
    const TabulkaPlateb &tabulka = const_cast<Thlavni &>(okno).Tabulka();
    // The fresh table sees only the rows, so its total is the reference figure. A total in the
    // live table that drifted during undo or redo would fail the comparison below.
    TabulkaPlateb znovu;
    znovu.PridejRadky(Snimek(tabulka));
    const std::optional<qint64> celkem = znovu.CelkemHalere();
    QCOMPARE(tabulka.CelkemHalere(), celkem);
    // Both sides could hold an empty optional and still compare equal, so this check also demands
    // that every state the tests reach has a total, the empty table included.
    QVERIFY(celkem);
    QCOMPARE(okno.findChild<QLabel *>(QStringLiteral("La_CastkaCelkem"))->text(),
             QStringLiteral("Částka celkem: ") + FormatCisel::FormatujHalere(*celkem, true));
    const QString pocitadlo = okno.findChild<QLabel *>(QStringLiteral("La_Pocitadlo"))->text();
    // Only the " z N" end is checked, because the number before it follows the current row.
    QVERIFY2(pocitadlo.endsWith(QStringLiteral(" z ") + QString::number(tabulka.PocetZaznamu())), qPrintable(pocitadlo));
    // The view's row count must follow every insert and removal the history sends through the
    // model.
    QCOMPARE(okno.Grid1()->verticalHeader()->count(), tabulka.PocetZaznamu());
}

// Strips the '&' mnemonic markers so that action texts compare with plain names; "Zp&ět" becomes
// "Zpět".
QString Bez(const QString &text)
{
    return QString(text).remove(u'&');
}

// Goes through the real clipboard and the paste action, so the paste is recorded as one history
// step exactly as it would be from the menu.
void Vloz(Thlavni &okno, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    okno.Akce_VlozitZeSchranky->trigger();
}

} // namespace

class TestHistorie : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;

private slots:
    // Runs once, before the first test.
    void initTestCase()
    {
        // With native dialogs off, the file dialog is a Qt widget that PriDalsimDialogu and
        // ZadejSoubor can find and fill in.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // Decimal comma and space grouping, so pasted amounts such as "200,50" read as numbers.
        FormatCisel::Nastav(u',', u' ');
    }

    // One of each change, then all undone and redone: the table, counter,
    // total and the menu's names follow every step exactly.
    void kazdyDruhZmeny()
    {
        Thlavni okno(m_slozka.path());
        // The tester checks the model's signals for consistency for as long as the window lives,
        // through every undo and redo below.
        QAbstractItemModelTester tester(&okno.Tabulka());
        okno.show();
        QVERIFY(!okno.Akce_Zpet->isEnabled());
        QCOMPARE(Bez(okno.Akce_Zpet->text()), QStringLiteral("Zpět"));

        // stavy[k] is the table after k steps and nazvy[k-1] is the name of step k; the first
        // entry is the empty table before any change.
        std::vector<std::vector<QByteArray>> stavy{Snimek(okno.Tabulka())};
        QStringList nazvy;
        // Each step records the new state, checks that the undo item names the step, and checks
        // the labels against a fresh count.
        const auto krok = [&](const QString &nazev) {
            stavy.push_back(Snimek(okno.Tabulka()));
            nazvy << nazev;
            QCOMPARE(Bez(okno.Akce_Zpet->text()), QStringLiteral("Zpět: ") + nazev);
            OverPopisky(okno);
        };

        // Four rows of three tab-separated fields. Their amounts are read with the decimal comma
        // set in initTestCase.
        Vloz(okno, QStringLiteral("111\t0100\t100\n222\t0300\t200,50\n333\t0600\t300\n444\t0800\t400\n"));
        krok(QStringLiteral("Vložení ze schránky"));

        // Opens the amount editor on row 2; the edited cell is read back as Bunka(3, 2), so Bunka
        // takes a column and then a row, both counted from 1.
        QLineEdit *editor = OtevriEditorCastky(okno, 2);
        QVERIFY(editor);
        // Selecting all makes the typed text replace the cell rather than extend it.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("1234,5"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the editor close after Return before the cell and the stack are read.
        QCoreApplication::processEvents();
        QCOMPARE(okno.Tabulka().Bunka(3, 2), QStringLiteral("1234,5"));
        krok(QStringLiteral("Úprava buňky"));
        // Two entries, the paste and the edit. Each keystroke reaches the model (see test_hlavni),
        // yet the whole edit is one undo step.
        QCOMPARE(okno.Historie()->Zasobnik()->count(), 2); // six keystrokes, one step

        // Model rows 0 to 2 and columns 1 to 2, which in Bunka terms are rows 1 to 3 and columns 2
        // to 3, so Bunka(3, 1) becomes empty.
        okno.Grid1()->selectionModel()->select(
            QItemSelection(okno.Tabulka().index(0, 1), okno.Tabulka().index(2, 2)), QItemSelectionModel::ClearAndSelect);
        okno.Akce_VymazatBunky->trigger();
        QCOMPARE(okno.Tabulka().Bunka(3, 1), QString());
        krok(QStringLiteral("Vymazání obsahu buněk"));

        okno.Grid1()->selectionModel()->clearSelection();
        // Rows 1 and 3 of the model are selected together, so two of the four rows are removed and
        // two stay.
        okno.Grid1()->selectRow(1);
        okno.Grid1()->selectionModel()->select(okno.Tabulka().index(3, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        okno.Akce_SmazatRadky->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 2);
        krok(QStringLiteral("Smazání řádků"));

        okno.Akce_VyprazdnitTabulku->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 0);
        krok(QStringLiteral("Vyprázdnění tabulky"));

        // Three rows written to the shared temporary folder. The next dialog is answered with this
        // file and the CSV filter, and the open runs through Akce_OtevritExecute directly.
        const QString soubor = ZapisDo(m_slozka, QStringLiteral("tri.csv"), "9\t0100\t1,25\n8\t0100\t2\n7\t0100\t3\n");
        PriDalsimDialogu([&](QWidget *w) { ZadejSoubor(w, soubor, QStringLiteral("Dokument CSV (*.csv)")); });
        okno.Akce_OtevritExecute();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 3);
        krok(QStringLiteral("Otevření souboru tri.csv"));
        // Opening a file also counts as saving, so the table has no unsaved changes right after
        // it.
        QVERIFY(!okno.NeulozeneZmeny()); // the table is the file

        // Undoes from the last step back to the first. Before each undo the menu names the step
        // about to be undone, and afterwards Znovu names that same step.
        for (qsizetype i = nazvy.size(); i > 0; --i) {
            QCOMPARE(Bez(okno.Akce_Zpet->text()), QStringLiteral("Zpět: ") + nazvy[i - 1]);
            okno.Akce_Zpet->trigger();
            QVERIFY(Snimek(okno.Tabulka()) == stavy[std::size_t(i - 1)]);
            QCOMPARE(Bez(okno.Akce_Znovu->text()), QStringLiteral("Znovu: ") + nazvy[i - 1]);
            OverPopisky(okno);
        }
        // With every step undone there is nothing left to undo, and the action says so by being
        // disabled.
        QVERIFY(!okno.Akce_Zpet->isEnabled());
        // Redo runs forward, so after i+1 redos the table must equal stavy[i+1].
        for (qsizetype i = 0; i < nazvy.size(); ++i) {
            okno.Akce_Znovu->trigger();
            QVERIFY(Snimek(okno.Tabulka()) == stavy[std::size_t(i + 1)]);
            OverPopisky(okno);
        }
        QVERIFY(!okno.Akce_Znovu->isEnabled());
        // The saved mark belongs to the open step, so after a full redo the table again counts as
        // saved.
        QVERIFY(!okno.NeulozeneZmeny()); // back at the loaded file
    }

    // A file that fails part-way leaves its first rows; one undo brings the
    // table before it back whole, one redo the rows read.
    void nepovedeneNacteni()
    {
        // Starts from two pasted rows, so that undo has a known table to restore.
        Thlavni okno(m_slozka.path());
        okno.show();
        Vloz(okno, QStringLiteral("111\t0100\t100\n222\t0300\t200\n"));
        const std::vector<QByteArray> pred = Snimek(okno.Tabulka());
        const QString soubor =
            ZapisDo(m_slozka, QStringLiteral("vadny.csv"), "9\t0100\t1,25\n8\t0100\t2\t\t\t\t\t\tosmé\n7\t0100\t3\n");
        PriDalsimDialogu([&](QWidget *w) { ZadejSoubor(w, soubor, QStringLiteral("Dokument CSV (*.csv)")); });
        // The catcher is set up before the trigger so that the error message box shown during the
        // load is caught; QTRY_VERIFY then waits until it has appeared.
        const auto chyba = ZachytZpravu(nullptr);
        okno.Akce_Otevrit->trigger();
        QTRY_VERIFY(chyba->zobrazena);
        // After the failed load the table holds two rows.
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 2);
        const std::vector<QByteArray> castecne = Snimek(okno.Tabulka());
        OverPopisky(okno);
        // A load that stopped part-way is an unsaved change, unlike the successful open in
        // kazdyDruhZmeny.
        QVERIFY(okno.NeulozeneZmeny());

        // The whole failed load is undone by one step, and the pasted rows come back.
        okno.Akce_Zpet->trigger();
        QVERIFY(Snimek(okno.Tabulka()) == pred);
        OverPopisky(okno);
        okno.Akce_Znovu->trigger();
        QVERIFY(Snimek(okno.Tabulka()) == castecne);
        OverPopisky(okno);
    }

    void vlozeni10000Radku()
    {
        Thlavni okno(m_slozka.path());
        okno.show();
        // A first one-row paste gives undo a non-empty state to return to.
        Vloz(okno, QStringLiteral("1\t0100\t0,01\n"));
        QString text;
        for (int r = 0; r < 10000; ++r)
            text += QStringLiteral("%1\t0800\t%2,%3\tVS%1\n").arg(r).arg(r * 7).arg(r % 100, 2, 10, QChar(u'0'));
        Vloz(okno, text);
        // The one earlier row plus 10000 new ones.
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 10001);
        const std::vector<QByteArray> po = Snimek(okno.Tabulka());
        OverPopisky(okno);
        // One undo takes away all 10000 pasted rows, since they came as one step.
        okno.Akce_Zpet->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 1);
        OverPopisky(okno);
        okno.Akce_Znovu->trigger();
        QVERIFY(Snimek(okno.Tabulka()) == po);
        OverPopisky(okno);
    }

    // Ctrl+Z outside an editor is the table's; inside, the editor's own.
    void klavesy()
    {
        Thlavni okno(m_slozka.path());
        okno.show();
        // Shortcuts reach the window only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        QCOMPARE(okno.Akce_Zpet->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(okno.Akce_Znovu->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
        Vloz(okno, QStringLiteral("111\t0100\t100\n"));
        QLineEdit *editor = OtevriEditorCastky(okno, 1);
        QVERIFY(editor);
        editor->setFocus();
        // Moves the cursor to the end without selecting anything.
        editor->end(false);
        QTest::keyClicks(editor, QStringLiteral("9"));
        // Typing "9" at the end gives "100,009", so the editor opened showing "100,00" for the
        // pasted "100", and the keystroke reached the model at once.
        QCOMPARE(okno.Tabulka().Bunka(3, 1), QStringLiteral("100,009"));
        // Inside the editor, Ctrl+Z takes back only the typing, and the table's paste stays.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->text(), QStringLiteral("100,00"));
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 1); // the paste is still there
        // Escape closes the editor; processEvents lets it go before the grid takes the focus.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();

        okno.Grid1()->setFocus();
        // With the grid focused, Ctrl+Z undoes the paste, and Ctrl+Y redoes it.
        QTest::keyClick(okno.Grid1(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 0);
        QTest::keyClick(okno.Grid1(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 1);
        QTest::keyClick(okno.Grid1(), Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Shift+Z is the second redo shortcut, so the table is back at one row.
        QTest::keyClick(okno.Grid1(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 1);
    }

    // At most so many steps and so many bytes: the oldest go first, what
    // stays still undoes exactly, and the saved mark survives with its step.
    void mezeHistorie()
    {
        TabulkaPlateb tabulka;
        QAbstractItemModelTester tester(&tabulka);
        // Built on a bare table with a limit of 5 steps and 2000 bytes, as the checks below show.
        HistorieTabulky historie(tabulka, nullptr, 5, 2000);
        std::vector<std::vector<QByteArray>> stavy{Snimek(tabulka)};
        for (int i = 0; i < 8; ++i) {
            // The change runs inside the lambda, so the history records it as one named step.
            historie.Pridej(QStringLiteral("krok"), [&] { tabulka.PridejRadek({u"1", u"0100", u"1,00"}); });
            stavy.push_back(Snimek(tabulka));
        }
        // Eight steps were added and only the newest five are kept.
        QCOMPARE(historie.Zasobnik()->count(), 5);

        // Removed rows of 500 bytes stay in the history: three fit.
        const QString dlouha(480, u'x');
        // One step adds six long rows, so each removal below has a long row to keep for its undo.
        historie.Pridej(QStringLiteral("dlouhé"), [&] {
            for (int i = 0; i < 6; ++i)
                tabulka.PridejRadek({u"2", u"0100", u"2,00", {}, {}, {}, dlouha});
        });
        stavy.push_back(Snimek(tabulka));
        for (int i = 0; i < 4; ++i) {
            // Each removal takes the last row and is its own step. The saved mark is set after the
            // second removal.
            historie.OdeberRadky(QStringLiteral("smazání"), {tabulka.PocetZaznamu()});
            stavy.push_back(Snimek(tabulka));
            if (i == 1)
                historie.OznacUlozeno();
        }
        QVERIFY(historie.Velikost() <= 2000);
        const int zbyva = historie.Zasobnik()->count();
        // The byte limit pushes out more than the step limit does, yet at least three removals
        // must stay.
        QVERIFY(zbyva >= 3 && zbyva < 5);
        // Two removals came after the mark, so the table does not count as saved now.
        QVERIFY(!historie.JeUlozeno());
        // Undo number i must give the state i steps back. It is saved only at i == 2, the state
        // right after the second removal, where the mark was set.
        for (int i = 1; i <= zbyva; ++i) {
            historie.Zpet();
            QVERIFY(Snimek(tabulka) == stavy[stavy.size() - 1 - std::size_t(i)]);
            QCOMPARE(historie.JeUlozeno(), i == 2);
        }
        // The dropped steps cannot be undone, so the stack ends here.
        QVERIFY(!historie.Zasobnik()->canUndo());
    }

    // A change around the history makes its row numbers unsafe: undo
    // refuses with a message and forgets, instead of changing other rows.
    void zmenaMimoHistorii()
    {
        TabulkaPlateb tabulka;
        HistorieTabulky historie(tabulka);
        historie.Pridej(QStringLiteral("krok"), [&] { tabulka.PridejRadek({u"1", u"0100", u"1,00"}); });
        // Changes column 3 of row 1 without going through the history.
        tabulka.NastavBunku(3, 1, u"5");
        // The undo throws instead of applying the recorded row numbers to a table that has
        // changed.
        QVERIFY_THROWS_EXCEPTION(VelmoraChyba, historie.Zpet());
        // The refused history is forgotten, so nothing is left to undo.
        QVERIFY(!historie.Zasobnik()->canUndo());
        // The outside change is left as it was.
        QCOMPARE(tabulka.Bunka(3, 1), QStringLiteral("5"));
        QVERIFY(!historie.JeUlozeno());
    }
};

// Creates the application object and runs every private slot in order.
QTEST_MAIN(TestHistorie)
#include "test_historie.moc"
