// The warnings before export in the window, the account report's bank name
// and IBAN, and the update of the bank-code list from the Nástroje menu.

#include "PomocnikSouboru.h"
#include "abo/DialogVarovaniExportu.h"
#include "abo/Texportabo.h"
#include "accounts/SeznamKoduBank.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/PomocnikDialogu.h"
#include "net/ZastupnyServer.h"
#include "PomocnikTabulky.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A dozen rows with warnings among valid ones: every kind of finding.
void NaplnVarovani(TabulkaPlateb &tabulka)
{
    // Each row becomes one record, numbered from 1 in the order listed. Rows 1, 9, 13, 14 and 15
    // get no finding. Row 10 still repeats row 9 although it writes the bank code as 710, the
    // amount as "5 000,00 Kč" and the symbol as 0001, so the repeat check compares normalised
    // values. Row 8 repeats row 1 although its later fields differ, so only account, code, amount
    // and symbol count. Rows 13 to 15 differ in the symbol or by 0,01 in the amount, so none of
    // them repeats another.
    const QList<TPolozka> radky{
        {"19-2000145399", "0800", "1500,00", "2026001", "308", "", "Faktura 2026001"},
        {"19-2000145398", "0800", "200,00", "2026002"},          // base fails
        {"18-2000145399", "0800", "300,00", "2026003"},          // prefix fails
        {"0", "0800", "10,00", "2026004"},                       // all zeros
        {"6469422005", "4000", "99,50", "2026005"},              // withdrawn code
        {"6469422005", "6100", "99,50", "2026006"},              // withdrawn code
        {"6469422005", "2020", "99,50", "2026007"},              // withdrawn code
        {"19-2000145399", "0800", "1500,00", "2026001", "", "", "Faktura 2026001 znovu"}, // repeats row 1
        {"178124-4159", "0710", "5000,00", "1"},
        {"178124-4159", "710", "5 000,00 Kč", "0001"},           // repeats row 9
        {"178124-4159", "0710", "5000,00", "1"},                 // repeats row 9 again
        {"1234567890", "1234", "1,00", ""},                      // base fails, unknown code
        {"2953889944", "0300", "42,00", "77"},
        {"2953889944", "0300", "42,00", "78"},
        {"2953889944", "0300", "42,01", "77"},
    };
    // The order of insertion fixes the record numbers the warning text quotes.
    for (const TPolozka &p : radky)
        PridejPolozku(tabulka, p);
}

// The header is set through the window's Ini() before each export in these tests. Only these three
// fields are filled.
TINI Hlavicka()
{
    // Fields not set here keep the defaults of a default-constructed TINI.
    TINI ini;
    ini.NazevKlienta = QStringLiteral("Pekárna Úsvit");
    ini.CisloUctu = QStringLiteral("2900123456");
    ini.SmerovyKod = QStringLiteral("2010");
    return ini;
}

// Waits for a message box (the update's progress dialog comes first), takes
// its text and closes it.
std::shared_ptr<ZachycenaZprava> ZachytZpravuPoPrubehu()
{
    // The record is shared between the caller and the timer's lambda, so the caller can read what
    // the lambda filled in after the modal call returns.
    auto zprava = std::make_shared<ZachycenaZprava>();
    auto *casovac = new QTimer(qApp);
    QObject::connect(casovac, &QTimer::timeout, casovac, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The progress dialog of the update is also modal, but it is not a QMessageBox, so it is
        // passed over until the message box replaces it.
        if (!box || !box->isVisible())
            return;
        // The timer stops and deletes itself after the first box, so each call captures exactly
        // one message.
        casovac->stop();
        casovac->deleteLater();
        zprava->zobrazena = true;
        zprava->titulek = box->windowTitle();
        zprava->text = box->text();
        zprava->ikona = box->icon();
        // Accepting the box ends its modal loop, which lets the blocking trigger() in the test
        // return.
        box->accept();
    });
    // The timer must be running before the action is triggered, because the trigger blocks inside
    // the modal dialogs it opens.
    casovac->start(10);
    return zprava;
}
} // namespace

class TestVarovaniOkno : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each one starts with a decimal comma and a space as the
    // thousands separator.
    void init()
    {
        FormatCisel::Nastav(u',', u' ');
        QVERIFY(m_slozka.isValid());
    }

    // Enter and Esc go back: the export window does not open.
    void vychoziJeZpet_data()
    {
        // A key code of 0 means the row clicks the Zpět button instead of pressing a key.
        QTest::addColumn<int>("klavesa");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("tlacitko Zpet") << 0;
    }

    void vychoziJeZpet()
    {
        QFETCH(int, klavesa);
        Thlavni okno(m_slozka.path());
        okno.Ini() = Hlavicka();
        NaplnVarovani(okno.Tabulka());
        QStringList otevrena;
        QString text, seznam;
        bool vychoziZpet = false;
        bool rozvrzeni = false;
        // The handler receives the first dialog the export opens, which must be the warning
        // dialog.
        PriDalsimDialogu([&](QWidget *w) {
            otevrena << w->metaObject()->className();
            auto *dialog = qobject_cast<DialogVarovaniExportu *>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Varování před exportem"));
            QCOMPARE(dialog->Exportovat()->text(), QStringLiteral("Přesto exportovat"));
            QCOMPARE(dialog->Zpet()->text(), QStringLiteral("Zpět k úpravám"));
            // The focus the dialog gives when it is active, whether or not the
            // offscreen platform has activated it yet.
            vychoziZpet = dialog->Zpet()->isDefault() && !dialog->Exportovat()->isDefault()
                          && dialog->focusWidget() == dialog->Zpet();
            // Checks that the dialog arranges its widgets with a layout.
            rozvrzeni = dialog->layout() != nullptr;
            text = dialog->Text()->toPlainText();
            QVERIFY(dialog->Text()->isReadOnly());
            seznam = dialog->findChild<QLabel *>(QStringLiteral("La_SeznamKodu"))->text();
            // Should a second dialog follow, it is noted and closed.
            PriDalsimDialogu([&](QWidget *dalsi) {
                otevrena << dalsi->metaObject()->className();
                dalsi->close();
            }, nullptr, 500);
            // The key goes to the widget that has focus, so Enter proves that Zpět holds both the
            // focus and the default.
            if (klavesa)
                QTest::keyClick(dialog->focusWidget(), Qt::Key(klavesa));
            else
                dialog->Zpet()->click();
        });
        okno.Akce_ExportABO->trigger();
        QTest::qWait(700);
        // Only the warning dialog may have opened; going back must not lead on to the export
        // window.
        QCOMPARE(otevrena, QStringList{QStringLiteral("DialogVarovaniExportu")});
        QVERIFY(vychoziZpet);
        QVERIFY(rozvrzeni);
        QCOMPARE(seznam, QStringLiteral("Kódy bank podle: seznam kódů bank vestavěný v programu, stav k 4. 1. 2026."));
        const QString opakuje = QStringLiteral("(stejný účet, kód banky, částka i variabilní symbol)");
        const QString kod = QStringLiteral(" není v seznamu kódů bank (vestavěný seznam, stav k 4. 1. 2026)");
        // There are ten lines for fifteen rows. Record 12 has two findings, and they are joined by
        // "; " on one line instead of being given two lines.
        QCOMPARE(text.split(u'\n'),
                 QStringList({"Záznam 2: číslo účtu 19-2000145398 nesplňuje kontrolu číslic",
                              "Záznam 3: předčíslí účtu 18-2000145399 nesplňuje kontrolu číslic",
                              "Záznam 4: účet 0 má základní číslo ze samých nul",
                              "Záznam 5: kód banky 4000" + kod,
                              "Záznam 6: kód banky 6100" + kod,
                              "Záznam 7: kód banky 2020" + kod,
                              "Záznam 8: opakuje záznam 1 " + opakuje,
                              "Záznam 10: opakuje záznam 9 " + opakuje,
                              "Záznam 11: opakuje záznam 9 " + opakuje,
                              "Záznam 12: číslo účtu 1234567890 nesplňuje kontrolu číslic; kód banky 1234" + kod}));
    }

    // "Přesto exportovat" opens the export window with every row.
    void prestoExportovat()
    {
        Thlavni okno(m_slozka.path());
        okno.Ini() = Hlavicka();
        NaplnVarovani(okno.Tabulka());
        QStringList otevrena;
        int radku = 0;
        PriDalsimDialogu([&](QWidget *w) {
            otevrena << w->metaObject()->className();
            auto *dialog = qobject_cast<DialogVarovaniExportu *>(w);
            QVERIFY(dialog);
            // The handler is re-armed from inside the warning, so it catches the window that the
            // click on Přesto exportovat opens.
            PriDalsimDialogu([&](QWidget *dalsi) {
                otevrena << dalsi->metaObject()->className();
                if (auto *export_ = qobject_cast<Texportabo *>(dalsi))
                    radku = int(export_->findChild<QPlainTextEdit *>()->blockCount());
                dalsi->close();
            }, dialog);
            dialog->Exportovat()->click();
        });
        okno.Akce_ExportABO->trigger();
        QCOMPARE(otevrena, (QStringList{QStringLiteral("DialogVarovaniExportu"), QStringLiteral("Texportabo")}));
        // All 15 rows reach the export text, including those that were warned about, and the text
        // holds 5 lines besides them.
        QCOMPARE(radku, 15 + 5);
    }

    // No warnings: straight to the export window.
    void bezVarovani()
    {
        Thlavni okno(m_slozka.path());
        okno.Ini() = Hlavicka();
        // The two rows differ only in the variable symbol, so they are not a repeat, and the
        // account passes its check.
        PridejPolozku(okno.Tabulka(), {"19-2000145399", "0800", "1500,00", "1"});
        PridejPolozku(okno.Tabulka(), {"19-2000145399", "0800", "1500,00", "2"});
        QStringList otevrena;
        PriDalsimDialogu([&](QWidget *w) {
            otevrena << w->metaObject()->className();
            w->close();
        });
        okno.Akce_ExportABO->trigger();
        QCOMPARE(otevrena, QStringList{QStringLiteral("Texportabo")});
    }

    // The report keeps the line and adds the bank's name and the IBAN.
    void kontrolaUctu()
    {
        Thlavni okno(m_slozka.path());
        PridejPolozku(okno.Tabulka(), {"19-2000145399", "0800", "1,00"});
        PridejPolozku(okno.Tabulka(), {"1234567890", "4000", "1,00"});
        QString text;
        PriDalsimDialogu([&](QWidget *w) {
            text = w->findChild<QPlainTextEdit *>()->toPlainText();
            w->close();
        });
        okno.Akce_KontrolaUctu->trigger();
        // Accounts are printed as a six-digit prefix and a ten-digit base, with the bank name and
        // the IBAN after tabs. Code 4000 is not in the built-in list, so its row is reported as
        // CHYBNÝ.
        QCOMPARE(text, QStringLiteral("1. Účet 000019-2000145399 je OK\tČeská spořitelna, a.s.\tCZ6508000000192000145399\n"
                                      "2. Účet 000000-1234567890 je CHYBNÝ\tneznámý kód banky"));
    }

    // Nástroje -> Aktualizovat seznam kódů bank, against the stand-in.
    void aktualizaceZNabidky()
    {
        Thlavni okno(m_slozka.path());
        QMenu *nastroje = okno.menuBar()->findChild<QMenu *>(QStringLiteral("HMenu_Nastroje"));
        QVERIFY(nastroje);
        QVERIFY(nastroje->actions().contains(okno.Akce_AktualizovatSeznamKodu));
        QCOMPARE(okno.Akce_AktualizovatSeznamKodu->iconText(), QStringLiteral("Aktualizovat seznam kódů bank"));

        // The new list is the built-in one with a line for code 4000 inserted before the line that
        // starts with 8610.
        QFile vestaveny(QStringLiteral(":/data/kody_bank_CR.csv"));
        QVERIFY(vestaveny.open(QIODevice::ReadOnly));
        QByteArray novy = vestaveny.readAll();
        novy.replace("8610;", "4000;Nová banka, a.s.;;\r\n8610;");
        ZastupnyServer server;
        QVERIFY(server.Posloucha());
        // The window downloads its list from the local server instead of the usual address.
        okno.NastavCilSeznamuKodu(CilOdeslani(server.Adresa()));

        // A failure keeps the list and says why, with a warning.
        server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, "<html>chyba</html>\n");
        auto zprava = ZachytZpravuPoPrubehu();
        okno.Akce_AktualizovatSeznamKodu->trigger();
        QVERIFY(zprava->zobrazena);
        QCOMPARE(zprava->ikona, QMessageBox::Warning);
        QVERIFY2(zprava->text.startsWith(QStringLiteral("Seznam kódů bank se nepodařilo aktualizovat: stažený soubor "
                                                        "není seznam kódů bank")),
                 qPrintable(zprava->text));
        // A failed update writes no file into the program folder.
        QVERIFY(!QFile::exists(m_slozka.filePath(QStringLiteral("kody_bank_CR.csv"))));

        server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, novy);
        zprava = ZachytZpravuPoPrubehu();
        okno.Akce_AktualizovatSeznamKodu->trigger();
        QVERIFY(zprava->zobrazena);
        // Success is reported without an icon, and failure with a warning icon.
        QCOMPARE(zprava->ikona, QMessageBox::NoIcon);
        QVERIFY2(zprava->text.startsWith(QStringLiteral("Seznam kódů bank je aktualizován: 48 kódů")), qPrintable(zprava->text));
        QVERIFY2(zprava->text.contains(QStringLiteral("Nové kódy: 4000 (Nová banka, a.s.).")), qPrintable(zprava->text));
        // The saved file is byte for byte what was downloaded.
        QCOMPARE(Precti(m_slozka.filePath(QStringLiteral("kody_bank_CR.csv"))), novy);
        // Platny() is the list that is in effect for the process, so the change is seen at once by
        // everything that checks codes.
        QVERIFY(SeznamKoduBank::Platny().Obsahuje(u"4000"));

        // The export now knows 4000.
        okno.Ini() = Hlavicka();
        // This row was warned about as record 5 before the update. Now the export opens directly.
        PridejPolozku(okno.Tabulka(), {"6469422005", "4000", "99,50", "1"});
        QStringList otevrena;
        PriDalsimDialogu([&](QWidget *w) {
            otevrena << w->metaObject()->className();
            w->close();
        });
        okno.Akce_ExportABO->trigger();
        QCOMPARE(otevrena, QStringList{QStringLiteral("Texportabo")});
        // The downloaded list is removed from the shared folder, so a window created later on this
        // folder does not load it.
        QVERIFY(QFile::remove(m_slozka.filePath(QStringLiteral("kody_bank_CR.csv"))));
    }

    // A list beside the program that cannot be read is named at start.
    void rozbityseznamPriStartu()
    {
        // A folder of its own keeps the broken list away from the shared m_slozka.
        QTemporaryDir slozka;
        Zapis(slozka.filePath(QStringLiteral("kody_bank_CR.csv")), "nesmysl\nnesmysl\n");
        // The capture is armed before the window is constructed, because the warning appears while
        // the window starts. QTRY_VERIFY waits for it.
        auto zprava = ZachytZpravu();
        Thlavni okno(slozka.path());
        QTRY_VERIFY(zprava->zobrazena);
        QCOMPARE(zprava->ikona, QMessageBox::Warning);
        // The message names the file by its full path, with native separators.
        QVERIFY2(zprava->text.contains(QDir::toNativeSeparators(slozka.filePath(QStringLiteral("kody_bank_CR.csv")))),
                 qPrintable(zprava->text));
        // An unreadable file leaves the built-in list in effect.
        QCOMPARE(SeznamKoduBank::Platny().Puvod(), SeznamKoduBank::Zdroj::Vestaveny);
    }

private:
    // One folder serves as the window's folder for every test function. Files written by one test
    // stay there for the later tests unless they are removed.
    QTemporaryDir m_slozka;
};

QTEST_MAIN(TestVarovaniOkno)
#include "test_varovani_okno.moc"
