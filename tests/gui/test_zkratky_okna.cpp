// The window's shortcuts wherever the focus is in the window; editing keys
// stay with the line that has the focus.
#include "app/DatumDavky.h"
#include "app/HistorieTabulky.h"
#include "app/Thlavni.h"
#include "app/ZkratkyOkna.h"
#include "common/FormatCisel.h"
#include "gui/PomocnikDialogu.h"
#include "gui/PomocnikMrizky.h"
#include "PomocnikTabulky.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Claims Ctrl and a letter as a line edit does under the X11 key scheme
// (Ctrl+E: end of line), which the offscreen platform does not use.
class ZaberCtrl : public QObject
{
public:
    using QObject::QObject;

protected:
    // Accepting a ShortcutOverride is how a widget asks Qt for the key as an ordinary press
    // instead of a shortcut; the tests install this filter on line edits to prove that the
    // window's actions still run even then.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Every other event passes on untouched.
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        // Only Ctrl alone with a letter is claimed; Ctrl+Comma, F7 and combinations with Shift are
        // left to Qt.
        if (k->modifiers() == Qt::ControlModifier && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) {
            k->accept();
            return true;
        }
        return false;
    }
};

// Where the focus sits when a key is pressed: the batch date field, an open cell editor, or the
// grid itself.
enum class Misto { Datum, Editor, Mrizka };

// Puts the focus where `misto` says; gives the widget that has it.
QWidget *Zamer(Thlavni &okno, Misto misto)
{
    switch (misto) {
    case Misto::Datum: {
        // The date widget is given the focus, but the key goes to its inner line from Pole();
        // akceOdkudkoli checks that this line is the focus widget.
        auto *datum = okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"));
        datum->setFocus();
        return datum->Pole();
    }
    case Misto::Editor: {
        // OtevriEditorCastky opens a cell editor, and the returned line gets the focus.
        QLineEdit *editor = OtevriEditorCastky(okno, 1);
        editor->setFocus();
        return editor;
    }
    case Misto::Mrizka:
        okno.Grid1()->setFocus();
        return okno.Grid1();
    }
    // Reached only for a value outside the enum; the caller's QVERIFY then fails.
    return nullptr;
}
} // namespace

// Lets Misto serve as a QTest data column that QFETCH can read.
Q_DECLARE_METATYPE(Misto)

class TestZkratkyOkna : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        // The number format is fixed before any window opens; here the second separator is a
        // no-break space, unlike the plain space the other tests use.
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    void akceOdkudkoli_data()
    {
        QTest::addColumn<Misto>("misto");
        QTest::addColumn<QString>("akce");
        QTest::addColumn<QKeyCombination>("klavesa");
        // Six actions, each with the key expected to start it; F7 has no modifier, so it is
        // wrapped in QKeyCombination.
        const QList<std::pair<const char *, QKeyCombination>> akce{
            {"Akce_ExportABO", Qt::CTRL | Qt::Key_E},     {"Akce_Otevrit", Qt::CTRL | Qt::Key_O},
            {"Akce_Nastaveni", Qt::CTRL | Qt::Key_Comma}, {"Akce_KontrolaUctu", QKeyCombination(Qt::Key_F7)},
            {"Akce_Konec", Qt::CTRL | Qt::Key_Q},         {"Akce_UlozitTabulku", Qt::CTRL | Qt::Key_S},
        };
        // Each of the three places gets all six actions, 18 rows named by place and action.
        for (auto [misto, nazev] : {std::pair{Misto::Datum, "datum"}, std::pair{Misto::Editor, "editor"},
                                    std::pair{Misto::Mrizka, "mrizka"}})
            for (const auto &[a, k] : akce)
                QTest::addRow("%s %s", nazev, a) << misto << QString::fromLatin1(a) << k;
    }

    // Each action runs once, from the date, an open cell editor or the grid.
    void akceOdkudkoli()
    {
        QFETCH(Misto, misto);
        QFETCH(QString, akce);
        QFETCH(QKeyCombination, klavesa);
        Thlavni okno(m_slozka.path());
        // One row gives the grid a cell and the editor something to open; PridejPolozku changes
        // the table directly, so ObnovPocitadlo is called after it.
        PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("123"), QStringLiteral("0800"), QStringLiteral("10,00")});
        okno.ObnovPocitadlo();
        okno.Historie()->OznacUlozeno(); // unsaved changes would ask first (test_zavreni)
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        QWidget *fokus = Zamer(okno, misto);
        QVERIFY(fokus);
        ZaberCtrl x11;
        // Only line edits claim Ctrl keys, so the grid gets no filter.
        if (qobject_cast<QLineEdit *>(fokus))
            fokus->installEventFilter(&x11);
        // The key is sent to this widget, so the focus must be where Zamer put it, or the test
        // would exercise the wrong path.
        QCOMPARE(QApplication::focusWidget(), fokus);
        QSignalSpy spusteno(okno.findChild<QAction *>(akce), &QAction::triggered);
        // Whatever the action opens is closed again; the end closes the window.
        const bool konec = akce == QLatin1String("Akce_Konec");
        // Shared with the handler, which runs inside the key press, so the result can be read
        // afterwards.
        auto dialog = std::make_shared<bool>(false);
        if (!konec)
            PriDalsimDialogu([dialog](QWidget *w) {
                *dialog = true;
                // A QDialog is rejected so that its event loop ends; any other window is closed.
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
                else
                    w->close();
            });
        // keyClick takes the key and the modifiers apart.
        QTest::keyClick(fokus, klavesa.key(), klavesa.keyboardModifiers());
        QCOMPARE(spusteno.count(), 1);
        // Every action except Akce_Konec opens something; Akce_Konec opens nothing and hides the
        // window, because the history was marked saved.
        QCOMPARE(*dialog, !konec);
        QCOMPARE(okno.isVisible(), !konec);
    }

    // Ctrl+E in an open cell editor exports what the editor holds.
    void editorNejdrivZapise()
    {
        Thlavni okno(m_slozka.path());
        PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("123"), QStringLiteral("0800"), QStringLiteral("10,00")});
        okno.ObnovPocitadlo();
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        QLineEdit *editor = OtevriEditorCastky(okno, 1);
        QVERIFY(editor);
        ZaberCtrl x11;
        editor->installEventFilter(&x11);
        // The old amount is selected in full so that typing replaces it, leaving 250 in the
        // editor.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("250"));
        QString castka;
        PriDalsimDialogu([&](QWidget *w) {
            // Read at the moment the export's dialog opens: if the table already holds 250 here,
            // the editor's text was written to the table before the export started.
            castka = okno.Tabulka().Bunka(3, 1);
            qobject_cast<QDialog *>(w)->reject();
        });
        QSignalSpy spusteno(okno.Akce_ExportABO, &QAction::triggered);
        QTest::keyClick(editor, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(spusteno.count(), 1);
        QCOMPARE(castka, QStringLiteral("250"));
        QCOMPARE(okno.Tabulka().Bunka(3, 1), QStringLiteral("250"));
        // The export leaves the editor closed rather than open over the stored value.
        QVERIFY(!editor->isVisible());
    }

    // Editing keys stay with the line: the paste goes into the editor, not
    // the table; Home and End move the cursor; Delete takes a character.
    void editacniKlavesyZustavaji_data()
    {
        QTest::addColumn<Misto>("misto");
        QTest::newRow("editor") << Misto::Editor;
        QTest::newRow("datum") << Misto::Datum;
    }

    void editacniKlavesyZustavaji()
    {
        QFETCH(Misto, misto);
        Thlavni okno(m_slozka.path());
        PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("123"), QStringLiteral("0800"), QStringLiteral("10,00")});
        okno.ObnovPocitadlo();
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        // Both places give a QLineEdit; a failed cast would mean Zamer returned some other widget.
        auto *pole = qobject_cast<QLineEdit *>(Zamer(okno, misto));
        QVERIFY(pole);
        QSignalSpy vlozeno(okno.Akce_VlozitZeSchranky, &QAction::triggered);
        QSignalSpy smazano(okno.Akce_SmazatRadky, &QAction::triggered);
        QSignalSpy zkopirovano(okno.Akce_Kopirovat, &QAction::triggered);

        QTest::keyClick(pole, Qt::Key_End);
        // End moves the cursor past the last displayed character.
        QCOMPARE(pole->cursorPosition(), pole->displayText().size());
        QTest::keyClick(pole, Qt::Key_Home);
        QCOMPARE(pole->cursorPosition(), 0);
        pole->selectAll();
        // Ctrl+C is handled by the line itself and fills the clipboard; the window's copy action
        // must not see it.
        QTest::keyClick(pole, Qt::Key_C, Qt::ControlModifier);
        const QString zkopirovany = pole->text();
        QCOMPARE(QGuiApplication::clipboard()->text(), zkopirovany);
        QTest::keyClick(pole, Qt::Key_Home);
        // Home, then Delete, removes the first character, so the text now differs from the copy.
        QTest::keyClick(pole, Qt::Key_Delete);
        QVERIFY(pole->text() != zkopirovany);
        // Ctrl+Z is the line's own undo and restores the deleted character.
        QTest::keyClick(pole, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pole->text(), zkopirovany);
        pole->selectAll();
        // Pasting the copied text over the selection leaves the line as it was, while showing that
        // Ctrl+V reached the line.
        QTest::keyClick(pole, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(pole->text(), zkopirovany);

        // None of the window's paste, delete-rows or copy actions fired, and the table still has
        // its one row.
        QCOMPARE(vlozeno.count(), 0);
        QCOMPARE(smazano.count(), 0);
        QCOMPARE(zkopirovano.count(), 0);
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 1);
        QVERIFY(pole->isVisible());
    }

    void ktereKlavesyJsouEditacni()
    {
        // Clipboard keys, undo and redo, Delete, Home, End with or without Shift, and a plain
        // letter all belong to the line being edited.
        for (QKeyCombination k : {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_X,
                                  Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y, QKeyCombination(Qt::Key_Delete),
                                  QKeyCombination(Qt::Key_Home), QKeyCombination(Qt::Key_End),
                                  Qt::SHIFT | Qt::Key_End, QKeyCombination(Qt::Key_A)})
            QVERIFY2(ZkratkyOkna::JeEditacni(k), qPrintable(QKeySequence(k).toString()));
        // Ctrl with E, O, S, P, Q or Comma, and the function keys F1 and F7, belong to the window.
        for (QKeyCombination k : {Qt::CTRL | Qt::Key_E, Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::Key_S,
                                  Qt::CTRL | Qt::Key_P, Qt::CTRL | Qt::Key_Q, Qt::CTRL | Qt::Key_Comma,
                                  QKeyCombination(Qt::Key_F1), QKeyCombination(Qt::Key_F7)})
            QVERIFY2(!ZkratkyOkna::JeEditacni(k), qPrintable(QKeySequence(k).toString()));
    }
};

QTEST_MAIN(TestZkratkyOkna)
#include "test_zkratky_okna.moc"
