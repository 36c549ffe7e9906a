// The open dialog and the export window's save dialog start where the user
// last read an order file and saved an ABO file, also after a restart; the
// settings file keeps every other byte.
#include "PomocnikSouboru.h"
#include "abo/Texportabo.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "gui/PomocnikDialogu.h"
#include "PomocnikTabulky.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QByteArray Nastaveni = "; moje nastavení\r\n[Konfigurace]\r\nNazevKlienta=Pekárna Úsvit\r\nCisloUctu=2900123456\r\n"
                             "SmerovyKod=2010\r\n";

// The folder the next file dialog shows; it is then cancelled, or answered
// with `soubor` when one is given.
std::shared_ptr<QString> SlozkaDialogu(const QString &soubor = {}, QWidget *krome = nullptr)
{
    auto slozka = std::make_shared<QString>();
    PriDalsimDialogu(
        [=](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            *slozka = dialog->directory().absolutePath();
            if (soubor.isEmpty())
                dialog->reject();
            else
                ZadejSoubor(dialog, soubor);
        },
        krome);
    return slozka;
}

// Exports the table and, in the export window, saves as `soubor` (or only
// looks, when empty); gives the folder the save dialog started in.
QString UlozExport(Thlavni &okno, const QString &soubor)
{
    QString slozka;
    PriDalsimDialogu([&](QWidget *w) {
        auto *export_ = qobject_cast<Texportabo *>(w);
        QVERIFY(export_);
        auto zjisteno = SlozkaDialogu(soubor, export_);
        export_->Tl_UlozitABOClick();
        slozka = *zjisteno;
        export_->reject();
    });
    okno.Akce_ExportABO->trigger();
    return slozka;
}
} // namespace

class TestSlozky : public QObject
{
    Q_OBJECT

    QTemporaryDir m_koren;

    QString Slozka(const QString &nazev)
    {
        const QString s = m_koren.filePath(nazev);
        QDir().mkpath(s);
        return s;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_koren.isValid());
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    void poRestartu()
    {
        const QString program = Slozka(QStringLiteral("program"));
        const QString ini = program + QStringLiteral("/VelmoraFIO.ini");
        Zapis(ini, Nastaveni);
        const QString objednavky = Slozka(QStringLiteral("objednávky"));
        const QString abo = Slozka(QStringLiteral("do banky"));
        const QString soubor = objednavky + QStringLiteral("/davka.xml");
        Zapis(soubor, Precti(QStringLiteral(VELMORA_EXAMPLES "/objednavka.xml")));
        {
            Thlavni okno(program);
            okno.show();
            SlozkaDialogu(soubor);
            okno.Akce_Otevrit->trigger();
            QCOMPARE(okno.Tabulka().PocetZaznamu(), 5);
            // No ABO file saved yet: the order file's folder.
            QCOMPARE(UlozExport(okno, abo + QStringLiteral("/platby")), objednavky);
            QVERIFY(QFileInfo::exists(abo + QStringLiteral("/platby.abo")));
        }
        QCOMPARE(Precti(ini), Nastaveni + "\r\n[Slozky]\r\nSlozkaObjednavek=" + objednavky.toUtf8()
                                  + "\r\nSlozkaABO=" + abo.toUtf8() + "\r\n");

        Thlavni okno(program);
        okno.show();
        auto otevreni = SlozkaDialogu();
        okno.Akce_Otevrit->trigger();
        QCOMPARE(*otevreni, objednavky);
        PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("123"), QStringLiteral("0800"), QStringLiteral("1,00")});
        QCOMPARE(UlozExport(okno, {}), abo);
        QCOMPARE(okno.Ini().NazevKlienta, QStringLiteral("Pekárna Úsvit"));
    }

    // Neither an order file opened nor an ABO file saved: the first save
    // starts in the user's documents folder, not the working folder.
    void prvniUlozeniVDokumentech()
    {
        const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(dokumenty));
        const QString program = Slozka(QStringLiteral("program5"));
        // The sender's account, which the export checks; no folders.
        Zapis(program + QStringLiteral("/VelmoraFIO.ini"), Nastaveni);
        Thlavni okno(program);
        okno.show();
        PridejPolozku(okno.Tabulka(), TPolozka{QStringLiteral("123"), QStringLiteral("0800"), QStringLiteral("1,00")});
        QCOMPARE(UlozExport(okno, {}), QDir(dokumenty).absolutePath());
    }

    // A dropped file counts as opened.
    void pretazeny()
    {
        const QString program = Slozka(QStringLiteral("program2"));
        const QString objednavky = Slozka(QStringLiteral("pretazene"));
        const QString soubor = objednavky + QStringLiteral("/davka.csv");
        Zapis(soubor, Precti(QStringLiteral(VELMORA_EXAMPLES "/objednavka.csv")));
        {
            Thlavni okno(program);
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(soubor)});
            QDragEnterEvent vstup(QPoint(20, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&okno, &vstup);
            QDropEvent pusteni(QPointF(20, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&okno, &pusteni);
            QTRY_COMPARE(okno.Tabulka().PocetZaznamu(), 5);
        }
        Thlavni okno(program);
        auto otevreni = SlozkaDialogu();
        okno.Akce_Otevrit->trigger();
        QCOMPARE(*otevreni, objednavky);
    }

    // Gone since: the dialog starts where it always did; a settings file
    // that cannot be written only means nothing is remembered.
    void zmizelaSlozkaANezapisovatelnyIni()
    {
        const QString program = Slozka(QStringLiteral("program3"));
        const QString pryc = Slozka(QStringLiteral("pryc"));
        Zapis(program + QStringLiteral("/VelmoraFIO.ini"), "[Slozky]\nSlozkaObjednavek=" + pryc.toUtf8() + "\n");
        QVERIFY(QDir(pryc).removeRecursively());
        {
            Thlavni okno(program);
            auto otevreni = SlozkaDialogu();
            okno.Akce_Otevrit->trigger();
            QVERIFY(!otevreni->isEmpty());
            QVERIFY(*otevreni != pryc);
        }

        const QString jenCteni = Slozka(QStringLiteral("program4"));
        QVERIFY(QDir(jenCteni).mkdir(QStringLiteral("VelmoraFIO.ini")));
        const QString soubor = Slozka(QStringLiteral("f")) + QStringLiteral("/davka.xml");
        Zapis(soubor, Precti(QStringLiteral(VELMORA_EXAMPLES "/objednavka.xml")));
        Thlavni okno(jenCteni);
        okno.show();
        SlozkaDialogu(soubor);
        auto zprava = std::make_shared<ZachycenaZprava>();
        okno.Akce_Otevrit->trigger();
        QCOMPARE(okno.Tabulka().PocetZaznamu(), 5);
        zprava = ZachytZpravu(nullptr);
        QTest::qWait(200);
        QVERIFY(!zprava->zobrazena); // no message about the settings
    }
};

QTEST_MAIN(TestSlozky)
#include "test_slozky.moc"
