// The question before unsaved changes are lost: asked by the close button
// and Ctrl+Q when the table holds changes not saved nor exported; each of
// its three answers; nothing asked for an empty table or an unchanged file.
#include "app/HistorieTabulky.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "import/NactiCSV.h"
#include "gui/PomocnikDialogu.h"
#include "PomocnikImportu.h"

#include <QAction>
#include <QClipboard>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Fills the table as a user paste does, through the clipboard and the window's paste action, so
// the rows arrive as an ordinary edit; otazka checks that such a paste leaves unsaved changes.
void Vloz(Thlavni &okno, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    okno.Akce_VlozitZeSchranky->trigger();
}

// What the answering handler saw of the question, kept so the checks can run after the dialog has
// gone.
struct Otazka
{
    bool zobrazena = false;
    QString text;
    QStringList tlacitka;
    // Text of the default button, or empty when the box has none.
    QString vychozi;
};

// Answers the next question with the button named `odpoved`; `potom` runs
// first, while the question is still open (to wait for a dialog after it).
std::shared_ptr<Otazka> Odpovez(const QString &odpoved, const std::function<void(QWidget *)> &potom = {})
{
    // Shared so the handler, which runs later inside the close call, and the caller both reach the
    // same record after this function has returned.
    auto otazka = std::make_shared<Otazka>();
    PriDalsimDialogu([=](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        otazka->zobrazena = true;
        otazka->text = box->text();
        for (QAbstractButton *b : box->buttons())
            otazka->tlacitka << b->text();
        otazka->vychozi = box->defaultButton() ? box->defaultButton()->text() : QString();
        if (potom)
            potom(box);
        // The answer is looked up by object name (Zpet, Zahodit, Ulozit), while the labels checked
        // in otazka are the Czech texts.
        box->findChild<QPushButton *>(odpoved)->click();
    });
    return otazka;
}
} // namespace

class TestZavreni : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;

private slots:
    void initTestCase()
    {
        // Qt's own dialogs are widgets that the helpers can find and fill; native ones would not
        // be.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        FormatCisel::Nastav(u',', u' ');
    }

    void bezOtazky_data()
    {
        QTest::addColumn<QString>("stav");
        QTest::newRow("prázdná tabulka") << "prazdna";
        QTest::newRow("vyprázdněná tabulka") << "vyprazdnena";
        QTest::newRow("nezměněný soubor") << "soubor";
        QTest::newRow("změna vrácená zpět") << "vraceno";
        QTest::newRow("uložená tabulka") << "ulozena";
    }

    void bezOtazky()
    {
        // Each row builds one state; none of them may raise a dialog on close, and close must then
        // return true.
        QFETCH(QString, stav);
        Thlavni okno(m_slozka.path());
        okno.show();
        if (stav == QLatin1String("vyprazdnena")) {
            Vloz(okno, QStringLiteral("1\t0100\t5\n"));
            // The table is emptied after a paste, so changes were made and yet nothing is left to
            // lose.
            okno.Akce_VyprazdnitTabulku->trigger();
        } else if (stav != QLatin1String("prazdna")) {
            const QString soubor = ZapisDo(m_slozka, QStringLiteral("a.csv"), "9\t0100\t1,25\n");
            PriDalsimDialogu([&](QWidget *w) { ZadejSoubor(w, soubor, QStringLiteral("Dokument CSV (*.csv)")); });
            okno.Akce_OtevritExecute();
            QCOMPARE(okno.Tabulka().PocetZaznamu(), 1);
            if (stav == QLatin1String("vraceno")) {
                Vloz(okno, QStringLiteral("1\t0100\t5\n"));
                // Undo brings the table back to the opened file, so the pasted row no longer
                // counts as a change.
                okno.Akce_Zpet->trigger();
            } else if (stav == QLatin1String("ulozena")) {
                Vloz(okno, QStringLiteral("1\t0100\t5\n"));
                const QString cil = m_slozka.filePath(QStringLiteral("ulozena.json"));
                PriDalsimDialogu([&](QWidget *w) { ZadejSoubor(w, cil); });
                // The table is saved after the paste; the test expects a save, not only an export,
                // to clear the question.
                okno.Akce_UlozitTabulku->trigger();
                QVERIFY(QFile::exists(cil));
            }
        }
        bool zavreno = false;
        // ObjevilSeDialog reports whether any dialog showed during the call; with none shown,
        // close() must have been accepted.
        QVERIFY(!ObjevilSeDialog([&] { zavreno = okno.close(); }));
        QVERIFY(zavreno);
    }

    void otazka_data()
    {
        QTest::addColumn<bool>("klavesou");
        QTest::addColumn<QString>("odpoved");
        QTest::addColumn<bool>("zavreno");
        // Three answers for each of the two ways of closing make six rows, and only Zpět keeps the
        // window open.
        for (const bool klavesou : {false, true}) {
            const char *jak = klavesou ? "Ctrl+Q" : "zavření okna";
            QTest::addRow("%s, Zpět", jak) << klavesou << "Zpet" << false;
            QTest::addRow("%s, Zahodit", jak) << klavesou << "Zahodit" << true;
            QTest::addRow("%s, Uložit tabulku", jak) << klavesou << "Ulozit" << true;
        }
    }

    void otazka()
    {
        QFETCH(bool, klavesou);
        QFETCH(QString, odpoved);
        QFETCH(bool, zavreno);
        Thlavni okno(m_slozka.path());
        okno.show();
        // Ctrl+Q is sent to the window, so the window must be active for the key to reach its
        // shortcut.
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        Vloz(okno, QStringLiteral("19-2000145399\t0800\t1500\n"));
        QVERIFY(okno.NeulozeneZmeny());

        const QString cil = m_slozka.filePath(QStringLiteral("pred_zavrenim.csv"));
        // All rows share one folder, so a file left by an earlier Uložit row would make the
        // existence check below pass for the wrong reason.
        QFile::remove(cil);
        // For Uložit the save dialog opens while the question is still on screen, so its handler
        // is set from inside the question's handler, and the box is handed to PriDalsimDialogu
        // with it.
        const auto otazka = Odpovez(odpoved, [&](QWidget *box) {
            if (odpoved == QLatin1String("Ulozit"))
                PriDalsimDialogu([&](QWidget *w) { ZadejSoubor(w, cil); }, box);
        });
        if (klavesou)
            QTest::keyClick(&okno, Qt::Key_Q, Qt::ControlModifier);
        else
            okno.close();
        // Polled, because the key press may reach the window only once events are processed.
        QTRY_VERIFY(otazka->zobrazena);
        otazka->tlacitka.sort(); // their order is the platform's
        QCOMPARE(otazka->tlacitka, (QStringList{"Uložit tabulku", "Zahodit", "Zpět"}));
        // Zpět is the default, so pressing Enter keeps both the window and the table.
        QCOMPARE(otazka->vychozi, QStringLiteral("Zpět"));
        QCOMPARE(okno.isVisible(), !zavreno);
        QCOMPARE(QFile::exists(cil), odpoved == QLatin1String("Ulozit"));
        if (odpoved == QLatin1String("Ulozit")) {
            TabulkaPlateb zpet;
            NactiCSV(cil, zpet);
            // The file written from the question reads back to the same rows the window shows.
            QCOMPARE(Obsah(zpet), Obsah(okno.Tabulka()));
        }
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 1); // no answer touches the table
    }

    // Saving from the question and then cancelling its dialog keeps the window.
    void ulozeniZruseno()
    {
        Thlavni okno(m_slozka.path());
        okno.show();
        Vloz(okno, QStringLiteral("1\t0100\t5\n"));
        const auto otazka = Odpovez(QStringLiteral("Ulozit"), [](QWidget *box) {
            // The save dialog is rejected, as a user pressing Cancel would do.
            PriDalsimDialogu([](QWidget *w) { static_cast<QDialog *>(w)->reject(); }, box);
        });
        // close() returns false: a cancelled save counts as going back, and the changes stay
        // unsaved.
        QVERIFY(!okno.close());
        QVERIFY(otazka->zobrazena);
        QVERIFY(okno.isVisible());
        QVERIFY(okno.NeulozeneZmeny());
    }
};

QTEST_MAIN(TestZavreni)
#include "test_zavreni.moc"
