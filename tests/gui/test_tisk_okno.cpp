// The printout from the windows: Soubor → Tisk dávky… (Ctrl+P) and the
// export window's Tisk… open Qt's print preview in Czech; what it prints is
// what velmora-abo print writes, and from the export window what the edited
// text will send.

#include "abo/DialogVarovaniExportu.h"
#include "abo/EditorABO.h"
#include "abo/Texportabo.h"
#include "app/DatumDavky.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "common/PrekladQt.h"
#include "gui/PomocnikDialogu.h"
#include "import/NactiCSV.h"
#include "print/PomocnikPdf.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

namespace {
// Runs `otevri`; a print preview it opens is printed into `pdf` as its print
// button would (the same paint request, on a PDF printer with the preview's
// page) and closed. Whether a preview appeared.
bool TiskniNahled(const std::function<void()> &otevri, const QString &pdf, QString *titulek = nullptr)
{
    auto videno = std::make_shared<bool>(false);
    auto *casovac = new QTimer(qApp);
    QObject::connect(casovac, &QTimer::timeout, casovac, [=] {
        // Other dialogs (a warning before) are left to their own handlers.
        auto *nahled = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!nahled || !nahled->isVisible())
            return;
        casovac->stop();
        *videno = true;
        if (titulek)
            *titulek = nahled->windowTitle();
        {
            QPrinter tiskarna(QPrinter::HighResolution);
            tiskarna.setOutputFormat(QPrinter::PdfFormat);
            tiskarna.setOutputFileName(pdf);
            tiskarna.setPageLayout(nahled->printer()->pageLayout());
            emit nahled->paintRequested(&tiskarna);
        }
        nahled->reject();
    });
    casovac->start(10);
    otevri();
    // No preview opens after the call has returned.
    delete casovac;
    return *videno;
}

// Opens the export window from `okno` and hands it to `akce`; the warnings
// before export (the example's first account fails its check digits) are
// answered "Přesto exportovat".
void VOkneExportu(Thlavni &okno, const std::function<void(QWidget *)> &akce)
{
    PriDalsimDialogu([=](QWidget *w) {
        if (auto *varovani = qobject_cast<DialogVarovaniExportu *>(w)) {
            PriDalsimDialogu(akce, varovani);
            varovani->Exportovat()->click();
            return;
        }
        akce(w);
    });
    okno.Akce_ExportABO->trigger();
}

QString CliPdf(const QString &pdf, const QString &nastaveni, const QString &vstup)
{
    QProcess proces;
    proces.start(QStringLiteral(VELMORA_ABO),
                 {"print", "--date", "2026-12-13", "--settings", nastaveni, "--output", pdf, vstup});
    proces.waitForFinished(60000);
    return proces.exitCode() == 0 ? BezMezer(TextPdf(pdf)) : QString();
}
} // namespace

class TestTiskOkno : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;
    QString m_vstup = QStringLiteral(VELMORA_TESTDATA "/cli/priklad.csv");

    QString Pdf(const char *nazev) const { return m_slozka.filePath(QLatin1String(nazev)); }

    void Nacti(Thlavni &okno)
    {
        NactiCSV(m_vstup, okno.Tabulka());
        okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"))->NastavDatum(QDate(2026, 12, 13));
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        FormatCisel::Nastav(u',', QChar(0x00A0));
        QVERIFY(!NactiPrekladQt(*qApp).isEmpty());
        QVERIFY(m_slozka.isValid());
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_TESTDATA "/cli/priklad.ini"),
                            m_slozka.filePath(QStringLiteral("VelmoraFIO.ini"))));
    }

    void polozkaMenu()
    {
        Thlavni okno(m_slozka.path());
        auto *soubor = okno.menuBar()->findChild<QMenu *>(QStringLiteral("HMenu_Soubor"));
        QVERIFY(soubor);
        QVERIFY(soubor->actions().contains(okno.Akce_TiskDavky));
        QCOMPARE(okno.Akce_TiskDavky->text(), QStringLiteral("&Tisk dávky…"));
        QCOMPARE(okno.Akce_TiskDavky->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }

    // Ctrl+P in the grid: the Czech preview; its PDF says what the command
    // line's says.
    void zHlavnihoOkna()
    {
        Thlavni okno(m_slozka.path());
        Nacti(okno);
        okno.show();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        okno.Grid1()->setFocus();
        QString titulek;
        QVERIFY(TiskniNahled([&] { QTest::keyClick(okno.Grid1(), Qt::Key_P, Qt::ControlModifier); },
                             Pdf("okno.pdf"), &titulek));
        QCOMPARE(titulek, QStringLiteral("Náhled tisku: Příkaz k úhradě – hromadný"));
        QCOMPARE(StranPdf(Pdf("okno.pdf")), 1);
        const QString zOkna = BezMezer(TextPdf(Pdf("okno.pdf")));
        QVERIFY(zOkna.contains(QStringLiteral("Počet příkazů: 2, celkem 1 750,50 Kč")));
        QCOMPARE(zOkna, CliPdf(Pdf("cli.pdf"), m_slozka.filePath(QStringLiteral("VelmoraFIO.ini")), m_vstup));
    }

    // Qt's own texts of the preview and of its print dialog are Czech.
    void ceskeTextyQt()
    {
        Thlavni okno(m_slozka.path());
        Nacti(okno);
        auto texty = std::make_shared<QStringList>();
        auto *casovac = new QTimer(&okno);
        QObject::connect(casovac, &QTimer::timeout, casovac, [=] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *nahled = qobject_cast<QPrintPreviewDialog *>(w)) {
                if (!texty->isEmpty())
                    return;
                QAction *tisk = nullptr;
                for (QAction *a : nahled->findChildren<QAction *>()) {
                    if (a->text().isEmpty())
                        continue;
                    texty->append(a->text());
                    if (a->text() == QStringLiteral("Tisk"))
                        tisk = a;
                }
                texty->append(tisk ? QStringLiteral("[tisk]") : QStringLiteral("[bez tisku]"));
                if (tisk)
                    QTimer::singleShot(0, tisk, &QAction::trigger);
                else
                    nahled->reject();
            } else if (auto *dialog = qobject_cast<QDialog *>(w)) {
                // The print dialog over the preview.
                texty->append(QStringLiteral("[dialog] ") + dialog->windowTitle());
                dialog->reject();
                if (auto *nahled = qobject_cast<QPrintPreviewDialog *>(dialog->parentWidget()))
                    QTimer::singleShot(0, nahled, &QDialog::reject);
            }
        });
        casovac->start(10);
        okno.Akce_TiskDavky->trigger();
        casovac->stop();
        QVERIFY2(texty->contains(QStringLiteral("[tisk]")), qPrintable(texty->join(u'|')));
        QVERIFY2(texty->contains(QStringLiteral("[dialog] Tisk")), qPrintable(texty->join(u'|')));
        for (const char *anglicky : {"Print", "Page setup", "Next page", "Previous page", "Zoom in", "Zoom out",
                                     "Portrait", "Landscape", "Fit width", "Fit page"})
            QVERIFY2(!texty->contains(QLatin1String(anglicky)), anglicky);
    }

    // The export's checks come first: an empty table gets the export's
    // message and no preview.
    void prazdnaTabulka()
    {
        Thlavni okno(m_slozka.path());
        auto zprava = ZachytZpravu();
        okno.Akce_TiskDavky->trigger();
        QTRY_VERIFY(zprava->zobrazena);
        QCOMPARE(zprava->text, QStringLiteral("Tabulka neobsahuje ani jeden záznam. Není co exportovat."));
    }

    // A day that does not exist stops the printout as it stops the export.
    void neplatneDatum()
    {
        Thlavni okno(m_slozka.path());
        Nacti(okno);
        auto *datum = okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"));
        datum->Pole()->setText(QStringLiteral("31.02.2026"));
        auto zprava = ZachytZpravu();
        okno.Akce_TiskDavky->trigger();
        QTRY_VERIFY(zprava->zobrazena);
        QCOMPARE(zprava->text, QStringLiteral("„%1“ není platné datum platby. Opravte datum a spusťte tisk znovu.")
                                   .arg(datum->Text()));
    }

    // From the export window: the text as it stands; an edited message is
    // printed as edited.
    void zExportu()
    {
        Thlavni okno(m_slozka.path());
        Nacti(okno);
        auto videno = std::make_shared<int>(0);
        VOkneExportu(okno, [=, this](QWidget *w) {
            auto *vyvoz = qobject_cast<Texportabo *>(w);
            QVERIFY(vyvoz);
            auto *tisk = vyvoz->findChild<QPushButton *>(QStringLiteral("Tl_Tisk"));
            QVERIFY(tisk);
            QCOMPARE(tisk->text(), QStringLiteral("Tisk…"));
            *videno += TiskniNahled([tisk] { tisk->click(); }, Pdf("export.pdf"));
            // The last item's message: "Faktura č. 2026001" becomes "Faktura č. 2026009".
            QTextCursor kurzor(vyvoz->SynEdit1()->document()->findBlockByNumber(3));
            kurzor.movePosition(QTextCursor::EndOfBlock);
            kurzor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 1);
            kurzor.insertText(QStringLiteral("9"));
            *videno += TiskniNahled([tisk] { tisk->click(); }, Pdf("upraveny.pdf"));
            vyvoz->reject();
        });
        QCOMPARE(*videno, 2);
        const QString zCli = CliPdf(Pdf("cli2.pdf"), m_slozka.filePath(QStringLiteral("VelmoraFIO.ini")), m_vstup);
        QCOMPARE(BezMezer(TextPdf(Pdf("export.pdf"))), zCli);
        const QString upraveny = BezMezer(TextPdf(Pdf("upraveny.pdf")));
        QVERIFY(upraveny.contains(QStringLiteral("0308 Faktura č. 2026009\n")));
        QVERIFY(!upraveny.contains(QStringLiteral("2026001\n")));
    }

    // A text that no longer adds up warns as a save does; the default goes
    // back to the text, "Přesto vytisknout" prints it with the finding.
    void nesouhlasiciText()
    {
        Thlavni okno(m_slozka.path());
        Nacti(okno);
        auto vysledky = std::make_shared<QStringList>();
        VOkneExportu(okno, [=, this](QWidget *w) {
            auto *vyvoz = qobject_cast<Texportabo *>(w);
            QVERIFY(vyvoz);
            // The first item's amount 1 500,00 becomes 1 600,00; the group total stays.
            QTextCursor kurzor(vyvoz->SynEdit1()->document()->findBlockByNumber(3));
            kurzor.setPosition(kurzor.position() + 28);
            kurzor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 1);
            QCOMPARE(kurzor.selectedText(), QStringLiteral("5"));
            kurzor.insertText(QStringLiteral("6"));
            auto *tisk = vyvoz->findChild<QPushButton *>(QStringLiteral("Tl_Tisk"));

            // Back to the text: the default.
            auto zprava = std::make_shared<QString>();
            PriDalsimDialogu([=](QWidget *box) {
                *zprava = qobject_cast<QMessageBox *>(box)->text();
                QCOMPARE(box->findChild<QPushButton *>(QStringLiteral("Pokracovat"))->text(),
                         QStringLiteral("Přesto vytisknout"));
                QTest::keyClick(box, Qt::Key_Return);
            }, vyvoz);
            vysledky->append(TiskniNahled([tisk] { tisk->click(); }, Pdf("nic.pdf")) ? "náhled" : "zpět");
            vysledky->append(*zprava);

            PriDalsimDialogu([=](QWidget *box) {
                box->findChild<QPushButton *>(QStringLiteral("Pokracovat"))->click();
            }, vyvoz);
            vysledky->append(TiskniNahled([tisk] { tisk->click(); }, Pdf("presto.pdf")) ? "náhled" : "zpět");
            vyvoz->reject();
        });
        QCOMPARE(vysledky->size(), 3);
        QCOMPARE(vysledky->at(0), QStringLiteral("zpět"));
        QVERIFY(vysledky->at(1).contains(QStringLiteral("nesouhlasí se součtem položek")));
        QCOMPARE(vysledky->at(2), QStringLiteral("náhled"));
        const QString text = BezMezer(TextPdf(Pdf("presto.pdf")));
        QVERIFY(text.contains(QStringLiteral("Počet příkazů: 2, celkem 1 850,50 Kč")));
        QVERIFY(text.contains(QStringLiteral("! Celková částka skupiny na řádku 3 (1 750,50 Kč) nesouhlasí se součtem "
                                             "položek (1 850,50 Kč).")));
        QVERIFY(text.contains(QStringLiteral("1 600,00 2026001")));
    }
};

QTEST_MAIN(TestTiskOkno)
#include "test_tisk_okno.moc"
