// Opening an order file through the dialog and pasting from the clipboard,
// driven as the user would (offscreen).
#include "PomocnikDialogu.h"
#include "PomocnikImportu.h"

#include "accounts/CisloUctu.h"
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "import/AkceImportu.h"
#include "PomocnikTabulky.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString FiltrXml = QStringLiteral("Dokument XML (*.xml)");
const QString FiltrJson = QStringLiteral("Dokument JSON (*.json)");
const QString FiltrCsv = QStringLiteral("Dokument CSV (*.csv)");

// The dialog, then the chosen file read into the table, as the window's
// opening takes them; cancelling leaves the table as it is.
void OtevriSoubor(QWidget *vlastnik, TabulkaPlateb &tabulka)
{
    const VybranaObjednavka vyber = VyberObjednavku(vlastnik);
    if (!vyber.soubor.isEmpty())
        NactiObjednavku(vyber.soubor, vyber.druh, tabulka);
}

void Naplnit(TabulkaPlateb &tabulka, int radku)
{
    for (int i = 1; i <= radku; ++i)
        PridejPolozku(tabulka, TPolozka{QString::number(i), "0100", "1,00", {}, {}, {}, {}});
}

// Like ZachytZpravu, but the watch ends after `limitMs`, so that a test that
// expects no message leaves no watcher behind for the next one (it waits
// until the watch is over).
std::shared_ptr<ZachycenaZprava> HlidejZpravu(QWidget *krome, int limitMs)
{
    auto zprava = std::make_shared<ZachycenaZprava>();
    PriDalsimDialogu(
        [zprava](QWidget *w) {
            zprava->zobrazena = true;
            if (auto *box = qobject_cast<QMessageBox *>(w))
                zprava->text = box->text();
            w->close();
        },
        krome, limitMs);
    return zprava;
}

constexpr int HlidatMs = 300;

struct StavDialogu
{
    bool otevren = false;
    QString titulek;
    QStringList filtry;
    QString vychoziFiltr;
    QFileDialog::FileMode rezim = QFileDialog::AnyFile;
};

// Handles the next open dialog: records how it was set up, then picks
// `soubor` under `filtr`, or cancels when `soubor` is empty. A message box
// that follows is captured into `zprava`.
std::shared_ptr<StavDialogu> VyberSoubor(const QString &filtr, const QString &soubor,
                                         std::shared_ptr<ZachycenaZprava> *zprava = nullptr)
{
    auto stav = std::make_shared<StavDialogu>();
    PriDalsimDialogu([=](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog) {
            w->close();
            return;
        }
        stav->otevren = true;
        stav->titulek = dialog->windowTitle();
        stav->filtry = dialog->nameFilters();
        stav->vychoziFiltr = dialog->selectedNameFilter();
        stav->rezim = dialog->fileMode();
        if (soubor.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectNameFilter(filtr);
        // Typed as the user would: selectFile() depends on the dialog's
        // directory listing, which is filled in another thread.
        auto *jmeno = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(jmeno);
        jmeno->setText(soubor);
        if (zprava)
            *zprava = HlidejZpravu(dialog, HlidatMs);
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept, which checks the file
    });
    return stav;
}

} // namespace

class TestImport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;

    QString Zapis(const QString &nazev, const QByteArray &obsah) { return ZapisDo(m_slozka, nazev, obsah); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    void zruseniNechaRadky()
    {
        TabulkaPlateb tabulka;
        Naplnit(tabulka, 3);
        QWidget okno;
        auto stav = VyberSoubor({}, {});
        OtevriSoubor(&okno, tabulka);
        QVERIFY(stav->otevren);
        QCOMPARE(stav->titulek, QStringLiteral("Vyberte soubor ..."));
        QCOMPARE(stav->filtry, (QStringList{FiltrXml, FiltrJson, FiltrCsv}));
        QCOMPARE(stav->vychoziFiltr, FiltrXml);
        QCOMPARE(stav->rezim, QFileDialog::ExistingFile);
        QCOMPARE(tabulka.PocetZaznamu(), 3);
        QCOMPARE(tabulka.Bunka(1, 3), QStringLiteral("3"));
    }

    // The kind selected in the dialog picks the reader; the name's extension
    // is never looked at. The table's old rows are gone either way.
    void filtrUrcujeCtecku_data()
    {
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<QString>("ucet"); // column 1 of the only row, or empty for an error

        const QString json = Zapis("json.xml", "[{\"CisloUctu\":\"z JSON\"}]");
        const QString xml = Zapis("xml.csv", "<a><zaznam><CisloUctu>z XML</CisloUctu></zaznam></a>");
        const QString csv = Zapis("csv.json", "z CSV\t0800\n");
        QTest::newRow("JSON v souboru .xml") << FiltrJson << json << "z JSON";
        QTest::newRow("XML v souboru .csv") << FiltrXml << xml << "z XML";
        QTest::newRow("CSV v souboru .json") << FiltrCsv << csv << "z CSV";
        QTest::newRow("XML ctecka na JSON") << FiltrXml << json << "";
    }

    void filtrUrcujeCtecku()
    {
        QFETCH(QString, filtr);
        QFETCH(QString, soubor);
        QFETCH(QString, ucet);
        TabulkaPlateb tabulka;
        Naplnit(tabulka, 2);
        QWidget okno;
        VyberSoubor(filtr, soubor);
        if (ucet.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(VelmoraChyba, OtevriSoubor(&okno, tabulka));
            QCOMPARE(tabulka.PocetZaznamu(), 0);
            return;
        }
        OtevriSoubor(&okno, tabulka);
        QCOMPARE(tabulka.PocetZaznamu(), 1);
        QCOMPARE(tabulka.Bunka(1, 1), ucet);
    }

    void prazdneCsv_data()
    {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<bool>("zprava");

        QTest::newRow("prazdny") << QByteArray() << true;
        QTest::newRow("jen BOM") << QByteArray("\xEF\xBB\xBF") << true;
        QTest::newRow("jen hlavicka") << QByteArray("CisloUctu\tSmerovyKod\r\n") << false;
    }

    // Only a file without any line gets the message; the table is emptied.
    void prazdneCsv()
    {
        QFETCH(QByteArray, obsah);
        QFETCH(bool, zprava);
        const QString soubor = Zapis(QStringLiteral("prazdny.csv"), obsah);
        TabulkaPlateb tabulka;
        Naplnit(tabulka, 2);
        QWidget okno;
        std::shared_ptr<ZachycenaZprava> zachycena;
        VyberSoubor(FiltrCsv, soubor, &zachycena);
        OtevriSoubor(&okno, tabulka);
        QCOMPARE(tabulka.PocetZaznamu(), 0);
        QVERIFY(zachycena);
        QTest::qWait(HlidatMs + 100);
        QCOMPARE(zachycena->zobrazena, zprava);
        if (zprava)
            QCOMPARE(zachycena->text, QStringLiteral("Vybraný soubor neobsahuje žádný záznam."));
    }

    void prikladySeOtevrou_data()
    {
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<QString>("soubor");

        QTest::newRow("XML") << FiltrXml << QStringLiteral(VELMORA_EXAMPLES "/objednavka.xml");
        QTest::newRow("JSON") << FiltrJson << QStringLiteral(VELMORA_EXAMPLES "/objednavka.json");
        QTest::newRow("CSV") << FiltrCsv << QStringLiteral(VELMORA_EXAMPLES "/objednavka.csv");
    }

    // The three example files hold the same batch, ready for export: every
    // account passes the check-digit test.
    void prikladySeOtevrou()
    {
        QFETCH(QString, filtr);
        QFETCH(QString, soubor);
        TabulkaPlateb tabulka;
        QWidget okno;
        VyberSoubor(filtr, soubor);
        OtevriSoubor(&okno, tabulka);

        const QList<TPolozka> davka{
            {"19-1803729684", "0800", "12500,00", "2024105", "0308", "", "Faktura č. 2024105, kancelářské potřeby"},
            {"5638829718", "0100", "3480,50", "1120", "0308", "", "Nájem za září, sklad Žďár"},
            {"35-3707634174", "2010", "899,90", "77120045", "0558", "1001", "Servis tiskárny, objednávka 45"},
            {"8452341718", "0300", "15000,00", "202410", "0138", "", "Záloha na mzdu, říjen"},
            {"6754793745", "5500", "1250,00", "3321", "0308", "", "Příspěvek na školení účetních"},
        };
        QCOMPARE(tabulka.PocetZaznamu(), davka.size());
        for (int r = 1; r <= tabulka.PocetZaznamu(); ++r) {
            QCOMPARE(tabulka.Polozka(r), davka[r - 1]);
            const QString ucet = NormalizujCisloUctu(tabulka.Bunka(1, r));
            QCOMPARE(KontrolaCislaUctu(ucet), QStringLiteral("Účet %1 je OK").arg(ucet));
        }
    }

    void vlozeni()
    {
        TabulkaPlateb tabulka;
        Naplnit(tabulka, 3);
        QGuiApplication::clipboard()->setText(
            QStringLiteral("CisloUctu\tSmerovyKod\tCastka\r\n"
                           "35 1234567899\t0800\t1 500,00 Kč\t\t\t\tZáloha č. 3\r\n"
                           "\t0100\t7\r\n"));
        auto zprava = HlidejZpravu(nullptr, HlidatMs);
        QVERIFY(VlozZeSchranky(tabulka));
        QCOMPARE(tabulka.PocetZaznamu(), 5);
        QCOMPARE(tabulka.Polozka(3), (TPolozka{"3", "0100", "1,00", {}, {}, {}, {}}));
        QCOMPARE(tabulka.Polozka(4), (TPolozka{"351234567899", "0800", "1500,00", "", "", "", "Zaloha c. 3"}));
        // A tab first is an empty account: the fields keep their columns.
        QCOMPARE(tabulka.Polozka(5), (TPolozka{"", "0100", "7,00", {}, {}, {}, {}}));

        // Blank lines alone: nothing appended, no message, refresh all the same.
        QGuiApplication::clipboard()->setText(QStringLiteral("\r\n"));
        QVERIFY(VlozZeSchranky(tabulka));
        QCOMPARE(tabulka.PocetZaznamu(), 5);
        QTest::qWait(HlidatMs + 100);
        QVERIFY(!zprava->zobrazena);
    }

    void vlozeniZpravy_data()
    {
        QTest::addColumn<bool>("text");
        QTest::addColumn<QString>("zprava");

        QTest::newRow("bez textu") << false << QStringLiteral("Schránka neobsahuje text!");
        QTest::newRow("prazdny text")
            << true << QStringLiteral("Obsah schránky obsahuje žádný záznam nebo neodpovídá požadované struktuře.");
    }

    void vlozeniZpravy()
    {
        QFETCH(bool, text);
        QFETCH(QString, zprava);
        auto *data = new QMimeData;
        if (text)
            data->setText(QString());
        else
            data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
        QGuiApplication::clipboard()->setMimeData(data);

        TabulkaPlateb tabulka;
        Naplnit(tabulka, 2);
        auto zachycena = ZachytZpravu();
        QVERIFY(!VlozZeSchranky(tabulka));
        QVERIFY(zachycena->zobrazena);
        QCOMPARE(zachycena->text, zprava);
        QCOMPARE(tabulka.PocetZaznamu(), 2);
    }

    void vlozeniOsmePole()
    {
        TabulkaPlateb tabulka;
        QGuiApplication::clipboard()->setText(QStringLiteral("1\n1\t2\t3\t4\t5\t6\t7\t8\n"));
        try {
            VlozZeSchranky(tabulka);
            QFAIL("no error");
        } catch (const VelmoraChyba &chyba) {
            QCOMPARE(chyba.Zprava(),
                     QStringLiteral("Text ze schránky, řádek 2: řádek má víc než 7 polí oddělených tabulátorem."));
        }
        QCOMPARE(tabulka.PocetZaznamu(), 2);
        QCOMPARE(tabulka.Bunka(7, 2), QStringLiteral("7"));
    }
};

QTEST_MAIN(TestImport)
#include "test_import.moc"
