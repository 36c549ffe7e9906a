// Every action within reach of the keyboard: the menu bar by Alt and F10,
// mnemonics that do not collide, and the shortcuts shown in the menus.
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/PomocnikDialogu.h"
#include "PomocnikTabulky.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The letter after a single "&", in small letters; empty when none.
QString Mnemonika(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text.mid(i + 1, 1).toLower();
    }
    return {};
}

// Closes every modal dialog that opens until the returned object dies.
std::shared_ptr<QTimer> ZaviratDialogy()
{
    auto casovac = std::make_shared<QTimer>();
    QObject::connect(casovac.get(), &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
        }
    });
    casovac->start(20);
    return casovac;
}
} // namespace

class TestKlavesnice : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Within the menu bar and within each menu every entry has its own letter.
    void mnemonikyBezKolizi()
    {
        Thlavni okno(m_slozka.path());
        QStringList lista;
        for (QAction *menu : okno.menuBar()->actions()) {
            const QString m = Mnemonika(menu->text());
            QVERIFY2(!m.isEmpty(), qPrintable(menu->text()));
            QVERIFY2(!lista.contains(m), qPrintable(menu->text()));
            lista << m;
            QStringList polozky;
            for (QAction *a : menu->menu()->actions()) {
                if (a->isSeparator())
                    continue;
                const QString p = Mnemonika(a->text());
                QVERIFY2(!p.isEmpty(), qPrintable(a->text()));
                QVERIFY2(!polozky.contains(p), qPrintable(a->text()));
                QVERIFY2(a->text().remove(u'&').contains(p, Qt::CaseInsensitive), qPrintable(a->text()));
                polozky << p;
            }
        }
        QCOMPARE(lista, (QStringList{"s", "p", "t", "n"}));
    }

    void menuOtevreKlavesnice_data()
    {
        QTest::addColumn<int>("klavesa");
        QTest::addColumn<int>("modifikator");
        QTest::addColumn<QString>("menu"); // the menu that opens, or empty: the bar is active

        QTest::newRow("Alt") << int(Qt::Key_Alt) << int(Qt::AltModifier) << QString();
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << "HMenu_Soubor";
        QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier) << "HMenu_Soubor";
        QTest::newRow("Alt+P") << int(Qt::Key_P) << int(Qt::AltModifier) << "HMenu_Upravy";
        QTest::newRow("Alt+T") << int(Qt::Key_T) << int(Qt::AltModifier) << "HMenu_Nastroje";
        QTest::newRow("Alt+N") << int(Qt::Key_N) << int(Qt::AltModifier) << "HMenu_NapovedaKolekce";
    }

    void menuOtevreKlavesnice()
    {
        QFETCH(int, klavesa);
        QFETCH(int, modifikator);
        QFETCH(QString, menu);
        Thlavni okno(m_slozka.path());
        PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("1")});
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        okno.Grid1()->setFocus();
        QTest::keyClick(okno.Grid1(), Qt::Key(klavesa), Qt::KeyboardModifiers(modifikator));
        if (menu.isEmpty()) {
            QTRY_VERIFY(okno.menuBar()->hasFocus());
            QCOMPARE(okno.menuBar()->activeAction(), okno.menuBar()->actions().first());
            // Then Enter opens the highlighted menu, Right the next one.
            QTest::keyClick(okno.menuBar(), Qt::Key_Right);
            QTest::keyClick(okno.menuBar(), Qt::Key_Return);
            menu = QStringLiteral("HMenu_Upravy");
        }
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
        QCOMPARE(okno.Tabulka().Bunka(1, 1), QStringLiteral("1")); // nothing was typed into the grid
    }

    // Shortcuts run their action from the grid, as the menu shows them.
    void zkratky_data()
    {
        QTest::addColumn<QString>("akce");
        QTest::addColumn<QString>("zkratka");

        QTest::newRow("otevrit") << "Akce_Otevrit" << "Ctrl+O";
        QTest::newRow("ulozit tabulku") << "Akce_UlozitTabulku" << "Ctrl+S";
        QTest::newRow("vlozit") << "Akce_VlozitZeSchranky" << "Ctrl+V";
        QTest::newRow("nastaveni") << "Akce_Nastaveni" << "Ctrl+,";
        QTest::newRow("export") << "Akce_ExportABO" << "Ctrl+E";
        QTest::newRow("tisk") << "Akce_TiskDavky" << "Ctrl+P";
        QTest::newRow("kontrola") << "Akce_KontrolaUctu" << "F7";
        QTest::newRow("konec") << "Akce_Konec" << "Ctrl+Q";
        QTest::newRow("napoveda") << "Akce_Napoveda" << "F1";
    }

    void zkratky()
    {
        QFETCH(QString, akce);
        QFETCH(QString, zkratka);
        Thlavni okno(m_slozka.path());
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        auto *a = okno.findChild<QAction *>(akce);
        QCOMPARE(a->shortcut(), QKeySequence(zkratka));
        QVERIFY(!a->associatedObjects().isEmpty()); // in a menu, which shows the shortcut

        QSignalSpy spusteni(a, &QAction::triggered);
        auto zavirani = ZaviratDialogy();
        okno.Grid1()->setFocus();
        QTest::keySequence(okno.Grid1(), QKeySequence(zkratka));
        QTRY_COMPARE(spusteni.count(), 1);
    }

    // No two actions share a shortcut, and the rest have none.
    void zkratkyJedinecne()
    {
        Thlavni okno(m_slozka.path());
        QList<QKeySequence> videne;
        for (QAction *a : okno.findChildren<QAction *>(QRegularExpression(QStringLiteral("^Akce_")))) {
            if (a->shortcut().isEmpty())
                continue;
            QVERIFY2(!videne.contains(a->shortcut()), qPrintable(a->objectName()));
            videne << a->shortcut();
        }
        // Eleven in the menus, three in the grid's context menu (Ctrl+C, Backspace, Del).
        QCOMPARE(videne.size(), 14);
        QVERIFY(okno.Akce_VyprazdnitTabulku->shortcut().isEmpty());
    }
};

QTEST_MAIN(TestKlavesnice)
#include "test_klavesnice.moc"
