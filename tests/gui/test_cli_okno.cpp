// The road a user takes in the window program, from an order file to the
// saved ABO file, and the same bytes from velmora-abo.

#include "abo/DialogVarovaniExportu.h"
#include "abo/EditorABO.h"
#include "abo/Texportabo.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/PomocnikDialogu.h"

#include <QAction>
#include "app/DatumDavky.h"
#include <QFile>
#include <QFileDialog>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

namespace {
const QStringList Filtry{QStringLiteral("Dokument XML (*.xml)"), QStringLiteral("Dokument JSON (*.json)"),
                         QStringLiteral("Dokument CSV (*.csv)")};

QByteArray Obsah(const QString &cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens the export window from the main window, saves under `cil` through
// its save dialog, then closes it; `upravit` may change the preview first.
// Warnings before export are answered as by a user who exports all the same,
// as velmora-abo does without --strict: the bytes are what these tests compare.
void ExportujAUloz(Thlavni &okno, const QString &cil, std::function<void(EditorABO *)> upravit = {})
{
    const auto ulozit = [=](QWidget *w) {
        auto *export_ = qobject_cast<Texportabo *>(w);
        QVERIFY(export_);
        if (upravit)
            upravit(export_->SynEdit1());
        PriDalsimDialogu([=](QWidget *dialog) { ZadejSoubor(dialog, cil); }, export_);
        export_->Tl_UlozitABOClick();
        export_->reject();
    };
    PriDalsimDialogu([=](QWidget *w) {
        if (auto *varovani = qobject_cast<DialogVarovaniExportu *>(w)) {
            PriDalsimDialogu(ulozit, varovani);
            varovani->Exportovat()->click();
            return;
        }
        ulozit(w);
    });
    okno.Akce_ExportABO->trigger();
}

QByteArray Cli(const QStringList &argumenty, int &stav, QString *chyby = nullptr)
{
    QProcess proces;
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.insert(QStringLiteral("LC_ALL"), QStringLiteral("cs_CZ.UTF-8"));
    proces.setProcessEnvironment(prostredi);
    proces.start(QStringLiteral(VELMORA_ABO), argumenty);
    proces.waitForFinished(60000);
    stav = proces.exitCode();
    if (chyby)
        *chyby = QString::fromUtf8(proces.readAllStandardError());
    return proces.readAllStandardOutput();
}

// The text of the next message box while `akce` runs (empty when none).
QString ZpravaPri(const std::function<void()> &akce)
{
    auto zprava = std::make_shared<QString>();
    PriDalsimDialogu([=](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w))
            *zprava = box->text();
        static_cast<QDialog *>(w)->reject();
    });
    akce();
    return *zprava;
}
} // namespace

class TestCliOkno : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        FormatCisel::Nastav(u',', QChar(0x00A0));
        QVERIFY(m_slozka.isValid());
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_TESTDATA "/cli/priklad.ini"),
                            m_slozka.filePath(QStringLiteral("VelmoraFIO.ini"))));
    }

    // Open an example, correct a cell, export, edit a line in the preview,
    // save: the file holds exactly the expected bytes.
    void zeSouboruDoBanky()
    {
        Thlavni okno(m_slozka.path());
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        QCOMPARE(okno.Ini().NazevKlienta, QStringLiteral("Pekárna Úsvit"));

        OtevriVDialogu(Filtry[2], QStringLiteral(VELMORA_EXAMPLES "/objednavka.csv"));
        okno.Akce_Otevrit->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 5);

        // The user corrects the amount of row 2 in the grid.
        const QModelIndex castka = okno.Tabulka().index(1, 2);
        okno.Grid1()->setCurrentIndex(castka);
        okno.Grid1()->edit(castka);
        auto *editor = okno.Grid1()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("3500,50"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(okno.Tabulka().Bunka(3, 2), QStringLiteral("3500,50"));

        okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"))->NastavDatum(QDate(2026, 12, 13));
        const QString cil = m_slozka.filePath(QStringLiteral("davka"));
        ExportujAUloz(okno, cil, [](EditorABO *preview) {
            // The user shortens the last message in the preview.
            QTextCursor kurzor(preview->document()->findBlockByNumber(7));
            kurzor.movePosition(QTextCursor::EndOfBlock);
            kurzor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 8);
            kurzor.removeSelectedText();
        });
        QCOMPARE(Obsah(cil + QStringLiteral(".abo")), Obsah(QStringLiteral(VELMORA_TESTDATA "/cli/objednavka.abo")));
    }

    void oknoAPrikazovaRadkaDavajiStejneBajty_data()
    {
        QTest::addColumn<int>("filtr");
        QTest::addColumn<QString>("soubor");
        QTest::newRow("xml") << 0 << QStringLiteral(VELMORA_EXAMPLES "/objednavka.xml");
        QTest::newRow("json") << 1 << QStringLiteral(VELMORA_EXAMPLES "/objednavka.json");
        QTest::newRow("csv") << 2 << QStringLiteral(VELMORA_EXAMPLES "/objednavka.csv");
    }

    void oknoAPrikazovaRadkaDavajiStejneBajty()
    {
        QFETCH(int, filtr);
        QFETCH(QString, soubor);
        Thlavni okno(m_slozka.path());
        okno.show();
        OtevriVDialogu(Filtry[filtr], soubor);
        okno.Akce_Otevrit->trigger();
        QVERIFY(okno.Tabulka().PocetZaznamu() > 0);
        okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"))->NastavDatum(QDate(2027, 1, 5));
        const QString cil = m_slozka.filePath(QFileInfo(soubor).suffix() + QStringLiteral(".abo"));
        ExportujAUloz(okno, cil);
        const QByteArray zOkna = Obsah(cil);
        QVERIFY(zOkna.startsWith("UHL1050127"));

        int stav = -1;
        const QByteArray zCli = Cli({"export", "--date", "2027-01-05", "--settings",
                                     m_slozka.filePath(QStringLiteral("VelmoraFIO.ini")), soubor},
                                    stav);
        QCOMPARE(stav, 0);
        QCOMPARE(zCli, zOkna);
    }

    // Noncharacters, separators and decomposed accents in the messages: the
    // window's file equals the command line's byte for byte, one record a
    // line, accents composed into their code page 1250 bytes.
    void zvlastniZnakyStejneBajty()
    {
        const QString soubor = m_slozka.filePath(QStringLiteral("zvlastni.csv"));
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QString::fromUcs4(
                    U"123456789\t0800\t1500,00\t2026001\t308\t\tPlatba za c\u030Cervenec \uFDD0 konec\uFDD1!\r\n"
                    U"19-123457\t0100\t250,50\t\t\t77\tZ\u030Cd\u030Ca\u0301r\u2028a\u00A0b\uFFFE\u2029c \U0001FFFE d\r\n"
                    U"2900123456\t2010\t1,00\t1\t\t\tU\u030A \u0301x\u0085\uFDEF\uFFFFy\r\n")
                    .toUtf8());
        f.close();

        Thlavni okno(m_slozka.path());
        okno.show();
        OtevriVDialogu(Filtry[2], soubor);
        okno.Akce_Otevrit->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 3);
        okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"))->NastavDatum(QDate(2027, 1, 5));
        const QString cil = m_slozka.filePath(QStringLiteral("zvlastni.abo"));
        ExportujAUloz(okno, cil);
        const QByteArray zOkna = Obsah(cil);

        int stav = -1;
        const QByteArray zCli = Cli({"export", "--date", "2027-01-05", "--settings",
                                     m_slozka.filePath(QStringLiteral("VelmoraFIO.ini")), soubor},
                                    stav);
        QCOMPARE(stav, 0);
        QCOMPARE(zOkna, zCli);

        const QList<QByteArray> radky = zOkna.split('\n');
        QCOMPARE(radky.size(), 9); // eight records and the empty rest after the last CR LF
        QVERIFY(radky[3].endsWith("AV:Platba za \xE8" "ervenec   konec  \r"));
        QVERIFY(radky[4].endsWith("AV:\x8E\xEF\xE1r a\xA0" "b  c   d\r"));
        QVERIFY(radky[5].endsWith("AV:\xD9  x   y\r"));
    }

    // Order lines read from a file and pasted: blanks before the first field
    // and tabs at the end go, a tab first is an empty account; the window's
    // file is the command line's, and both refuse the same row.
    void radkyObjednavky_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("odmitnuti"); // empty: exported

        QTest::newRow("mezery na zacatku, tabulatory na konci")
            << QByteArray("  19-123457\t0800\t1 500,00\t\t\t\tZaloha\t\t\r\n \t \r\n"
                          "123456789\t800\t250,50\t2026001\t308\t77\t \t\r\n\x01\t\n")
            << "";
        QTest::newRow("tabulator na zacatku")
            << QByteArray("19-123457\t0800\t1\n\t0600\t300\t2025006\t\t\tchybi ucet\r\n")
            << "V záznamu 2 schází číslo účtu!";
        QTest::newRow("dva tabulatory na zacatku") << QByteArray("\t\t300\t1\n") << "V záznamu 1 schází číslo účtu!";
        QTest::newRow("mezery pred tabulatorem") << QByteArray("  \t0600\t300\n") << "V záznamu 1 schází číslo účtu!";
    }

    void radkyObjednavky()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, odmitnuti);
        const QString soubor = m_slozka.filePath(QStringLiteral("radky.csv"));
        {
            QFile f(soubor);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        int stav = -1;
        QString chyby;
        const QByteArray zCli = Cli({"export", "--date", "2027-01-05", "--settings",
                                     m_slozka.filePath(QStringLiteral("VelmoraFIO.ini")), soubor},
                                    stav, &chyby);
        QCOMPARE(stav, odmitnuti.isEmpty() ? 0 : 1);
        QVERIFY2(chyby.contains(odmitnuti), qPrintable(chyby));

        for (const bool schranka : {false, true}) {
            Thlavni okno(m_slozka.path());
            okno.show();
            if (schranka) {
                QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
                okno.Akce_VlozitZeSchranky->trigger();
            } else {
                OtevriVDialogu(Filtry[2], soubor);
                okno.Akce_Otevrit->trigger();
            }
            okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"))->NastavDatum(QDate(2027, 1, 5));
            const QString cil =
                m_slozka.filePath(QStringLiteral("%1 %2.abo").arg(QLatin1String(QTest::currentDataTag())).arg(schranka));
            if (odmitnuti.isEmpty()) {
                ExportujAUloz(okno, cil);
                QCOMPARE(Obsah(cil), zCli);
            } else {
                QCOMPARE(ZpravaPri([&] { okno.Akce_ExportABO->trigger(); }), odmitnuti);
                QVERIFY(zCli.isEmpty());
                QVERIFY(!QFile::exists(cil));
            }
        }
    }

private:
    QTemporaryDir m_slozka;
};

QTEST_MAIN(TestCliOkno)
#include "test_cli_okno.moc"
