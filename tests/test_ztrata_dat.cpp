// A save that fails or stops half-way leaves the previous ABO or settings
// file byte for byte as it was, leaves no temporary file behind, and says
// why in Czech, naming the file.
//
// Running as root, file permissions stop nothing, so "no rights" is a path
// whose folder is a regular file; a full disk is a file size limit
// (RLIMIT_FSIZE) held only around the save, or /dev/full for the writer
// that streams into a device.
#include "abo/Kodovani1250.h"
#include "abo/UlozeniSouboru.h"
#include "abo/ZapisovacABO.h"
#include "common/VelmoraChyba.h"
#include "settings/Nastaveni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

#include "PlnyDisk.h"
#include "PomocnikSouboru.h"

namespace {

// Runs `ukladani`, which must throw VelmoraChyba; gives its message, or an
// empty text when it did not throw.
QString Chyba(const std::function<void()> &ukladani, rlim_t limit = RLIM_INFINITY)
{
    try {
        if (limit != RLIM_INFINITY) {
            PlnyDisk disk(limit);
            if (!disk.Platny())
                return QStringLiteral("<limit velikosti nelze nastavit>");
            ukladani();
        } else {
            ukladani();
        }
    } catch (const VelmoraChyba &chyba) {
        return chyba.Zprava();
    }
    return {};
}

QStringList ABORadky(int polozek)
{
    QStringList radky{QStringLiteral("UHL1131226Pekarna Usvit       0000000000001001"),
                      QStringLiteral("1 1501 001001 2010"),
                      QStringLiteral("2 000000-2900123456 000000000175050 131226")};
    for (int i = 0; i < polozek; ++i)
        radky << QStringLiteral("000000-0123456789 000000000150000 0002026001 0008000308   AV:Faktura č. %1").arg(i);
    radky << QStringLiteral("3 +") << QStringLiteral("5 +");
    return radky;
}

const QByteArray StaryABO = "UHL1010127Stary soubor        0000000000001001\r\n1 1501 001001 2010\r\n";
const QByteArray StareNastaveni = "; ruční poznámka\r\n[Konfigurace]\r\nNazevBanky=KB\r\nDruhDat=1\r\n[Cizi]\r\nKlic=1\r\n";

} // namespace

class TestZtrataDat : public QObject
{
    Q_OBJECT

    QTemporaryDir m_koren;
    int m_pocitadlo = 0;

    // A fresh folder per case, so that stray temporary files show.
    QString NovaSlozka()
    {
        const QString slozka = m_koren.filePath(QString::number(++m_pocitadlo)) + u'/';
        if (!QDir().mkpath(slozka))
            qFatal("cannot create %s", qPrintable(slozka));
        return slozka;
    }

    static QStringList Obsah(const QString &slozka)
    {
        return QDir(slozka).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                      QDir::Name);
    }

private slots:
    void initTestCase() { QVERIFY(m_koren.isValid()); }

    // The whole ABO file at once (the export window's save) and line by line
    // (the streaming writer): a full disk leaves the old file as it was.
    void aboPlnyDisk_data()
    {
        QTest::addColumn<bool>("proudem");
        QTest::newRow("cely soubor") << false;
        QTest::newRow("po radcich") << true;
    }

    void aboPlnyDisk()
    {
        QFETCH(bool, proudem);
        const QString slozka = NovaSlozka();
        const QString cesta = slozka + QStringLiteral("2026-12-13.abo");
        Zapis(cesta, StaryABO);
        // More than the writer's 1 MB batches, so a write fails in the middle.
        const QStringList radky = ABORadky(30'000);
        const QString zprava = Chyba(
            [&] {
                if (proudem)
                    UlozABOAtomicky(cesta, [&](ZapisovacABO &z) {
                        for (const QString &r : radky)
                            z.ZapisRadek(r);
                    });
                else
                    UlozSouborAtomicky(cesta, SouborABO(radky));
            },
            64 * 1024);
        QVERIFY2(zprava.contains(cesta) && zprava.contains(QStringLiteral("nelze uložit")), qPrintable(zprava));
        QCOMPARE(Precti(cesta), StaryABO);
        QCOMPARE(Obsah(slozka), QStringList{QStringLiteral("2026-12-13.abo")});
    }

    // The lines stop coming half-way (the composer refuses an amount): the
    // file written so far is dropped, the old one stays.
    void aboPreruseno()
    {
        const QString slozka = NovaSlozka();
        const QString cesta = slozka + QStringLiteral("platby.abo");
        Zapis(cesta, StaryABO);
        const QString zprava = Chyba([&] {
            UlozABOAtomicky(cesta, [](ZapisovacABO &z) {
                for (const QString &r : ABORadky(40'000))
                    z.ZapisRadek(r);
                throw VelmoraChyba(QStringLiteral("V záznamu 40001 je příliš velká částka."));
            });
        });
        QCOMPARE(zprava, QStringLiteral("V záznamu 40001 je příliš velká částka."));
        QCOMPARE(Precti(cesta), StaryABO);
        QCOMPARE(Obsah(slozka), QStringList{QStringLiteral("platby.abo")});
    }

    // Targets that cannot be written at all: a folder that is a regular
    // file, and a name taken by a folder.
    void aboNelzeVytvorit_data()
    {
        QTest::addColumn<bool>("slozkou");
        QTest::newRow("slozka je soubor") << false;
        QTest::newRow("cil je slozka") << true;
    }

    void aboNelzeVytvorit()
    {
        QFETCH(bool, slozkou);
        const QString slozka = NovaSlozka();
        QString cesta;
        if (slozkou) {
            cesta = slozka + QStringLiteral("platby.abo");
            QVERIFY(QDir().mkdir(cesta));
        } else {
            Zapis(slozka + QStringLiteral("soubor"), StaryABO);
            cesta = slozka + QStringLiteral("soubor/platby.abo");
        }
        const QString zprava = Chyba([&] { UlozSouborAtomicky(cesta, SouborABO(ABORadky(3))); });
        QVERIFY2(zprava.contains(cesta) && zprava.contains(QStringLiteral("nelze uložit")), qPrintable(zprava));
        if (slozkou)
            QVERIFY(QFileInfo(cesta).isDir());
        else
            QCOMPARE(Precti(slozka + QStringLiteral("soubor")), StaryABO);
        QCOMPARE(Obsah(slozka).size(), 1);
    }

    // Straight into a device that is always full: the writer reports it as
    // soon as a batch goes out, at the latest when it finishes.
    void zapisovacPlneZarizeni_data()
    {
        QTest::addColumn<int>("polozek");
        QTest::newRow("male") << 3;
        QTest::newRow("vetsi nez davka") << 20'000;
    }

    void zapisovacPlneZarizeni()
    {
        QFETCH(int, polozek);
        QFile plne(QStringLiteral("/dev/full"));
        if (!plne.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            QSKIP("/dev/full is not available");
        const QString zprava = Chyba([&] {
            ZapisovacABO zapisovac(plne);
            for (const QString &r : ABORadky(polozek))
                zapisovac.ZapisRadek(r);
            zapisovac.Dokonci();
        });
        QVERIFY2(zprava.contains(QLatin1String("/dev/full")) && zprava.contains(QStringLiteral("nelze uložit")),
                 qPrintable(zprava));
    }

    // Settings: a full disk, a folder that is a file, a name taken by a
    // folder, and a file too large to be settings. The old file stays, and
    // the message names it.
    void nastaveniPlnyDisk()
    {
        const QString slozka = NovaSlozka();
        const QString cesta = slozka + QLatin1String(NazevSouboruNastaveni);
        Zapis(cesta, StareNastaveni);
        TINI ini;
        ini.NazevBanky = QString(4000, u'ř'); // larger than the limit below
        const QString zprava = Chyba([&] { UlozNastaveni(slozka, ini); }, 2048);
        QVERIFY2(zprava.startsWith(QStringLiteral("Nastavení se nepodařilo uložit.")) && zprava.contains(cesta),
                 qPrintable(zprava));
        QCOMPARE(Precti(cesta), StareNastaveni);
        QCOMPARE(Obsah(slozka), QStringList{QLatin1String(NazevSouboruNastaveni)});
        QCOMPARE(NactiNastaveni(slozka).NazevBanky, QStringLiteral("KB"));
    }

    void nastaveniNelzeZapsat_data()
    {
        QTest::addColumn<QString>("pripad");
        QTest::newRow("slozka je soubor") << "soubor";
        QTest::newRow("soubor je slozka") << "slozka";
        QTest::newRow("soubor je roura") << "roura";
    }

    void nastaveniNelzeZapsat()
    {
        QFETCH(QString, pripad);
        QString slozka = NovaSlozka();
        const QString program = slozka + QStringLiteral("program");
        if (pripad == u"soubor") {
            Zapis(program, StareNastaveni);
            slozka = program + u'/';
        } else if (pripad == u"slozka") {
            QVERIFY(QDir().mkdir(slozka + QLatin1String(NazevSouboruNastaveni)));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(slozka + QLatin1String(NazevSouboruNastaveni)).constData(), 0600), 0);
        }
        const QString cesta = slozka + QLatin1String(NazevSouboruNastaveni);
        QCOMPARE(NactiNastaveni(slozka), TINI()); // unreadable: the defaults, and start goes on
        const QString zprava = Chyba([&] { UlozNastaveni(slozka, TINI()); });
        QVERIFY2(zprava.startsWith(QStringLiteral("Nastavení se nepodařilo uložit.")) && zprava.contains(cesta),
                 qPrintable(zprava));
        if (pripad == u"soubor")
            QCOMPARE(Precti(program), StareNastaveni);
        else if (pripad == u"slozka")
            QVERIFY(QFileInfo(cesta).isDir());
        else
            QVERIFY(!QFileInfo(cesta).isFile() && QFileInfo::exists(cesta));
    }

    // A file beyond the size of any settings file (64 MB, made sparse) gives
    // the defaults at start and is never replaced by a save.
    void nastaveniPrilisVelke()
    {
        const QString slozka = NovaSlozka();
        const QString cesta = slozka + QLatin1String(NazevSouboruNastaveni);
        {
            QFile f(cesta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(StareNastaveni);
            QVERIFY(f.resize(65 * 1024 * 1024));
        }
        QCOMPARE(NactiNastaveni(slozka), TINI());
        const QString zprava = Chyba([&] { UlozNastaveni(slozka, TINI()); });
        QVERIFY2(zprava.contains(cesta) && zprava.contains(QLatin1String("MB")), qPrintable(zprava));
        QCOMPARE(QFileInfo(cesta).size(), 65 * 1024 * 1024);
        QFile f(cesta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(StareNastaveni.size()), StareNastaveni);
        QCOMPARE(Obsah(slozka).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestZtrataDat)
#include "test_ztrata_dat.moc"
