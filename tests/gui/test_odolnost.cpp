// The main window after errors, driven as the user would (offscreen): every
// failed action ends in a critical message box, the counter and the total
// match what the table then holds, the settings file is untouched by a
// reader's error, a failed save keeps the previous file, and the next action
// works.
#include "PomocnikDialogu.h"

#include "abo/Texportabo.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

#include "PlnyDisk.h"
#include "PomocnikSouboru.h"
#include "PomocnikTabulky.h"

namespace {

const QString FiltrXml = QStringLiteral("Dokument XML (*.xml)");
const QString FiltrJson = QStringLiteral("Dokument JSON (*.json)");
const QString FiltrCsv = QStringLiteral("Dokument CSV (*.csv)");

const QByteArray Nastaveni = "; nastavení účetní\r\n[Konfigurace]\r\nNazevBanky=KB\r\nNazevKlienta=Pekárna\r\n"
                             "CisloUctu=2900123456\r\nSmerovyKod=2010\r\nDruhDat=0\r\nZpravaProPrijemce=1\r\n";

const QByteArray DobryRadek = "19-2000145399\t0800\t12,50\t2024001\t0308\t\tNájem\r\n";

QString Popisek(const Thlavni &okno, const char *nazev)
{
    return okno.findChild<QLabel *>(QLatin1String(nazev))->text();
}

// Closes the next critical message box, whatever other dialogs open first.
std::shared_ptr<ZachycenaZprava> ZachytChybu()
{
    auto zprava = std::make_shared<ZachycenaZprava>();
    auto casovac = new QTimer(qApp);
    QObject::connect(casovac, &QTimer::timeout, casovac, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->icon() != QMessageBox::Critical)
            return;
        casovac->stop();
        casovac->deleteLater();
        zprava->zobrazena = true;
        zprava->titulek = box->windowTitle();
        zprava->text = box->text();
        zprava->ikona = box->icon();
        box->reject();
    });
    casovac->start(10);
    QTimer::singleShot(20000, casovac, [casovac] {
        casovac->stop();
        casovac->deleteLater();
    });
    return zprava;
}

// Writes `soubor` in the next save dialog, answering "Yes" to the question
// whether to replace it.
void UlozJako(QWidget *krome, const QString &soubor)
{
    PriDalsimDialogu(
        [=](QWidget *dialog) {
            PriDalsimDialogu(
                [](QWidget *otazka) {
                    if (auto *box = qobject_cast<QMessageBox *>(otazka))
                        box->button(QMessageBox::Yes)->click();
                },
                dialog, 2000);
            ZadejSoubor(dialog, soubor);
        },
        krome);
}

} // namespace

class TestOdolnost : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka;
    QString m_nastaveni;
    QDateTime m_zmenaNastaveni;

    // The counter and the total say what the table holds.
    static void OverPocitadla(Thlavni &okno)
    {
        const int pocet = okno.Tabulka().PocetZaznamu();
        const QString pocitadlo = Popisek(okno, "La_Pocitadlo");
        if (pocet == 0)
            QCOMPARE(pocitadlo, QStringLiteral("0 z 0"));
        else
            QVERIFY2(pocitadlo.endsWith(QStringLiteral(" z %1").arg(pocet)), qPrintable(pocitadlo));
        const std::optional<qint64> celkem = okno.Tabulka().CelkemHalere();
        QCOMPARE(Popisek(okno, "La_CastkaCelkem"),
                 QStringLiteral("Částka celkem: ")
                     + (celkem ? FormatCisel::FormatujHalere(*celkem, true) : QStringLiteral("příliš velká pro soubor ABO")));
    }

    // Nothing of the settings changes; only the remembered folders' own
    // section may follow them, after a file was read.
    void OverNastaveniNetknuto()
    {
        const QByteArray obsah = Precti(m_nastaveni);
        const qsizetype slozky = obsah.indexOf("\r\n[Slozky]\r\n");
        if (slozky < 0) {
            QCOMPARE(obsah, Nastaveni);
            QCOMPARE(QFileInfo(m_nastaveni).lastModified(), m_zmenaNastaveni);
            return;
        }
        QCOMPARE(obsah.left(slozky), Nastaveni);
        const QString sekce = QString::fromUtf8(obsah.mid(slozky));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\r\\n\\[Slozky\\]\\r\\n(Slozka\\w+=[^\\r\\n]*\\r\\n)+$"))
                     .match(sekce)
                     .hasMatch(),
                 qPrintable(sekce));
    }

    QString Soubor(const QString &nazev, const QByteArray &obsah)
    {
        const QString cesta = m_slozka.filePath(QStringLiteral("data/") + nazev);
        Zapis(cesta, obsah);
        return cesta;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        QVERIFY(QDir(m_slozka.path()).mkpath(QStringLiteral("data")));
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        FormatCisel::Nastav(u',', u' ');
    }

    void init()
    {
        m_nastaveni = m_slozka.filePath(QStringLiteral("VelmoraFIO.ini"));
        Zapis(m_nastaveni, Nastaveni);
        m_zmenaNastaveni = QFileInfo(m_nastaveni).lastModified();
    }

    // Opening a broken order file: the guard's message names the file, the
    // rows read before the error stay and are counted, and the next file opens.
    void chybaPriOtevreni_data()
    {
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<int>("radku");
        QTest::addColumn<QString>("podrobnost");

        QTest::newRow("useknute XML") << FiltrXml << QByteArray("<platby><zaznam><Castka>1</Castka></zaznam><zaz")
                                      << 0 << "není platný dokument XML";
        QTest::newRow("externi entita")
            << FiltrXml
            << QByteArray("<!DOCTYPE p [<!ENTITY h SYSTEM \"file:///etc/passwd\">]><p><zaznam><Zprava>&h;</Zprava>"
                          "</zaznam></p>")
            << 0 << "externí";
        QTest::newRow("neplatny JSON") << FiltrJson << QByteArray("[{\"Castka\": 1},") << 0 << "není platný JSON";
        QTest::newRow("null ve druhem zaznamu")
            << FiltrJson << QByteArray("[{\"CisloUctu\": \"1\", \"Castka\": 5}, {\"CisloUctu\": \"2\", \"Castka\": null}]")
            << 2 << "záznam 2";
        QTest::newRow("osm poli") << FiltrCsv << DobryRadek + DobryRadek + "1\t2\t3\t4\t5\t6\t7\t8\r\n" + DobryRadek << 3
                                  << "řádek 3";
        QTest::newRow("XML jako JSON") << FiltrJson << QByteArray("<platby/>") << 0 << "není platný JSON";
    }

    void chybaPriOtevreni()
    {
        QFETCH(QString, filtr);
        QFETCH(QByteArray, obsah);
        QFETCH(int, radku);
        QFETCH(QString, podrobnost);
        // A name of its own for each case: the dialog remembers what it saw.
        const QString pripona = filtr == FiltrXml    ? QStringLiteral(".xml")
                                : filtr == FiltrJson ? QStringLiteral(".json")
                                                     : QStringLiteral(".csv");
        const QString nazev = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        const QString soubor = Soubor(nazev + pripona, obsah);

        Thlavni okno(m_slozka.path());
        okno.show();
        PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("1"), QStringLiteral("0100"), QStringLiteral("9,00")});

        OtevriVDialogu(filtr, soubor);
        auto chyba = ZachytChybu();
        okno.Akce_Otevrit->trigger();
        QTRY_VERIFY(chyba->zobrazena);
        QVERIFY2(chyba->text.contains(soubor) && chyba->text.contains(podrobnost), qPrintable(chyba->text));
        QCOMPARE(okno.Tabulka().PocetZaznamu(), radku);
        OverPocitadla(okno);
        OverNastaveniNetknuto();

        // The next file opens as if nothing had happened.
        OtevriVDialogu(FiltrCsv, Soubor(QStringLiteral("dobry.csv"), DobryRadek + DobryRadek));
        okno.Akce_Otevrit->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 2);
        QCOMPARE(Popisek(okno, "La_Pocitadlo"), QStringLiteral("1 z 2"));
        QCOMPARE(Popisek(okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 25,00"));
        OverNastaveniNetknuto();
    }

    // A pasted line with an eighth field: the rows before it stay, counted,
    // and the next paste appends.
    void chybaPriVlozeni()
    {
        Thlavni okno(m_slozka.path());
        okno.show();
        PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("1"), QStringLiteral("0100"), QStringLiteral("9,00")});
        QGuiApplication::clipboard()->setText(QString::fromUtf8(DobryRadek + "1\t2\t3,00\t4\t5\t6\t7\t8\r\n"));
        auto chyba = ZachytChybu();
        okno.Akce_VlozitZeSchranky->trigger();
        QTRY_VERIFY(chyba->zobrazena);
        QVERIFY2(chyba->text.contains(QStringLiteral("Text ze schránky, řádek 2")), qPrintable(chyba->text));
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 3);
        OverPocitadla(okno);
        QCOMPARE(Popisek(okno, "La_CastkaCelkem"), QStringLiteral("Částka celkem: 24,50"));

        QGuiApplication::clipboard()->setText(QString::fromUtf8(DobryRadek));
        okno.Akce_VlozitZeSchranky->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 4);
        OverPocitadla(okno);
        OverNastaveniNetknuto();
    }

    // Saving the settings on a full disk: the guard names the file, the file
    // keeps its old bytes, the window keeps the confirmed values and works on.
    void nastaveniNaPlnyDisk()
    {
        Thlavni okno(m_slozka.path());
        okno.show();
        QCOMPARE(okno.Ini().NazevBanky, QStringLiteral("KB"));
        PriDalsimDialogu([](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("Ed_NazevBanky"))->setText(QStringLiteral("Fio banka, a.s."));
            dialog->findChild<QAbstractButton *>(QStringLiteral("Tl_Ok"))->click();
        });
        auto chyba = ZachytChybu();
        {
            PlnyDisk disk(64);
            QVERIFY(disk.Platny());
            okno.Akce_Nastaveni->trigger();
            QTRY_VERIFY(chyba->zobrazena);
        }
        QVERIFY2(chyba->text.contains(m_nastaveni), qPrintable(chyba->text));
        QCOMPARE(Precti(m_nastaveni), Nastaveni);
        QCOMPARE(QDir(m_slozka.path()).entryList(QDir::Files), QStringList{QStringLiteral("VelmoraFIO.ini")});
        QCOMPARE(okno.Ini().NazevBanky, QStringLiteral("Fio banka, a.s."));

        // With room on the disk the same action saves.
        PriDalsimDialogu([](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("Ed_Adresa"))->setText(QStringLiteral("Dlouhá 1"));
            dialog->findChild<QAbstractButton *>(QStringLiteral("Tl_Ok"))->click();
        });
        okno.Akce_Nastaveni->trigger();
        const QByteArray ulozeno = Precti(m_nastaveni);
        QVERIFY2(ulozeno.contains("NazevBanky=Fio banka, a.s.") && ulozeno.contains("Adresa=Dlouhá 1")
                     && ulozeno.startsWith("; nastavení účetní\r\n"),
                 ulozeno.constData());
    }

    // Saving the ABO file over yesterday's on a full disk: a message, the
    // old file whole, then a save with room works; the main window goes on.
    void exportNaPlnyDisk()
    {
        Thlavni okno(m_slozka.path());
        okno.show();
        for (int i = 0; i < 200; ++i)
            PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("19-2000145399"), QStringLiteral("0800"),
                                                  QStringLiteral("12,50"), QString::number(i)});
        const QString stary = Soubor(QStringLiteral("vcera.abo"), "UHL1 stary soubor\r\n");
        const QString novy = m_slozka.filePath(QStringLiteral("data/dnes.abo"));

        std::shared_ptr<ZachycenaZprava> chyba;
        bool ulozeno = false;
        PriDalsimDialogu([&](QWidget *w) {
            auto *export_ = qobject_cast<Texportabo *>(w);
            QVERIFY(export_);
            UlozJako(export_, stary);
            chyba = ZachytChybu();
            {
                PlnyDisk disk(1024);
                export_->Tl_UlozitABOClick();
            }
            UlozJako(export_, novy);
            export_->Tl_UlozitABOClick();
            ulozeno = QFileInfo::exists(novy);
            export_->reject();
        });
        okno.Akce_ExportABO->trigger();
        QVERIFY(chyba && chyba->zobrazena);
        QVERIFY2(chyba->text.contains(QStringLiteral("vcera.abo")), qPrintable(chyba->text));
        QCOMPARE(Precti(stary), QByteArray("UHL1 stary soubor\r\n"));
        QVERIFY(ulozeno);
        QCOMPARE(Precti(novy).count("\r\n"), 205);
        QCOMPARE(QDir(m_slozka.filePath(QStringLiteral("data"))).entryList({QStringLiteral("*.abo*")}),
                 (QStringList{QStringLiteral("dnes.abo"), QStringLiteral("vcera.abo")}));

        // The main window was never disturbed.
        okno.Akce_VyprazdnitTabulku->trigger();
        OverPocitadla(okno);
        OverNastaveniNetknuto();
    }
};

QTEST_MAIN(TestOdolnost)
#include "test_odolnost.moc"
