/*
 * Exercises the main window Thlavni: its start state, the menus and toolbar, the row counter with
 * the four navigation buttons, the running total while an amount is typed, emptying, Ctrl+O,
 * closing, and reading and writing the settings file. Every test builds its own window on a
 * temporary folder, which the window takes as its program folder. Naplan adds rows straight to the
 * table and then refreshes the counter and the total by calling them itself. init resets the
 * number format before each test, because vyprazdneni switches it to a decimal point and comma
 * grouping.
 */
#include "app/HistorieTabulky.h"
#include "app/PanelDolni.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/DatumOkna.h"
#include "gui/PomocnikDialogu.h"

#include <QAction>
#include <QAbstractButton>
#include "app/DatumDavky.h"
#include "PomocnikTabulky.h"
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
QString Text(const Thlavni &okno, const char *nazev)
{
    // Looks the label up by its object name and returns its current text.
    return okno.findChild<QLabel *>(QLatin1String(nazev))->text();
}

// States of SB_NaZacatek, SB_Vzad, SB_Vpred, SB_NaKonec as "1100".
QString Tlacitka(const Thlavni &okno)
{
    // For example, "0011" on the first of three rows means only forward and to-the-end are
    // enabled.
    QString stav;
    for (const char *nazev : {"SB_NaZacatek", "SB_Vzad", "SB_Vpred", "SB_NaKonec"})
        stav += okno.findChild<QToolButton *>(QLatin1String(nazev))->isEnabled() ? u'1' : u'0';
    return stav;
}

// Each row is 123, 0800 and the given amount; the default amount is "1000,50".
void Naplan(Thlavni &okno, int radku, const QString &castka = QStringLiteral("1000,50"))
{
    for (int i = 0; i < radku; ++i)
        PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("123"), QStringLiteral("0800"), castka});
    // These refreshes are called by hand after the rows are added straight to the table.
    okno.ObnovPocitadlo();
    okno.ObnovCastkuCelkem();
}
} // namespace

class TestHlavni : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each test, so the switch to a decimal point in vyprazdneni does not reach
        // the tests after it.
        FormatCisel::Nastav(u',', u' ');
        QVERIFY(m_slozka.isValid());
    }

    void startovniStav()
    {
        Thlavni okno(m_slozka.path());
        QCOMPARE(okno.windowTitle(), QStringLiteral("Velmora FIO"));
        QCOMPARE(Text(okno, "La_Pocitadlo"), QStringLiteral("0 z 0"));
        QCOMPARE(Text(okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 0,00"));
        QCOMPARE(Tlacitka(okno), QStringLiteral("0000"));
        QCOMPARE(DatumOkna(okno), QDate::currentDate());
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 0);
        // The program folder comes back with a trailing slash appended.
        QCOMPARE(okno.SlozkaProgramu(), m_slozka.path() + u'/');
        // The central widget has a fixed minimum size of 750 by 500.
        QVERIFY(okno.centralWidget()->minimumSize() == QSize(750, 500));

        auto *grid = okno.Grid1();
        QCOMPARE(grid->verticalHeader()->width(), 40);
        QCOMPARE(grid->columnWidth(0), 140);
        // The message column takes the width the others leave.
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        // Adds up the widths of columns 0 to 5. QTRY_COMPARE retries until column 6 has settled at
        // whatever width the viewport leaves after showing.
        int ostatni = 0;
        for (int s = 0; s < 6; ++s)
            ostatni += grid->columnWidth(s);
        QTRY_COMPARE(grid->columnWidth(6), grid->viewport()->width() - ostatni);
        QVERIFY(!grid->horizontalHeader()->sectionsMovable());
        // The date field has a visible calendar button and a format with a day part but no hours.
        auto *datum = okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"));
        QVERIFY(datum->TlacitkoKalendare()->isVisibleTo(&okno));
        QVERIFY(datum->Format().contains(QStringLiteral("dd")));
        QVERIFY(!datum->Format().contains(u'h'));
    }

    void menuAAkce()
    {
        Thlavni okno(m_slozka.path());
        QStringList menu;
        // Flattens the menus into one list: each top menu as "Name:", followed by its items, with
        // "-" for each separator and the '&' markers removed.
        for (QAction *hlavni : okno.menuBar()->actions()) {
            menu << QString(hlavni->text()).remove(u'&') + u':';
            for (QAction *a : hlavni->menu()->actions())
                menu << (a->isSeparator() ? QStringLiteral("-") : QString(a->text()).remove(u'&'));
        }
        QCOMPARE(menu, QStringList({"Soubor:", "Otevřít soubor", "Uložit tabulku…", "Vložit ze schránky",
                                    "Vyprázdnit tabulku", "-", "Tisk dávky…", "-", "Konec", "Úpravy:", "Zpět",
                                    "Znovu", "Nástroje:", "Nastavení", "-", "Export do ABO", "Kontrola čísla účtů",
                                    "Aktualizovat seznam kódů bank", "-", "Odeslané a uložené dávky", "Nápověda:",
                                    "Nápověda k programu",
                                    "Domovská stránka", "-",
                                    "O programu"}));
        QCOMPARE(okno.Akce_Otevrit->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        // Every action named Akce_ has an icon, and every one is enabled at start except Zpět and
        // Znovu.
        for (QAction *a : okno.findChildren<QAction *>(QRegularExpression(QStringLiteral("^Akce_")))) {
            // Undo and redo wait for a change of the table.
            QCOMPARE(a->isEnabled(), a != okno.Akce_Zpet && a != okno.Akce_Znovu);
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
        }
        // Each toolbar button uses its action as its default action and shows the same text
        // without '&'.
        const QStringList tlacitka{"Tl_Otevrit", "Tl_VlozitZeSchranky", "Tl_VyprazdnitTabulku", "Tl_ExportABO"};
        const QList<QAction *> akce{okno.Akce_Otevrit, okno.Akce_VlozitZeSchranky, okno.Akce_VyprazdnitTabulku,
                                    okno.Akce_ExportABO};
        for (int i = 0; i < tlacitka.size(); ++i) {
            auto *tl = okno.findChild<QToolButton *>(tlacitka[i]);
            QCOMPARE(tl->defaultAction(), akce[i]);
            QCOMPARE(tl->text(), QString(akce[i]->text()).remove(u'&'));
        }
    }

    void pocitadloATlacitka_data()
    {
        QTest::addColumn<int>("radku");
        QTest::addColumn<int>("aktualni");
        QTest::addColumn<QString>("pocitadlo");
        QTest::addColumn<QString>("tlacitka");

        // Columns: rows added, the current row counted from 1, the expected counter and the
        // expected button states; for example, three rows on the second gives "2 z 3" and "1111".
        QTest::newRow("jeden radek") << 1 << 1 << "1 z 1" << "0000";
        QTest::newRow("tri, prvni") << 3 << 1 << "1 z 3" << "0011";
        QTest::newRow("tri, druhy") << 3 << 2 << "2 z 3" << "1111";
        QTest::newRow("tri, treti") << 3 << 3 << "3 z 3" << "1100";
    }

    void pocitadloATlacitka()
    {
        QFETCH(int, radku);
        QFETCH(int, aktualni);
        QFETCH(QString, pocitadlo);
        QFETCH(QString, tlacitka);

        Thlavni okno(m_slozka.path());
        Naplan(okno, radku);
        // The current row is given as a model row from 0, hence aktualni - 1.
        okno.Grid1()->setCurrentIndex(okno.Tabulka().index(aktualni - 1, 2));
        QCOMPARE(Text(okno, "La_Pocitadlo"), pocitadlo);
        QCOMPARE(Tlacitka(okno), tlacitka);
    }

    void navigace()
    {
        Thlavni okno(m_slozka.path());
        Naplan(okno, 3);
        QCOMPARE(Text(okno, "La_Pocitadlo"), QStringLiteral("1 z 3"));
        const QString celkem = Text(okno, "La_CastkaCelkem");
        // Column 4 is made current so that the navigation below can be seen to keep the column.
        okno.Grid1()->setCurrentIndex(okno.Tabulka().index(0, 4));

        okno.findChild<QToolButton *>(QStringLiteral("SB_NaKonec"))->click();
        QCOMPARE(Text(okno, "La_Pocitadlo"), QStringLiteral("3 z 3"));
        QCOMPARE(okno.Grid1()->currentIndex().column(), 4); // the column stays
        okno.findChild<QToolButton *>(QStringLiteral("SB_Vzad"))->click();
        QCOMPARE(Text(okno, "La_Pocitadlo"), QStringLiteral("2 z 3"));
        okno.findChild<QToolButton *>(QStringLiteral("SB_Vpred"))->click();
        // Calls the panel directly, because the forward button is disabled on the last row.
        okno.findChild<PanelDolni *>()->Vpred(); // past the end: nothing happens
        QCOMPARE(Text(okno, "La_Pocitadlo"), QStringLiteral("3 z 3"));
        okno.findChild<QToolButton *>(QStringLiteral("SB_NaZacatek"))->click();
        okno.findChild<PanelDolni *>()->Vzad(); // before the first: nothing happens
        QCOMPARE(Text(okno, "La_Pocitadlo"), QStringLiteral("1 z 3"));
        QCOMPARE(Text(okno, "La_CastkaCelkem"), celkem); // moving does not change the total
    }

    void celkemSeMeniPriPsani()
    {
        Thlavni okno(m_slozka.path());
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        // Two rows of 1000,50; emptying the second leaves a total of 1 000,50.
        Naplan(okno, 2);
        // Column 3 and row 2 in Bunka terms, the same cell as model index (1, 2) used below.
        okno.Tabulka().NastavBunku(3, 2, u"");
        okno.ObnovCastkuCelkem();
        QCOMPARE(Text(okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 1 000,50"));

        const QModelIndex bunka = okno.Tabulka().index(1, 2);
        okno.Grid1()->setCurrentIndex(bunka);
        okno.Grid1()->edit(bunka);
        // The open editor is the grid's QLineEdit child.
        auto *editor = okno.Grid1()->findChild<QLineEdit *>();
        QVERIFY(editor);
        // Each keystroke updates the total at once: "2" gives 1 002,50, then "20" gives 1 020,50,
        // and "20,5" gives 1 021,00.
        QTest::keyClick(editor, Qt::Key_2);
        QCOMPARE(Text(okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 1 002,50"));
        QTest::keyClick(editor, Qt::Key_0);
        QCOMPARE(Text(okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 1 020,50"));
        QTest::keyClicks(editor, QStringLiteral(",5"));
        QCOMPARE(Text(okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 1 021,00"));
        QCOMPARE(okno.Tabulka().Bunka(3, 2), QStringLiteral("20,5"));

        // Esc puts the text before editing back, and the total with it.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(okno.Tabulka().Bunka(3, 2), QString());
        QCOMPARE(Text(okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 1 000,50"));
    }

    void psaniUprostredBunky_data()
    {
        QTest::addColumn<int>("kurzor");
        // The codes are read in the loop of psaniUprostredBunky; any other character is typed as
        // it is.
        QTest::addColumn<QString>("klavesy"); // "<" Backspace, ">" Delete, "z" Ctrl+Z
        QTest::addColumn<QString>("text");

        QTest::newRow("dve cislice za prvni") << 1 << "56" << "156000";
        QTest::newRow("na zacatek") << 0 << "2" << "21000";
        // From "1000" with the cursor at 2, Backspace deletes the first '0', leaving "100" with
        // the cursor at 1, and Delete removes the next '0', leaving "10".
        QTest::newRow("backspace a delete") << 2 << "<>" << "10";
        QTest::newRow("zpet po psani") << 1 << "56z" << "1000";
        QTest::newRow("zpet po mazani") << 4 << "<<z" << "1000";
        // "15000" is undone back to "1000" with the cursor after the "1", so typing "7" then gives
        // "17000".
        QTest::newRow("psani po zpet") << 1 << "5z7" << "17000";
    }

    // With "1000" and the cursor after the "1", typing must go where the
    // cursor is, as in any line edit, while every keystroke reaches the model
    // and the total.
    void psaniUprostredBunky()
    {
        QFETCH(int, kurzor);
        QFETCH(QString, klavesy);
        QFETCH(QString, text);

        Thlavni okno(m_slozka.path());
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        Naplan(okno, 2, QStringLiteral("1000"));
        const QModelIndex bunka = okno.Tabulka().index(1, 2);
        okno.Grid1()->setCurrentIndex(bunka);
        okno.Grid1()->edit(bunka);
        auto *editor = okno.Grid1()->findChild<QLineEdit *>();
        QVERIFY(editor);
        // Places the cursor inside "1000" before any key is sent.
        editor->setCursorPosition(kurzor);
        for (const QChar k : klavesy) {
            if (k == u'<')
                QTest::keyClick(editor, Qt::Key_Backspace);
            else if (k == u'>')
                QTest::keyClick(editor, Qt::Key_Delete);
            else if (k == u'z')
                QTest::keySequence(editor, QKeySequence::Undo);
            else
                QTest::keyClick(editor, k.toLatin1());
            QCOMPARE(editor->text(), okno.Tabulka().Bunka(3, 2)); // each keystroke is in the model
        }
        QCOMPARE(editor->text(), text);
        QCOMPARE(okno.Tabulka().Bunka(3, 2), text);
        QCOMPARE(Text(okno, "La_CastkaCelkem"),
                 QStringLiteral("Částka celkem: ") + FormatCisel::Formatuj(1000 + text.toDouble(), true));

        // Esc gives the cell and the total their old values back.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(okno.Tabulka().Bunka(3, 2), QStringLiteral("1000"));
        QCOMPARE(Text(okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 2 000,00"));
    }

    void vyprazdneni()
    {
        // A decimal point and comma grouping for this test only; init resets them before the next.
        FormatCisel::Nastav(u'.', u',');
        Thlavni okno(m_slozka.path());
        Naplan(okno, 3, QStringLiteral("1000.50"));
        // Three rows of 1000.50 give 3,001.50 in this format.
        QCOMPARE(Text(okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 3,001.50"));
        okno.Akce_VyprazdnitTabulku->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 0);
        QCOMPARE(Text(okno, "La_Pocitadlo"), QStringLiteral("0 z 0"));
        QCOMPARE(Tlacitka(okno), QStringLiteral("0000"));
        // The fixed zero text, whatever the separators.
        QCOMPARE(Text(okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 0,00"));
    }

    void ctrlOSpustiOtevreni()
    {
        Thlavni okno(m_slozka.path());
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        // Counts the open action's triggered signal. The catcher closes the dialog the open brings
        // up, so the test does not block.
        QSignalSpy spusteni(okno.Akce_Otevrit, &QAction::triggered);
        ZachytZpravu(&okno); // closes the open dialog if one appears
        okno.Grid1()->setFocus();
        // The shortcut is sent while the grid has the focus and still triggers the window's open
        // action once.
        QTest::keySequence(&okno, QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(spusteni.count(), 1);
    }

    // A table as saved closes without a question (unsaved changes ask:
    // test_zavreni).
    void konecZavreOknoBezOtazky()
    {
        // Made on the heap with WA_DeleteOnClose, so closing the window deletes it; the QPointer
        // turns null once that has happened.
        auto *okno = new Thlavni(m_slozka.path());
        okno->setAttribute(Qt::WA_DeleteOnClose);
        Naplan(*okno, 2);
        // Marks the filled table as saved, so Konec has no unsaved change to ask about.
        okno->Historie()->OznacUlozeno();
        okno->show();
        QPointer<Thlavni> hlidac(okno);
        okno->Akce_Konec->trigger();
        QTRY_VERIFY(hlidac.isNull());
    }

    void nastaveniPriStartu()
    {
        QTemporaryDir slozka;
        QFile ini(slozka.filePath(QStringLiteral("VelmoraFIO.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // A quoted client name with non-ASCII letters; it is read back without the quotes, and
        // keys left out, such as the bank name, keep their defaults.
        ini.write("[konfigurace]\nNAZEVKLIENTA = \"Pekárna Úsvit\"\nDruhDat=1\n");
        ini.close();
        Thlavni okno(slozka.path());
        QCOMPARE(okno.Ini().NazevKlienta, QStringLiteral("Pekárna Úsvit"));
        QCOMPARE(okno.Ini().DruhDat, 1);
        QCOMPARE(okno.Ini().NazevBanky, QStringLiteral("FIO banka"));

        // Random bytes: the defaults for what cannot be read, and the window starts.
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Fills 1 MiB with bytes that vary with the index, so the file has no usable structure.
        QByteArray smeti(1 << 20, '\0');
        for (int i = 0; i < smeti.size(); ++i)
            smeti[i] = char((i * 2654435761u) >> 13);
        ini.write(smeti);
        ini.close();
        Thlavni druhe(slozka.path());
        // Nothing in the file is usable, so the routing code keeps its default and the window is
        // still built.
        QCOMPARE(druhe.Ini().SmerovyKod, QStringLiteral("2010"));
    }

    void ulozeniNastaveniSelze()
    {
        // A folder where the settings file should be: reading gives the
        // defaults, writing fails.
        QTemporaryDir slozka;
        // A folder with the settings file's name takes its place, so the window starts with the
        // defaults.
        QVERIFY(QDir(slozka.path()).mkdir(QStringLiteral("VelmoraFIO.ini")));
        Thlavni okno(slozka.path());
        okno.show();
        auto zprava = std::make_shared<ZachycenaZprava>();
        // Answers the settings dialog: it enters a bank name with spaces around it, sets up the
        // catcher for the error message, and confirms with OK.
        PriDalsimDialogu([&](QWidget *dialog) {
            auto *banka = dialog->findChild<QLineEdit *>(QStringLiteral("Ed_NazevBanky"));
            QVERIFY(banka);
            banka->setText(QStringLiteral("  Moje banka "));
            zprava = ZachytZpravu(dialog);
            dialog->findChild<QAbstractButton *>(QStringLiteral("Tl_Ok"))->click();
        });
        okno.Akce_Nastaveni->trigger();
        // Waits until the critical message appears; its text must name the settings file.
        QTRY_VERIFY(zprava->zobrazena);
        QCOMPARE(zprava->ikona, QMessageBox::Critical);
        QVERIFY2(zprava->text.contains(QStringLiteral("VelmoraFIO.ini")), qPrintable(zprava->text));
        // The name is kept in memory, trimmed of its spaces, although writing it to the file
        // failed.
        QCOMPARE(okno.Ini().NazevBanky, QStringLiteral("Moje banka")); // the export uses what the user confirmed
    }

private:
    // One temporary folder is shared by all tests of the class and serves as the windows' program
    // folder.
    QTemporaryDir m_slozka;
};

// Creates the application object and runs every private slot, with init before each.
QTEST_MAIN(TestHlavni)
#include "test_hlavni.moc"
