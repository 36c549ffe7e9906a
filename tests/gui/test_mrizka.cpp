// The payment grid driven by keys and clicks as a user drives it: where the
// highlight goes, what Enter, Delete, Backspace, Ctrl+C, Ctrl+V and Ctrl+Tab
// do, removing rows and the grid's context menu.
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/PomocnikDialogu.h"
#include "PomocnikImportu.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include "app/DatumDavky.h"
#include "PomocnikTabulky.h"
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Row r: every cell tells its row and column, the amount is r × 100.
QStringList VzorRadku(int r)
{
    // For r = 3 the row reads "3-1000", "0300", "300,00", "V3", "K3", "S3", "Zprava 3"; the amount
    // uses the decimal comma set in initTestCase, so the five rows made in init total 1 500,00.
    const QString n = QString::number(r);
    return {n + QStringLiteral("-1000"), u'0' + n + QStringLiteral("00"), n + QStringLiteral("00,00"),
            u'V' + n, u'K' + n, u'S' + n, QStringLiteral("Zprava ") + n};
}

// Reads a label of the window found by its object name, such as La_Pocitadlo or La_CastkaCelkem;
// the label has to exist under that name.
QString Text(const Thlavni &okno, const char *nazev)
{
    return okno.findChild<QLabel *>(QLatin1String(nazev))->text();
}

// Keys go where a user's keys go: to the widget with the focus, and the
// event loop runs after each (an editor ends its edit by Enter from there).
void Klavesa(Qt::Key klavesa, Qt::KeyboardModifiers modifikatory = Qt::NoModifier)
{
    // The focus widget may be the grid or an open cell editor, so the same key acts on whichever
    // has it.
    QWidget *cil = QApplication::focusWidget();
    QVERIFY(cil);
    QTest::keyClick(cil, klavesa, modifikatory);
    // Lets queued work finish before the next check, such as a commit, a focus change or an editor
    // closing.
    QCoreApplication::processEvents();
}

void KlikNaBunku(MrizkaPlateb *grid, int radek, int sloupec, Qt::KeyboardModifiers modifikatory = {})
{
    // Rows and columns are counted from 1 here and turned into the model's 0-based index; the
    // click lands in the middle of the cell's rectangle.
    const QModelIndex i = grid->model()->index(radek - 1, sloupec - 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifikatory, grid->visualRect(i).center());
}

QPoint StredCisla(MrizkaPlateb *grid, int radek)
{
    QHeaderView *cisla = grid->verticalHeader();
    // The point is in the vertical header's viewport coordinates: half the header's width across,
    // and the middle of the row's section, which sectionViewportPosition places after any
    // scrolling.
    return {cisla->width() / 2, cisla->sectionViewportPosition(radek - 1) + cisla->sectionSize(radek - 1) / 2};
}

void KlikNaCislo(MrizkaPlateb *grid, int radek, Qt::KeyboardModifiers modifikatory = {})
{
    // A click on a row number selects the whole row, which is what the row-removal tests build on.
    QTest::mouseClick(grid->verticalHeader()->viewport(), Qt::LeftButton, modifikatory, StredCisla(grid, radek));
}

QList<QModelIndex> Vybrane(MrizkaPlateb *grid)
{
    // selectedIndexes() comes in no fixed order, so the list is sorted before it is compared with
    // an expected one.
    QList<QModelIndex> vybrane = grid->selectionModel()->selectedIndexes();
    std::sort(vybrane.begin(), vybrane.end());
    return vybrane;
}

// Texts of the next popup menu's items ("-" a separator); the item `zvolit`
// is chosen, else the menu is closed.
std::shared_ptr<QStringList> PriDalsimMenu(const QString &zvolit = {})
{
    // The list is filled later by the timer and is read only after the menu has been handled.
    auto polozky = std::make_shared<QStringList>();
    // Polls every 10 ms until a popup menu is active, then stops and deletes itself; parented to
    // qApp, so it outlives the caller's scope.
    auto casovac = new QTimer(qApp);
    QObject::connect(casovac, &QTimer::timeout, casovac, [=] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // No menu yet: keep polling.
        if (!menu)
            return;
        casovac->stop();
        casovac->deleteLater();
        QAction *volba = nullptr;
        for (QAction *a : menu->actions()) {
            // Items are recorded as plain text and shortcut, e.g. "Kopírovat|Ctrl+C", and `zvolit`
            // is matched against the text with the mnemonic "&" removed.
            const QString text = QString(a->text()).remove(u'&'); // mnemonics aside
            *polozky << (a->isSeparator() ? QStringLiteral("-")
                                          : text + u'|' + a->shortcut().toString(QKeySequence::PortableText));
            if (!a->isSeparator() && text == zvolit)
                volba = a;
        }
        // Return on the active item triggers it as a user would; with no match, Escape closes the
        // menu and nothing is chosen, though the list is still filled.
        if (volba) {
            menu->setActiveAction(volba);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    casovac->start(10);
    return polozky;
}
} // namespace

class TestMrizka : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Comma for decimals and an ordinary space for thousands, so the total reads like "Částka
        // celkem: 2 800,50".
        FormatCisel::Nastav(u',', u' ');
        QVERIFY(m_slozka.isValid());
    }

    // Every test gets a fresh window with the five sample rows; the counter and total are
    // refreshed by hand because rows added through PridejPolozku do not update them. Each test
    // starts with the focus on the grid and the current cell at row 2, column 3.
    void init()
    {
        m_okno = std::make_unique<Thlavni>(m_slozka.path());
        for (int r = 1; r <= 5; ++r) {
            const QStringList v = VzorRadku(r);
            PridejPolozku(m_okno->Tabulka(), TPolozka{v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
        }
        m_okno->ObnovPocitadlo();
        m_okno->ObnovCastkuCelkem();
        m_okno->show();
        QVERIFY(QTest::qWaitForWindowActive(m_okno.get()));
        m_grid = m_okno->Grid1();
        m_grid->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_grid);
        KlikNaBunku(m_grid, 2, 3); // row 2's amount, as in the reported fault
    }

    // Destroying the window after each test lets the next init build a new one; m_grid points into
    // it and is stale from here on.
    void cleanup() { m_okno.reset(); }

    // After every kind of move the highlight is the current cell, and typing
    // changes exactly that cell.
    void zvyrazneniSleduje_data()
    {
        // A step is a key sequence text ("ctrl+down"), "klik:r,c", "ctrlklik:r,c", "cislo:r" for a
        // row-number click, or the object name of a toolbar button starting with SB_.
        QTest::addColumn<QStringList>("kroky");
        QTest::addColumn<int>("radek");
        QTest::addColumn<int>("sloupec");

        // From (2,3): Ctrl+Down moves one row per press, so twice gives (4,3); Ctrl+Up gives
        // (1,3); Ctrl+Right twice then Ctrl+Left gives (2,4).
        QTest::newRow("ctrl+dolu dvakrat") << QStringList{"ctrl+down", "ctrl+down"} << 4 << 3;
        QTest::newRow("ctrl+nahoru") << QStringList{"ctrl+up"} << 1 << 3;
        QTest::newRow("ctrl+vpravo, ctrl+vlevo") << QStringList{"ctrl+right", "ctrl+right", "ctrl+left"} << 2 << 4;
        QTest::newRow("ctrl+home") << QStringList{"ctrl+home"} << 1 << 1;
        QTest::newRow("ctrl+end") << QStringList{"ctrl+end"} << 5 << 7;
        QTest::newRow("ctrl+pagedown") << QStringList{"ctrl+pgdown"} << 5 << 3;
        // Down to (3,3), Tab to (3,4), Shift+Tab twice back to (3,2).
        QTest::newRow("sipka a tab") << QStringList{"down", "tab", "shift+tab", "shift+tab"} << 3 << 2;
        QTest::newRow("ctrl+tab ven a zpet") << QStringList{"ctrl+down", "ctrl+tab", "ctrl+shift+tab"} << 3 << 3;
        QTest::newRow("klik") << QStringList{"klik:5,6"} << 5 << 6;
        // Ctrl+Down to (3,3), Ctrl+click moves to (5,1), Ctrl+Up to (4,1).
        QTest::newRow("ctrl+klik po ctrl+dolu") << QStringList{"ctrl+down", "ctrlklik:5,1", "ctrl+up"} << 4 << 1;
        // A row-number click makes column 1 current, so (4,1) then Ctrl+Down gives (5,1).
        QTest::newRow("cislo radku a ctrl+sipka") << QStringList{"cislo:4", "ctrl+down"} << 5 << 1;
        // The SB_ buttons change the row and keep the column: to the end gives (5,3); to the start
        // then forward twice gives (3,3); from (4,3) back once gives (3,3).
        QTest::newRow("SB_NaKonec") << QStringList{"SB_NaKonec"} << 5 << 3;
        QTest::newRow("SB_NaZacatek, SB_Vpred") << QStringList{"SB_NaZacatek", "SB_Vpred", "SB_Vpred"} << 3 << 3;
        QTest::newRow("ctrl+dolu, SB_Vzad") << QStringList{"ctrl+down", "ctrl+down", "SB_Vzad"} << 3 << 3;
    }

    void zvyrazneniSleduje()
    {
        QFETCH(QStringList, kroky);
        QFETCH(int, radek);
        QFETCH(int, sloupec);
        const Radky pred = Obsah(m_okno->Tabulka());

        for (const QString &krok : kroky) {
            if (krok.startsWith(QLatin1String("SB_"))) {
                auto *tl = m_okno->findChild<QToolButton *>(krok);
                QTest::mouseClick(tl, Qt::LeftButton);
            } else if (krok.contains(u':')) {
                // "klik:5,6" gives {"5", "6"}, the row and the column.
                const QStringList cisla = krok.section(u':', 1).split(u',');
                if (krok.startsWith(QLatin1String("klik")))
                    KlikNaBunku(m_grid, cisla[0].toInt(), cisla[1].toInt());
                else if (krok.startsWith(QLatin1String("ctrlklik")))
                    KlikNaBunku(m_grid, cisla[0].toInt(), cisla[1].toInt(), Qt::ControlModifier);
                else
                    KlikNaCislo(m_grid, cisla[0].toInt());
            } else {
                // Only the first key of the parsed sequence is sent, with its modifiers.
                const QKeySequence k(krok);
                Klavesa(Qt::Key(k[0].key()), k[0].keyboardModifiers());
            }
            // A selection made by the user may hold more than the current
            // cell, but never leaves it out.
            QVERIFY2(m_grid->selectionModel()->isSelected(m_grid->currentIndex()), qPrintable(krok));
        }
        // A toolbar click may have taken the focus; it is given back and waited for before typing.
        m_grid->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_grid);
        const QModelIndex aktualni = m_grid->currentIndex();
        QCOMPARE(aktualni.row() + 1, radek);
        QCOMPARE(aktualni.column() + 1, sloupec);
        // After a row-number click the selection is the whole row, so the single-cell check is
        // skipped.
        if (!kroky.last().startsWith(QLatin1String("cislo")))
            QCOMPARE(Vybrane(m_grid), QList<QModelIndex>{aktualni});
        // The counter shows the current row of five, e.g. "4 z 5".
        QCOMPARE(Text(*m_okno, "La_Pocitadlo"), QStringLiteral("%1 z 5").arg(radek));

        // Typing replaces exactly the highlighted cell.
        QTest::keyClick(m_grid, Qt::Key_7);
        QCOMPARE(QApplication::focusWidget()->metaObject()->className(), "QExpandingLineEdit");
        Klavesa(Qt::Key_Return);
        Radky ocekavane = pred;
        // Only the highlighted cell may differ from the starting content.
        ocekavane[radek - 1][sloupec - 1] = QStringLiteral("7");
        QCOMPARE(Obsah(m_okno->Tabulka()), ocekavane);
    }

    void enterUpravujeAPosouvaDolu()
    {
        // Enter opens the editor on the current cell, row 2's amount "200,00".
        Klavesa(Qt::Key_Return);
        QVERIFY(m_grid->indexWidget(m_grid->currentIndex()));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("200,00"));
        // The typing replaces the text, and the total is already updated before the commit: 100 +
        // 300 + 400 + 500 + 1500,50 = 2 800,50.
        QTest::keyClicks(editor, QStringLiteral("1500,50"));
        QCOMPARE(Text(*m_okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 2 800,50"));
        Klavesa(Qt::Key_Enter); // the keypad's Enter as the main one
        QVERIFY(!m_grid->indexWidget(m_okno->Tabulka().index(1, 2)));
        // Bunka takes the column first, then the row; index takes the 0-based row, then the
        // column.
        QCOMPARE(m_okno->Tabulka().Bunka(3, 2), QStringLiteral("1500,50"));
        // After the commit the current cell moves one row down in the same column, to row 3.
        QCOMPARE(m_grid->currentIndex(), m_okno->Tabulka().index(2, 2));
        QCOMPARE(Vybrane(m_grid), QList<QModelIndex>{m_grid->currentIndex()});
        QCOMPARE(Text(*m_okno, "La_Pocitadlo"), QStringLiteral("3 z 5"));

        // On the last row Enter commits and stays.
        KlikNaBunku(m_grid, 5, 7);
        Klavesa(Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Konec"));
        Klavesa(Qt::Key_Return);
        QCOMPARE(m_okno->Tabulka().Bunka(7, 5), QStringLiteral("Konec"));
        QCOMPARE(m_grid->currentIndex(), m_okno->Tabulka().index(4, 6));
        QCOMPARE(m_okno->Tabulka().PocetZaznamu(), 5);
    }

    void deleteABackspaceVyprazdniBunky_data()
    {
        QTest::addColumn<Qt::Key>("klavesa");
        QTest::newRow("Delete") << Qt::Key_Delete;
        QTest::newRow("Backspace") << Qt::Key_Backspace;
    }

    void deleteABackspaceVyprazdniBunky()
    {
        QFETCH(Qt::Key, klavesa);
        QSignalSpy radky(m_okno->Akce_SmazatRadky, &QAction::triggered);
        // With (2,3) current, Shift+click on (4,4) selects columns 3–4 of rows 2–4; Ctrl+click
        // then adds row 5's account.
        KlikNaBunku(m_grid, 4, 4, Qt::ShiftModifier); // amounts and VS of rows 2 to 4
        KlikNaBunku(m_grid, 5, 1, Qt::ControlModifier);
        // Either key empties the selected cells and removes no row, as the spy on Akce_SmazatRadky
        // shows.
        Klavesa(klavesa);

        Radky ocekavane;
        for (int r = 1; r <= 5; ++r)
            ocekavane << VzorRadku(r);
        for (int r = 2; r <= 4; ++r)
            ocekavane[r - 1][2] = ocekavane[r - 1][3] = QString();
        ocekavane[4][0] = QString();
        QCOMPARE(Obsah(m_okno->Tabulka()), ocekavane);
        QCOMPARE(radky.count(), 0);
        // Only rows 1 and 5 keep their amounts: 100 + 500 = 600,00.
        QCOMPARE(Text(*m_okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 600,00"));

        // With whole rows selected Backspace still only empties.
        if (klavesa == Qt::Key_Backspace) {
            // Row 1 is now selected whole; Backspace empties its seven cells but the row stays,
            // and the total drops by 100 to 500,00.
            KlikNaCislo(m_grid, 1);
            Klavesa(Qt::Key_Backspace);
            QCOMPARE(m_okno->Tabulka().PocetZaznamu(), 5);
            QCOMPARE(Obsah(m_okno->Tabulka())[0], QStringList(7, QString()));
            QCOMPARE(Text(*m_okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 500,00"));
        }
    }

    void deleteVEditoruMazeZnak()
    {
        // F2 opens the editor keeping "200,00"; Delete at position 0 removes the leading "2".
        Klavesa(Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setCursorPosition(0);
        Klavesa(Qt::Key_Delete);
        QCOMPARE(editor->text(), QStringLiteral("00,00"));
        // The model holds "00,00" before Enter, so the editor writes its text through while
        // typing.
        QCOMPARE(m_okno->Tabulka().Bunka(3, 2), QStringLiteral("00,00"));
        Klavesa(Qt::Key_Return);
        QCOMPARE(m_okno->Tabulka().PocetZaznamu(), 5);
        // Delete in the editor reached no row: row 2's account is unchanged.
        QCOMPARE(m_okno->Tabulka().Bunka(1, 2), VzorRadku(2)[0]);
    }

    // Whole rows picked by their numbers (Shift and Ctrl as usual) go with
    // Delete; the rest move up and are numbered again.
    void smazaniRadku_data()
    {
        QTest::addColumn<QList<int>>("klik");  // row numbers clicked; negative with Ctrl
        QTest::addColumn<int>("shiftDo");      // then Shift+click on this number (0 none)
        QTest::addColumn<QList<int>>("zbyva");
        QTest::addColumn<QString>("pocitadlo");

        QTest::newRow("prvni") << QList<int>{1} << 0 << QList<int>{2, 3, 4, 5} << "1 z 4";
        QTest::newRow("prostredni") << QList<int>{3} << 0 << QList<int>{1, 2, 4, 5} << "3 z 4";
        QTest::newRow("posledni") << QList<int>{5} << 0 << QList<int>{1, 2, 3, 4} << "4 z 4";
        // Rows 2–4 go, rows 1 and 5 remain, and row 2 is current of two.
        QTest::newRow("shift rozsah") << QList<int>{2} << 4 << QList<int>{1, 5} << "2 z 2";
        // Ctrl adds rows 3 and 5 to row 1; removing 1, 3 and 5 leaves 2 and 4.
        QTest::newRow("ctrl po jednom") << QList<int>{1, -3, -5} << 0 << QList<int>{2, 4} << "1 z 2";
        QTest::newRow("vsechny") << QList<int>{1} << 5 << QList<int>{} << "0 z 0";
    }

    void smazaniRadku()
    {
        QFETCH(QList<int>, klik);
        QFETCH(int, shiftDo);
        QFETCH(QList<int>, zbyva);
        QFETCH(QString, pocitadlo);

        QSignalSpy akce(m_okno->Akce_SmazatRadky, &QAction::triggered);
        for (const int r : klik)
            KlikNaCislo(m_grid, std::abs(r), r < 0 ? Qt::ControlModifier : Qt::NoModifier);
        if (shiftDo > 0)
            KlikNaCislo(m_grid, shiftDo, Qt::ShiftModifier);
        // Delete removes rows only when whole rows are selected; otherwise it empties cells as
        // above.
        QVERIFY(m_grid->VybranyCeleRadky());
        Klavesa(Qt::Key_Delete);
        QCOMPARE(akce.count(), 1); // through the main window's action and its guard

        Radky ocekavane;
        // E.g. rows {1, 5} remaining give 600, formatted the same way the label formats it.
        double celkem = 0;
        for (const int r : zbyva) {
            ocekavane << VzorRadku(r);
            celkem += r * 100;
        }
        QCOMPARE(Obsah(m_okno->Tabulka()), ocekavane);
        QCOMPARE(Text(*m_okno, "La_Pocitadlo"), pocitadlo);
        QCOMPARE(Text(*m_okno, "La_CastkaCelkem"),
                 QStringLiteral("Částka celkem: ") + FormatCisel::Formatuj(celkem, true));
        // The vertical header numbers the remaining rows 1 to n again.
        for (int r = 1; r <= zbyva.size(); ++r)
            QCOMPARE(m_okno->Tabulka().headerData(r - 1, Qt::Vertical).toString(), QString::number(r));
        // After removal the selection shrinks to the current cell; with no rows left there is none
        // to check.
        if (!zbyva.isEmpty())
            QCOMPARE(Vybrane(m_grid), QList<QModelIndex>{m_grid->currentIndex()});
    }

    void kontextoveMenu()
    {
        // On a row number outside the selection: that row is picked and
        // removed by the menu's item.
        auto polozky = PriDalsimMenu(QStringLiteral("Smazat vybrané řádky"));
        // Row 4 is outside the selection (only cell (2,3) is selected), so it becomes the
        // selection and the chosen item removes it: rows 1, 2, 3 and 5 remain, and row 4 now holds
        // row 5's account.
        QContextMenuEvent udalost(QContextMenuEvent::Mouse, StredCisla(m_grid, 4),
                                  m_grid->verticalHeader()->viewport()->mapToGlobal(StredCisla(m_grid, 4)));
        QApplication::sendEvent(m_grid->verticalHeader()->viewport(), &udalost);
        QCOMPARE(*polozky, QStringList({"Kopírovat|Ctrl+C", "Vložit ze schránky|Ctrl+V", "-",
                                        "Vymazat obsah buněk|Backspace", "Smazat vybrané řádky|Del"}));
        QCOMPARE(m_okno->Tabulka().PocetZaznamu(), 4);
        QCOMPARE(m_okno->Tabulka().Bunka(1, 4), VzorRadku(5)[0]);
        QCOMPARE(Text(*m_okno, "La_Pocitadlo"), QStringLiteral("4 z 4"));

        // On a cell: the menu removes the rows of the selected cells.
        KlikNaBunku(m_grid, 1, 2);
        // Rows 1 and 2 of the remaining 1, 2, 3, 5 are selected; removing them leaves 3 and 5,
        // totalling 300 + 500 = 800,00.
        KlikNaBunku(m_grid, 2, 2, Qt::ShiftModifier);
        PriDalsimMenu(QStringLiteral("Smazat vybrané řádky"));
        // The click point is row 2, column 2, inside the selection.
        const QPoint bod = m_grid->visualRect(m_okno->Tabulka().index(1, 1)).center();
        QContextMenuEvent naBunce(QContextMenuEvent::Mouse, bod, m_grid->viewport()->mapToGlobal(bod));
        QApplication::sendEvent(m_grid->viewport(), &naBunce);
        QCOMPARE(Obsah(m_okno->Tabulka()), Radky({VzorRadku(3), VzorRadku(5)}));
        QCOMPARE(Text(*m_okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 800,00"));

        // From the keyboard (the menu key) the menu opens at the current cell.
        auto zKlavesnice = PriDalsimMenu();
        // No item is chosen, so the menu closes by Escape: it still has its five entries and no
        // row is removed.
        QContextMenuEvent klavesou(QContextMenuEvent::Keyboard, QPoint(0, 0), m_grid->mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(m_grid, &klavesou);
        QCOMPARE(zKlavesnice->size(), 5);
        QCOMPARE(m_okno->Tabulka().PocetZaznamu(), 2);
    }

    void ctrlCAZpetCtrlV()
    {
        KlikNaCislo(m_grid, 2);
        KlikNaCislo(m_grid, 4, Qt::ControlModifier);
        // Clearing first keeps old clipboard text from passing the check.
        QGuiApplication::clipboard()->clear();
        Klavesa(Qt::Key_C, Qt::ControlModifier);
        // Cells are joined by tabs, and every row, the last one included, ends with "\n".
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 VzorRadku(2).join(u'\t') + u'\n' + VzorRadku(4).join(u'\t') + u'\n');

        // Ctrl+V on the grid appends the copied rows as they were.
        QSignalSpy vlozeni(m_okno->Akce_VlozitZeSchranky, &QAction::triggered);
        // Ctrl+V on the grid goes through the window's action and appends rows 2 and 4 at the end:
        // seven rows, total 1 500 + 200 + 400 = 2 100,00.
        Klavesa(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(vlozeni.count(), 1);
        Radky ocekavane;
        for (int r = 1; r <= 5; ++r)
            ocekavane << VzorRadku(r);
        ocekavane << VzorRadku(2) << VzorRadku(4);
        QCOMPARE(Obsah(m_okno->Tabulka()), ocekavane);
        QCOMPARE(Text(*m_okno, "La_Pocitadlo").section(u' ', 2), QStringLiteral("7"));
        QCOMPARE(Text(*m_okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 2 100,00"));

        // A block of cells: one line per row, the columns of the block.
        KlikNaBunku(m_grid, 1, 2);
        // Cells (1,2) to (2,3): the routing code and amount of rows 1 and 2.
        KlikNaBunku(m_grid, 2, 3, Qt::ShiftModifier);
        Klavesa(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0100\t100,00\n0200\t200,00\n"));
    }

    void ctrlVVEditoruVkladaText()
    {
        // The action carries the standard Paste shortcut, yet an open editor keeps Ctrl+V for
        // itself, as the zero count below shows.
        QCOMPARE(m_okno->Akce_VlozitZeSchranky->shortcut(), QKeySequence(QKeySequence::Paste));
        QGuiApplication::clipboard()->setText(QStringLiteral("55"));
        Klavesa(Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        // Cursor after the "2" of "200,00"; pasting "55" gives "25500,00", and the total becomes 1
        // 500 − 200 + 25 500 = 26 800,00.
        editor->setCursorPosition(1);
        QSignalSpy vlozeni(m_okno->Akce_VlozitZeSchranky, &QAction::triggered);
        Klavesa(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(vlozeni.count(), 0);
        QCOMPARE(editor->text(), QStringLiteral("25500,00"));
        QCOMPARE(m_okno->Tabulka().Bunka(3, 2), QStringLiteral("25500,00"));
        QCOMPARE(m_okno->Tabulka().PocetZaznamu(), 5);
        QCOMPARE(Text(*m_okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 26 800,00"));
        Klavesa(Qt::Key_Return);
        QCOMPARE(m_okno->Tabulka().Bunka(3, 2), QStringLiteral("25500,00"));
    }

    // Ctrl+Tab and Ctrl+Shift+Tab leave the grid along the window's focus
    // order: the toolbar buttons, the date, the export button, the grid.
    void ctrlTabOpoustiMrizku()
    {
        auto *datum = m_okno->findChild<DatumDavky *>(QStringLiteral("DT_Datum"));
        // The date widget has inner editors for day, month and year, so focus anywhere inside
        // counts as DT_Datum.
        auto jmeno = [datum] {
            QWidget *w = QApplication::focusWidget();
            if (w && (w == datum || datum->isAncestorOf(w)))
                return QStringLiteral("DT_Datum");
            return w ? w->objectName() : QString();
        };
        // From (2,3) Tab goes to column 4, 0-based 3.
        Klavesa(Qt::Key_Tab); // Tab alone moves between cells
        QCOMPARE(jmeno(), QStringLiteral("Grid1"));
        QCOMPARE(m_grid->currentIndex().column(), 3);

        Klavesa(Qt::Key_Tab, Qt::ControlModifier);
        QStringList cesta{jmeno()};
        // Tab walks on (through the date's day, month and year) to the grid.
        for (int i = 0; i < 10 && cesta.last() != QLatin1String("Grid1"); ++i) {
            Klavesa(Qt::Key_Tab);
            if (jmeno() != cesta.last())
                cesta << jmeno();
        }
        QCOMPARE(cesta, QStringList({"Tl_Otevrit", "Tl_VlozitZeSchranky", "Tl_VyprazdnitTabulku", "DT_Datum",
                                     "Tl_ExportABO", "Grid1"}));
        // Back from the grid along the order lands on the export button.
        Klavesa(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(jmeno(), QStringLiteral("Tl_ExportABO"));

        // From an open editor: what was typed stays, the focus leaves.
        m_grid->setFocus();
        QTRY_COMPARE(jmeno(), QStringLiteral("Grid1"));
        // The current cell is still (2,4); "4" opens the editor and "2" follows, giving "42".
        Klavesa(Qt::Key_4); // opens the editor
        Klavesa(Qt::Key_2);
        QVERIFY(m_grid->indexWidget(m_grid->currentIndex()));
        Klavesa(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(jmeno(), QStringLiteral("Tl_Otevrit"));
        // Ctrl+Tab commits the edit and closes the editor while the focus leaves the grid.
        QVERIFY(!m_grid->indexWidget(m_okno->Tabulka().index(1, 3)));
        QCOMPARE(m_okno->Tabulka().Bunka(4, 2), QStringLiteral("42"));
    }

private:
    // Folder handed to each window as its path; it lives as long as the test object.
    QTemporaryDir m_slozka;
    std::unique_ptr<Thlavni> m_okno;
    // Set in init from the window and valid only until cleanup.
    MrizkaPlateb *m_grid = nullptr;
};

QTEST_MAIN(TestMrizka)
#include "test_mrizka.moc"
