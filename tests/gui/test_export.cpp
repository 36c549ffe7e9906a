/*
 * Drives the ABO export from the main window Thlavni and the export window Texportabo. It covers
 * the checks run before export and their Czech warnings, the duplicate-row warning dialog, the
 * preview's lines and change marks, and saving, either directly through UlozDo or through the file
 * dialog that Tl_UlozitABOClick opens. Most tests fill a TabulkaPlateb with the worked example and
 * compare the saved bytes with SouborPrikladu, or with a copy changed by the expected edit.
 * Dialogs are answered by handlers armed with PriDalsimDialogu before the action that opens them,
 * and messages are caught with ZachytZpravu. The account check of the main window is tested at the
 * end.
 */
#include "abo/DialogVarovaniExportu.h"
#include "abo/EditorABO.h"
#include "abo/Texportabo.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/DenikTestu.h"
#include "gui/PomocnikDialogu.h"
#include "gui/ZnackaZmeny.h"

#include <QAction>
#include "app/DatumDavky.h"
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include "common/VelmoraChyba.h"
#include "PomocnikTabulky.h"
#include <QTest>

namespace {
TPolozka Radek(const QString &ucet, const QString &kod, const QString &castka)
{
    // Only account, bank code and amount are given; the other fields keep TPolozka's defaults.
    return TPolozka{ucet, kod, castka};
}

// The worked example: two payments from Pekárna Úsvit on 13 December 2026.
TINI HlavickaPrikladu()
{
    // Only name, account and bank code are set; every other TINI field stays at its default.
    TINI ini;
    ini.NazevKlienta = QStringLiteral("Pekárna Úsvit");
    ini.CisloUctu = QStringLiteral("2900123456");
    ini.SmerovyKod = QStringLiteral("2010");
    return ini;
}

void NaplnPriklad(TabulkaPlateb &tabulka)
{
    // The first row carries 2026001, 308 and a message text. The second uses a prefixed account
    // and carries 77.
    PridejPolozku(tabulka, TPolozka{"123456789", "0800", "1500,00", "2026001", "308", "", "Faktura č. 2026001"});
    PridejPolozku(tabulka, TPolozka{"19-123457", "0100", "250,50", "", "", "77", ""});
}

// The expected bytes for the example: CRLF line ends, and a group total of 1 750,50 = 1 500,00 +
// 250,50. The accented letter of the message is a single byte, joined in with char() between the
// literals.
const QByteArray SouborPrikladu = QByteArray("UHL1131226Pekarna Usvit       0000000000001001\r\n"
                                             "1 1501 001001 2010\r\n"
                                             "2 000000-2900123456 000000000175050 131226\r\n"
                                             "000000-0123456789 000000000150000 0002026001 0008000308   AV:Faktura ")
                                  + char(0xE8)
                                  + QByteArray(". 2026001\r\n"
                                               "000019-0000123457 000000000025050 0000000000 0001000000 0000000077  \r\n"
                                               "3 +\r\n"
                                               "5 +\r\n");

QByteArray Obsah(const QString &cesta)
{
    QFile f(cesta);
    // A file that cannot be read gives a marker text, which equals no expected byte array, so the
    // comparison shows the problem.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nelze číst>");
}
} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The sender's account and bank code, which the export checks.
        QVERIFY(m_slozka.isValid());
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_TESTDATA "/cli/priklad.ini"),
                            m_slozka.filePath(QStringLiteral("VelmoraFIO.ini"))));
    }

    void init()
    {
        // Comma and space format before every test, so amounts such as "1 500,00" and "250,50"
        // parse.
        FormatCisel::Nastav(u',', u' ');
        // Several tests save the example batch: each starts with no journal of it.
        NovyDenikTestu();
    }

    void prazdnaTabulka()
    {
        Thlavni okno(m_slozka.path());
        // Capture is armed before trigger(), because the message opens inside it.
        auto zprava = ZachytZpravu();
        okno.Akce_ExportABO->trigger();
        QVERIFY(zprava->zobrazena);
        QCOMPARE(zprava->text, QStringLiteral("Tabulka neobsahuje ani jeden záznam. Není co exportovat."));
        QCOMPARE(zprava->ikona, QMessageBox::NoIcon);
    }

    void kontrolyPredExportem_data()
    {
        QTest::addColumn<QList<TPolozka>>("radky");
        QTest::addColumn<QString>("varovani");

        // The first faulty row is reported: row 1's zero amount wins although row 2 has no
        // account.
        QTest::newRow("spatna castka pred chybejicim uctem")
            << QList<TPolozka>{Radek("123", "0800", "0"), Radek("", "0800", "10,00")}
            << "V záznamu 1 je chybně uvedená částka!";
        QTest::newRow("druhy radek bez uctu")
            << QList<TPolozka>{Radek("123", "0800", "10,00"), Radek("", "", "10,00")}
            << "V záznamu 2 schází číslo účtu!";
        // An account made only of spaces, or a bank code of space and tab, counts as missing.
        QTest::newRow("ucet z mezer") << QList<TPolozka>{Radek("   ", "0800", "10,00")}
                                      << "V záznamu 1 schází číslo účtu!";
        QTest::newRow("kod z mezer") << QList<TPolozka>{Radek("123", " \t", "10,00")}
                                     << "V záznamu 1 schází číslo směrový kód!";
        // One row per refused amount: zero, zero with decimals, negative, non-numeric and empty.
        for (const char *castka : {"0", "0,00", "-5,00", "abc", ""})
            QTest::newRow(qPrintable(QStringLiteral("castka '%1'").arg(QLatin1String(castka))))
                << QList<TPolozka>{Radek("123", "0800", QString::fromUtf8(castka))}
                << "V záznamu 1 je chybně uvedená částka!";
    }

    void kontrolyPredExportem()
    {
        QFETCH(QList<TPolozka>, radky);
        QFETCH(QString, varovani);
        Thlavni okno(m_slozka.path());
        for (const TPolozka &p : radky)
            PridejPolozku(okno.Tabulka(), p);
        auto zprava = ZachytZpravu();
        okno.Akce_ExportABO->trigger();
        QVERIFY(zprava->zobrazena);
        QCOMPARE(zprava->titulek, QStringLiteral("Pozor"));
        QCOMPARE(zprava->ikona, QMessageBox::Warning);
        QCOMPARE(zprava->text, varovani);
    }

    void platnaDavkaOtevreOkno()
    {
        Thlavni okno(m_slozka.path());
        // "1 500,00" and "1500" read as the same 1 500,00, and "Kč 15,50" as 15,50. That gives a
        // group total of 3 015,50.
        for (const char *castka : {"1 500,00", "Kč 15,50", "1500"})
            PridejPolozku(okno.Tabulka(), Radek("123", "0800", QString::fromUtf8(castka)));
        QString titulek, varovani;
        QStringList radky;
        // For the window opened after the warning: keeps its title and the preview lines, then
        // leaves with Escape; any other widget is simply closed.
        const auto exportniOkno = [&](QWidget *w) {
            titulek = w->windowTitle();
            if (auto *export_ = qobject_cast<Texportabo *>(w)) {
                radky = export_->SynEdit1()->Radky();
                QTest::keyClick(export_, Qt::Key_Escape);
            } else {
                w->close();
            }
        };
        // 1 500,00 and 1500 are the same payment: the warning first, then
        // the export all the same.
        PriDalsimDialogu([&](QWidget *w) {
            auto *dialog = qobject_cast<DialogVarovaniExportu *>(w);
            QVERIFY(dialog);
            varovani = dialog->Text()->toPlainText();
            // Armed on the warning dialog before Exportovat is clicked, so the export window that
            // follows is caught.
            PriDalsimDialogu(exportniOkno, dialog);
            dialog->Exportovat()->click();
        });
        okno.Akce_ExportABO->trigger();
        QCOMPARE(varovani, QStringLiteral("Záznam 3: opakuje záznam 1 (stejný účet, kód banky, částka i variabilní "
                                          "symbol)"));
        QCOMPARE(titulek, QStringLiteral("Export do výměnného formátu ABO"));
        // Eight lines: two header lines, the group line, three items and two closing lines. The
        // group total sits at columns 20–34 (3 015,50), and items 1 and 3 both show 1 500,00 at
        // 18–32.
        QCOMPARE(radky.size(), 8);
        QCOMPARE(radky[2].mid(20, 15), QStringLiteral("000000000301550"));
        QCOMPARE(radky[3].mid(18, 15), QStringLiteral("000000000150000"));
        QCOMPARE(radky[5].mid(18, 15), QStringLiteral("000000000150000"));
        QCOMPARE(okno.Tabulka().Bunka(3, 1), QStringLiteral("1 500,00")); // the table is untouched
    }

    void oknoExportu()
    {
        TabulkaPlateb tabulka;
        NaplnPriklad(tabulka);
        // A third row: the group total becomes 1 750,50 + 1,00 = 1 751,50, and the new item is
        // line index 5.
        PridejPolozku(tabulka, Radek("35-1234567899", "2010", "1,00"));
        const TINI ini = HlavickaPrikladu();
        Texportabo okno(nullptr, QDate(2026, 12, 13), ini, tabulka);
        QCOMPARE(okno.size(), QSize(750, 500));
        QCOMPARE(okno.minimumSize(), QSize(750, 500));
        QCOMPARE(okno.findChild<QPushButton *>(QStringLiteral("Tl_UlozitABO"))->text(),
                 QStringLiteral("Ulozit ABO do souboru"));
        QCOMPARE(okno.findChild<QPushButton *>(QStringLiteral("Tl_Storno"))->text(), QStringLiteral("Zrušit"));
        QVERIFY(!okno.SynEdit1()->isReadOnly());
        const QFontMetrics pismo(okno.SynEdit1()->font()); // columns line up
        // Equal widths for 'i' and 'W' mean a monospaced font, so the fixed columns of the ABO
        // lines stay aligned.
        QCOMPARE(pismo.horizontalAdvance(u'i'), pismo.horizontalAdvance(u'W'));
        QCOMPARE(okno.SynEdit1()->font().pixelSize(), 13);

        const QStringList radky = okno.SynEdit1()->Radky();
        QCOMPARE(radky.size(), 8);
        QCOMPARE(radky[2], QStringLiteral("2 000000-2900123456 000000000175150 131226"));
        QCOMPARE(radky[5], QStringLiteral("000035-1234567899 000000000000100 0000000000 0020100000    "));
        // The proposed name is the batch date in year-month-day form with .abo.
        QCOMPARE(okno.NavrhovanyNazev(), QStringLiteral("2026-12-13.abo"));
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        // A freshly filled preview has no change mark; ZnackaZmeny counts lines from 1.
        QVERIFY(!ZnackaZmeny(*okno.SynEdit1(), 1));
    }

    void ulozeniPrikladu()
    {
        TabulkaPlateb tabulka;
        NaplnPriklad(tabulka);
        Texportabo okno(nullptr, QDate(2026, 12, 13), HlavickaPrikladu(), tabulka);
        // A name with no extension gets .abo; UlozDo returns the path it actually wrote.
        const QString cesta = okno.UlozDo(m_slozka.filePath(QStringLiteral("platby")));
        QCOMPARE(cesta, m_slozka.filePath(QStringLiteral("platby.abo")));
        QCOMPARE(Obsah(cesta), SouborPrikladu);

        // A name with an extension stays as it is, and an existing file is replaced.
        const QString txt = m_slozka.filePath(QStringLiteral("platby.txt"));
        QFile stary(txt);
        QVERIFY(stary.open(QIODevice::WriteOnly));
        // The old content is longer than the new file, so a leftover tail would show up: the file
        // has to be replaced, not written over in place.
        stary.write("stary obsah, delsi nez novy soubor ABO ... ... ... ... ... ... ... ... ... ... ... "
                    "... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...");
        stary.close();
        QCOMPARE(okno.UlozDo(txt), txt);
        QCOMPARE(Obsah(txt), SouborPrikladu);
    }

    void upravenyRadekSeUlozi()
    {
        TabulkaPlateb tabulka;
        NaplnPriklad(tabulka);
        Texportabo okno(nullptr, QDate(2026, 12, 13), HlavickaPrikladu(), tabulka);
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        EditorABO *editor = okno.SynEdit1();
        // Block 4 (0-based) is the second item line. A space is typed and erased, then two letters
        // are added at its end.
        QTextCursor kurzor(editor->document()->findBlockByNumber(4));
        kurzor.movePosition(QTextCursor::EndOfBlock);
        editor->setTextCursor(kurzor);
        QTest::keyClick(editor, Qt::Key_Space);
        QTest::keyClick(editor, Qt::Key_Backspace);
        editor->insertPlainText(QStringLiteral("řž"));
        QVERIFY(ZnackaZmeny(*editor, 5));
        QVERIFY(!ZnackaZmeny(*editor, 4));
        QVERIFY(!ZnackaZmeny(*editor, 6));

        const QString cesta = okno.UlozDo(m_slozka.filePath(QStringLiteral("upraveny.abo")));
        QByteArray ocekavano = SouborPrikladu;
        // The saved line ends with the two added letters as two single bytes, just before the
        // CRLF.
        ocekavano.replace(QByteArray("0000000077  \r\n"), QByteArray("0000000077  \xF8\x9E\r\n"));
        QCOMPARE(Obsah(cesta), ocekavano);
    }

    // Text typed into the preview is composed before it is encoded: "c" and a
    // combining caron are the one byte of "č".
    void nahledSeUloziSlozeny()
    {
        TabulkaPlateb tabulka;
        NaplnPriklad(tabulka);
        Texportabo okno(nullptr, QDate(2026, 12, 13), HlavickaPrikladu(), tabulka);
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        EditorABO *editor = okno.SynEdit1();
        // Block 3 is the first item line, which ends with the message text.
        QTextCursor kurzor(editor->document()->findBlockByNumber(3));
        kurzor.movePosition(QTextCursor::EndOfBlock);
        editor->setTextCursor(kurzor);
        QTest::keyClicks(editor, QStringLiteral(" c"));
        // The caron as a key that types it (a dead key's or an input method's text).
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(QChar(0x030C)), Qt::NoModifier);
        // The editor still holds the two code points; they are joined only when the text is saved.
        QVERIFY(editor->Radky().at(3).endsWith(QString::fromUtf16(u"2026001 c\u030C")));

        QTemporaryDir slozka;
        // Bound to the export window, for the file dialog Tl_UlozitABOClick opens.
        PriDalsimDialogu([&](QWidget *w) { ZadejSoubor(w, slozka.filePath(QStringLiteral("slozeny.abo"))); }, &okno);
        okno.Tl_UlozitABOClick();
        QByteArray ocekavano = SouborPrikladu;
        // The typed " c" and caron come out as a space and one byte.
        ocekavano.replace(QByteArray(". 2026001\r\n"), QByteArray(". 2026001 \xE8\r\n"));
        QCOMPARE(Obsah(slozka.filePath(QStringLiteral("slozeny.abo"))), ocekavano);
    }

    // An edited text whose items no longer add up to the group total: a
    // Czech warning names the totals; going back (the default) writes
    // nothing, saving anyway writes the text as edited.
    void nesouladPredUlozenim_data()
    {
        QTest::addColumn<bool>("prestoUlozit");
        QTest::newRow("zpet k upravam") << false;
        QTest::newRow("presto ulozit") << true;
    }

    void nesouladPredUlozenim()
    {
        QFETCH(bool, prestoUlozit);
        TabulkaPlateb tabulka;
        NaplnPriklad(tabulka);
        Texportabo okno(nullptr, QDate(2026, 12, 13), HlavickaPrikladu(), tabulka);
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        // The user deletes the second item line.
        QTextCursor kurzor(okno.SynEdit1()->document()->findBlockByNumber(4));
        // Deleting block 4 with BlockUnderCursor takes the line and its separator: 6 lines remain.
        // The group line still says 1 750,50, while the one item left is 1 500,00.
        kurzor.select(QTextCursor::BlockUnderCursor);
        kurzor.removeSelectedText();
        QCOMPARE(okno.SynEdit1()->Radky().size(), 6);

        QTemporaryDir slozka;
        const QString cil = slozka.filePath(QStringLiteral("upraveny.abo"));
        QString titulek, text, vychozi;
        bool dialogSouboru = false;
        PriDalsimDialogu(
            [&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QVERIFY(box);
                titulek = box->windowTitle();
                text = box->text();
                vychozi = box->defaultButton() ? box->defaultButton()->text() : QString();
                // When going back, a file-dialog handler with a 1000 ms limit is armed only to
                // notice a dialog that should not appear; Return picks the default button.
                if (!prestoUlozit) {
                    // A file dialog now would be a fault: note it and close it.
                    PriDalsimDialogu(
                        [&](QWidget *d) {
                            dialogSouboru = true;
                            qobject_cast<QDialog *>(d)->reject();
                        },
                        &okno, 1000);
                    QTest::keyClick(box, Qt::Key_Return);
                    return;
                }
                PriDalsimDialogu(
                    [&](QWidget *d) {
                        dialogSouboru = true;
                        ZadejSoubor(d, cil);
                    },
                    &okno);
                // "Pokracovat" saves anyway; the file dialog that follows is given cil.
                box->findChild<QPushButton *>(QStringLiteral("Pokracovat"))->click();
            },
            &okno);
        okno.Tl_UlozitABOClick();
        QCOMPARE(titulek, QStringLiteral("Pozor"));
        QVERIFY2(text.contains(QStringLiteral("Celková částka skupiny na řádku 3 (1 750,50 Kč) nesouhlasí se "
                                              "součtem položek (1 500,00 Kč).")),
                 qPrintable(text));
        QCOMPARE(vychozi, QStringLiteral("Zpět k úpravám"));
        if (prestoUlozit) {
            QVERIFY(dialogSouboru);
            QByteArray ocekavano = SouborPrikladu;
            // Expected: the example bytes with the second item line cut out, from its "000019-"
            // start up to "3 +". The group total stays as it was.
            ocekavano.remove(ocekavano.indexOf("000019-"), ocekavano.indexOf("3 +") - ocekavano.indexOf("000019-"));
            QCOMPARE(Obsah(cil), ocekavano);
        } else {
            // Waits past the handler's 1000 ms, so a late file dialog would have been noticed.
            QTest::qWait(1200);
            QVERIFY(!dialogSouboru);
            QVERIFY(QDir(slozka.path()).isEmpty());
            QCOMPARE(okno.SynEdit1()->Radky().size(), 6); // the text stays as edited
        }
        QVERIFY(okno.isVisible());
    }

    void ulozeniDialogem()
    {
        TabulkaPlateb tabulka;
        NaplnPriklad(tabulka);
        Texportabo okno(nullptr, QDate(2027, 3, 1), HlavickaPrikladu(), tabulka);
        okno.show();
        QTemporaryDir slozka;
        QString navrh;
        PriDalsimDialogu(
            [&](QWidget *w) {
                auto *dialog = qobject_cast<QFileDialog *>(w);
                QVERIFY(dialog);
                // One filter, the default suffix abo, and confirmation before overwriting left on.
                QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Příkaz k úhradě (*.abo)")});
                QCOMPARE(dialog->defaultSuffix(), QStringLiteral("abo"));
                QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
                auto *jmeno = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                navrh = jmeno->text();
                dialog->setDirectory(slozka.path());
                // Given without an extension; the dialog's default suffix makes it davka.abo.
                jmeno->setText(QStringLiteral("davka"));
                static_cast<QDialog *>(dialog)->accept();
            },
            &okno);
        okno.Tl_UlozitABOClick();
        QCOMPARE(navrh, QStringLiteral("2027-03-01.abo"));
        QCOMPARE(Obsah(slozka.filePath(QStringLiteral("davka.abo"))).left(10), QByteArray("UHL1010327"));
        QVERIFY(okno.isVisible()); // stays open for another save

        // Cancelling writes nothing.
        PriDalsimDialogu([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); }, &okno);
        okno.Tl_UlozitABOClick();
        // After the cancel there is still only the one .abo file in the folder.
        QCOMPARE(QDir(slozka.path()).entryList({QStringLiteral("*.abo")}).size(), 1);
    }

    void nezapisovatelneMisto()
    {
        TabulkaPlateb tabulka;
        NaplnPriklad(tabulka);
        Texportabo okno(nullptr, QDate(2026, 12, 13), HlavickaPrikladu(), tabulka);
        okno.show();
        // A file in place of the folder: no one, not even root, can write there.
        const QString soubor = m_slozka.filePath(QStringLiteral("soubor"));
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("puvodni");
        f.close();

        // UlozDo throws VelmoraChyba, and the file standing in the path keeps its content.
        QVERIFY_THROWS_EXCEPTION(VelmoraChyba, okno.UlozDo(soubor + QStringLiteral("/platby.abo")));
        QCOMPARE(Obsah(soubor), QByteArray("puvodni"));

        // Through the dialog, the failure is a message and the window stays.
        PriDalsimDialogu(
            [&](QWidget *w) { ZadejSoubor(w, soubor + QStringLiteral("/platby.abo")); },
            &okno);
        auto zprava = std::make_shared<ZachycenaZprava>();
        // Armed from a timer, because Tl_UlozitABOClick does not return while its dialogs are
        // open. The shared pointer is replaced then, and QTRY_VERIFY polls it.
        QTimer::singleShot(200, [&] { zprava = ZachytZpravu(&okno); });
        okno.Tl_UlozitABOClick();
        QTRY_VERIFY(zprava->zobrazena);
        QVERIFY2(zprava->text.contains(QStringLiteral("platby.abo")), qPrintable(zprava->text));
        QCOMPARE(zprava->ikona, QMessageBox::Critical);
        QVERIFY(okno.isVisible());
        // The preview keeps all seven lines of the example after the failed save.
        QCOMPARE(okno.SynEdit1()->Radky().size(), 7);
    }

    void kontrolaUctu_data()
    {
        QTest::addColumn<QStringList>("ucty");
        QTest::addColumn<QString>("zprava");

        // Each line as the account check gives it, then the bank's name and,
        // for a valid account, its IBAN.
        const QString banka = QStringLiteral("\tČeská spořitelna, a.s.");
        const QString iban = QStringLiteral("\tCZ5508000000001234567899");
        // An empty cell is checked as an all-zero account and reported as wrong.
        QTest::newRow("prazdna bunka") << QStringList{""} << "1. Účet 000000-0000000000 je CHYBNÝ" + banka;
        // Spaces around the account are ignored by the check.
        QTest::newRow("mezery kolem") << QStringList{"  35-1234567899 "}
                                      << "1. Účet 000035-1234567899 je OK" + banka + "\tCZ1908000000351234567899";
        QTest::newRow("chybny") << QStringList{"1234567890"} << "1. Účet 000000-1234567890 je CHYBNÝ" + banka;
        QTest::newRow("tri stejne") << QStringList{"1234567899", "1234567899", "1234567899"}
                                    << "1. Účet 000000-1234567899 je OK" + banka + iban + "\n2. Účet 000000-1234567899 je OK"
                                           + banka + iban + "\n3. Účet 000000-1234567899 je OK" + banka + iban;
    }

    void kontrolaUctu()
    {
        QFETCH(QStringList, ucty);
        QFETCH(QString, zprava);
        Thlavni okno(m_slozka.path());
        for (const QString &u : ucty)
            PridejPolozku(okno.Tabulka(), Radek(u, "0800", "1,00"));
        QString titulek, text;
        PriDalsimDialogu([&](QWidget *w) {
            titulek = w->windowTitle();
            auto *memo = w->findChild<QPlainTextEdit *>();
            text = memo->toPlainText();
            QVERIFY(memo->isReadOnly());
            // The result window has a fixed size of 450×250 and a read-only text.
            QCOMPARE(w->size(), QSize(450, 250));
            w->close();
        });
        okno.Akce_KontrolaUctu->trigger();
        QCOMPARE(titulek, QStringLiteral("Kontrola čísla účtů"));
        QCOMPARE(text, zprava);
        // The first cell still holds the text as entered, spaces included.
        QCOMPARE(okno.Tabulka().Bunka(1, 1), ucty.front()); // nothing written back
    }

    void kontrolaUctuPrazdneTabulky()
    {
        Thlavni okno(m_slozka.path());
        auto zprava = ZachytZpravu();
        okno.Akce_KontrolaUctu->trigger();
        QCOMPARE(zprava->text, QStringLiteral("Tabulka neobsahuje ani jeden záznam. Není co kontrolovat."));
    }

private:
    QTemporaryDir m_slozka;
};

QTEST_MAIN(TestExport)
#include "test_export.moc"
