// Amounts typed into the grid with either decimal mark: the window's saved
// ABO file holds the same bytes as velmora-abo gives for a file with the
// same amounts, on a comma system and on a point system.

#include "abo/Texportabo.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/PomocnikDialogu.h"
#include "gui/PomocnikMrizky.h"

#include <QAction>
#include "app/DatumDavky.h"
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Reads the whole file; a file that cannot be opened gives an empty array, so the byte comparison
// later fails instead of the test stopping here.
QByteArray Obsah(const QString &cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes one tab-separated line per amount: a fixed account and bank code, the amount as the third
// column, then the 1-based index both as the fourth column and inside the text "Řádek n". A failed
// open or a short write ends the whole run through qFatal.
void ZapisCsv(const QString &cesta, const QStringList &castky)
{
    QByteArray obsah;
    for (qsizetype i = 0; i < castky.size(); ++i)
        obsah += QStringLiteral("19-123457\t0100\t%1\t%2\t\t\tŘádek %2\n").arg(castky[i]).arg(i + 1).toUtf8();
    QFile f(cesta);
    if (!f.open(QIODevice::WriteOnly) || f.write(obsah) != obsah.size())
        qFatal("cannot write %s", qPrintable(cesta));
}

} // namespace

class TestCliOknoCastky : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Non-native dialogs keep the file dialog that the save opens a Qt widget, which the
        // dialog helpers can find and fill in.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QVERIFY(m_slozka.isValid());
        // The settings file goes into the temporary folder. The window gets that folder, and the
        // command line gets the file through --settings, so both read the same sender data.
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_TESTDATA "/cli/priklad.ini"),
                            m_slozka.filePath(QStringLiteral("VelmoraFIO.ini"))));
    }

    void napsaneCastky_data()
    {
        QTest::addColumn<QChar>("oddelovac");
        QTest::addColumn<QChar>("tisice");
        QTest::addColumn<QString>("locale");
        // Each row sets the program's decimal and thousands marks and the locale for the child
        // process. On the comma row the thousands mark is a no-break space.
        QTest::newRow("carka") << QChar(u',') << QChar(0x00A0) << "cs_CZ.UTF-8";
        QTest::newRow("tecka") << QChar(u'.') << QChar(u',') << "en_US.UTF-8";
    }

    void napsaneCastky()
    {
        QFETCH(QChar, oddelovac);
        QFETCH(QChar, tisice);
        QFETCH(QString, locale);
        // Set before the window is built, so the grid and the export read the typed amounts with
        // this row's marks.
        FormatCisel::Nastav(oddelovac, tisice);
        // (Typed, 10.125 and 12,345 alone would be ambiguous: three decimals
        // or a thousands group; the export refuses them.)
        const QStringList castky{QStringLiteral("1500.50"), QStringLiteral("1500,50"), QStringLiteral("1 234,5"),
                                 QStringLiteral("0.99"),    QStringLiteral("10.1250"), QStringLiteral("7"),
                                 QStringLiteral("12,3450 CZK")};

        // The window: a file with other amounts, then each typed in.
        const QString puvodni = m_slozka.filePath(QStringLiteral("puvodni.csv"));
        // Every row starts at 1,00, so each amount under test reaches the grid only by typing.
        ZapisCsv(puvodni, QStringList(castky.size(), QStringLiteral("1,00")));
        Thlavni okno(m_slozka.path());
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        OtevriVDialogu(QStringLiteral("Dokument CSV (*.csv)"), puvodni);
        okno.Akce_Otevrit->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), castky.size());
        for (qsizetype i = 0; i < castky.size(); ++i) {
            // Grid rows count from 1, hence i + 1; column 3 holds the amount.
            QLineEdit *editor = OtevriEditorCastky(okno, int(i + 1));
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, castky[i]);
            QTest::keyClick(editor, Qt::Key_Return);
            // The cell keeps the text exactly as typed, spaces and the CZK suffix included; the
            // amount is read only at export.
            QCOMPARE(okno.Tabulka().Bunka(3, int(i + 1)), castky[i]);
        }
        // Fixes the batch date so the window's file matches the command line run with --date
        // 2027-03-01.
        okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"))->NastavDatum(QDate(2027, 3, 1));
        const QString cil = m_slozka.filePath(QLatin1String(QTest::currentDataTag()) + QStringLiteral(".abo"));
        // Shared, because the handler captures by value and runs later; it is still how a check's
        // message text gets back to the test.
        auto zprava = std::make_shared<QString>();
        // Runs for the first dialog the export action opens: either the export window or a message
        // box from the checks.
        PriDalsimDialogu([=](QWidget *w) {
            auto *export_ = qobject_cast<Texportabo *>(w);
            if (!export_) {
                // A refusal of the checks: say what it was, never hang on it.
                if (auto *box = qobject_cast<QMessageBox *>(w))
                    *zprava = box->text();
                // Closing any other dialog ends its modal loop, so the test goes on and reports
                // the text.
                static_cast<QDialog *>(w)->reject();
                return;
            }
            // Arms a second handler, scoped to the export window, for the file dialog the save
            // button opens, and gives it the path cil.
            PriDalsimDialogu([=](QWidget *dialog) { ZadejSoubor(dialog, cil); }, export_);
            export_->Tl_UlozitABOClick();
            export_->reject();
        });
        okno.Akce_ExportABO->trigger();
        QVERIFY2(zprava->isEmpty(), qPrintable(*zprava));
        const QByteArray zOkna = Obsah(cil);
        QVERIFY(zOkna.startsWith("UHL1010327"));
        // 1500,50 + 1500,50 + 1234,50 + 0,99 + 10,13 + 7 + 12,35 Kč
        QVERIFY2(zOkna.contains("2 000000-2900123456 000000000426597 010327"), zOkna.constData());

        // The command line on a file that holds the amounts as typed.
        const QString napsane = m_slozka.filePath(QStringLiteral("napsane.csv"));
        ZapisCsv(napsane, castky);
        QProcess proces;
        QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
        // LC_ALL gives the child the row's locale, so the command line must read both decimal
        // marks under a comma locale and under a point locale.
        prostredi.insert(QStringLiteral("LC_ALL"), locale);
        proces.setProcessEnvironment(prostredi);
        proces.start(QStringLiteral(VELMORA_ABO),
                     {"export", "--date", "2027-03-01", "--settings", m_slozka.filePath(QStringLiteral("VelmoraFIO.ini")),
                      napsane});
        QVERIFY(proces.waitForFinished(60000));
        QCOMPARE(proces.exitCode(), 0);
        // Byte for byte: what the command line writes to standard output must equal the file the
        // window saved.
        QCOMPARE(proces.readAllStandardOutput(), zOkna);
    }

private:
    QTemporaryDir m_slozka;
};

QTEST_MAIN(TestCliOknoCastky)
#include "test_cli_okno_castky.moc"
