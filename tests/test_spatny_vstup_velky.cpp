// Inputs too large or too odd to keep in the repository, made here: a line
// of 100 MB, nesting 100,000 deep, a 10 MB settings file, and files that
// vanish, turn into folders, pipes or devices between choice and read.
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "import/NactiCSV.h"
#include "import/NactiJSON.h"
#include "import/NactiXML.h"
#include "settings/Nastaveni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "NacteniVstupu.h"

namespace {

QByteArray Opakuj(const char *kus, int krat)
{
    return QByteArray(kus).repeated(krat);
}

constexpr int Hloubka = 100'000;

} // namespace

class TestSpatnyVstupVelky : public QObject
{
    Q_OBJECT

    QTemporaryDir m_slozka{SablonaSlozkyVPameti()};

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        FormatCisel::Nastav(u',', QChar(0x00A0));
    }

    // One line of 100 MB: read whole into its cell, not cut, not refused.
    void radekStoMegabajtu()
    {
        constexpr qsizetype Delka = 100 * 1024 * 1024;
        const QString cesta = m_slozka.filePath(QStringLiteral("dlouhy.csv"));
        {
            QFile f(cesta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("19-2000145399\t0800\t1 500,00\t\t\t\t");
            const QByteArray blok(1024 * 1024, 'x');
            for (qsizetype zapsano = 0; zapsano < Delka; zapsano += blok.size())
                QCOMPARE(f.write(blok), blok.size());
        }
        TabulkaPlateb tabulka;
        const Vysledek v = Nacti(QStringLiteral("csv"), cesta, tabulka);
        QFile::remove(cesta);
        QVERIFY2(!v.Chyba(), qPrintable(v.zprava));
        QCOMPARE(tabulka.PocetZaznamu(), 1);
        QCOMPARE(tabulka.Bunka(3, 1), QStringLiteral("1500,00"));
        const QString zprava = tabulka.Bunka(7, 1);
        QCOMPARE(zprava.size(), Delka);
        QVERIFY(zprava.startsWith(u'x') && zprava.endsWith(u'x'));
    }

    // Nesting 100,000 deep is read without recursion: a well-formed document
    // loads, a broken one gives a message, neither overflows the stack.
    void hlubokeVnoreni_data()
    {
        QTest::addColumn<QString>("cteni");
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<int>("radku");
        QTest::addColumn<QString>("podrobnost"); // empty: no error

        QTest::newRow("XML v poli") << "xml"
                                    << "<platby><zaznam><Castka>1</Castka><Zprava>" + Opakuj("<a>", Hloubka) + "text"
                                           + Opakuj("</a>", Hloubka) + "</Zprava></zaznam></platby>"
                                    << 1 << "";
        QTest::newRow("XML neuzavrene") << "xml" << "<platby>" + Opakuj("<zaznam>", Hloubka) << 0
                                        << "není platný dokument XML";
        QTest::newRow("JSON pole") << "json" << Opakuj("[", Hloubka) + Opakuj("]", Hloubka) << 1
                                   << "záznam 1: prvek pole není objekt";
        QTest::newRow("JSON objekt v poli") << "json"
                                            << "[{\"CisloUctu\":\"1\",\"Zprava\":" + Opakuj("{\"a\":", Hloubka) + "1"
                                                   + Opakuj("}", Hloubka) + "}]"
                                            << 1 << "záznam 1";
        QTest::newRow("JSON neuzavrene") << "json" << Opakuj("[{\"a\":", Hloubka) << 0 << "není platný JSON";
    }

    void hlubokeVnoreni()
    {
        QFETCH(QString, cteni);
        QFETCH(QByteArray, obsah);
        QFETCH(int, radku);
        QFETCH(QString, podrobnost);
        const QString cesta = m_slozka.filePath(QStringLiteral("hluboky.") + cteni);
        Zapis(cesta, obsah);
        TabulkaPlateb tabulka;
        const Vysledek v = Nacti(cteni, cesta, tabulka);
        QCOMPARE(v.Chyba(), !podrobnost.isEmpty());
        if (v.Chyba())
            QVERIFY2(v.zprava.contains(podrobnost) && v.zprava.contains(cesta), qPrintable(v.zprava));
        QCOMPARE(tabulka.PocetZaznamu(), radku);
        if (cteni == u"xml" && radku == 1)
            QCOMPARE(tabulka.Bunka(7, 1), QStringLiteral("text"));
    }

    // The file chosen in the dialog is gone, or is a folder, by the time it
    // is read: a message naming it, no row.
    void souborZmizel_data()
    {
        QTest::addColumn<QString>("cteni");
        QTest::addColumn<bool>("slozka");
        for (const char *cteni : {"xml", "json", "csv"}) {
            QTest::addRow("%s smazany", cteni) << cteni << false;
            QTest::addRow("%s je slozka", cteni) << cteni << true;
        }
    }

    void souborZmizel()
    {
        QFETCH(QString, cteni);
        QFETCH(bool, slozka);
        const QString cesta = m_slozka.filePath(QStringLiteral("zmizely-%1-%2").arg(cteni).arg(slozka));
        Zapis(cesta, "[]");
        QVERIFY(QFile::remove(cesta));
        if (slozka)
            QVERIFY(QDir().mkdir(cesta));
        TabulkaPlateb tabulka;
        const Vysledek v = Nacti(cteni, cesta, tabulka);
        QVERIFY(v.Chyba());
        QVERIFY2(v.zprava.contains(cesta), qPrintable(v.zprava));
        QCOMPARE(tabulka.PocetZaznamu(), 0);
    }

    // A pipe chosen as an order file: opening it for reading would wait for
    // a writer that never comes. Each reader runs aside; if it still waits
    // after a while, the test opens the pipe's other end to free it.
    void pojmenovanaRoura_data()
    {
        QTest::addColumn<QString>("cteni");
        for (const char *cteni : {"xml", "json", "csv"})
            QTest::newRow(cteni) << cteni;
    }

    void pojmenovanaRoura()
    {
        QFETCH(QString, cteni);
        const QString cesta = m_slozka.filePath(QStringLiteral("roura-") + cteni);
        const QByteArray nativni = QFile::encodeName(cesta);
        QCOMPARE(::mkfifo(nativni.constData(), 0600), 0);

        std::atomic<bool> hotovo = false;
        Vysledek v;
        std::thread vlakno([&] {
            TabulkaPlateb tabulka;
            v = Nacti(cteni, cesta, tabulka);
            hotovo = true;
        });
        bool cekal = false;
        for (int i = 0; i < 50 && !hotovo; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (!hotovo) {
            cekal = true;
            const int fd = ::open(nativni.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        vlakno.join();
        QFile::remove(cesta);

        QVERIFY2(!cekal, "the reader waited for a writer");
        QVERIFY(v.Chyba());
        QVERIFY2(v.zprava.contains(cesta), qPrintable(v.zprava));
    }

    // A device is no order file: a reader refuses it before reading, or
    // /dev/zero would be read for ever.
    void zarizeni_data()
    {
        QTest::addColumn<QString>("cteni");
        QTest::addColumn<QString>("zarizeni");
        for (const char *zarizeni : {"/dev/null", "/dev/zero"})
            for (const char *cteni : {"xml", "json", "csv"})
                QTest::addRow("%s %s", cteni, zarizeni) << cteni << zarizeni;
    }

    void zarizeni()
    {
        QFETCH(QString, cteni);
        QFETCH(QString, zarizeni);
        TabulkaPlateb tabulka;
        const Vysledek v = Nacti(cteni, zarizeni, tabulka);
        QVERIFY(v.Chyba());
        QVERIFY2(v.zprava.contains(zarizeni + QStringLiteral("“ nelze otevřít pro čtení: není to obyčejný soubor.")),
                 qPrintable(v.zprava));
        QCOMPARE(tabulka.PocetZaznamu(), 0);
    }

    // A settings file of 10 MB: the seven values are found at its end, and a
    // save changes their lines only, every other byte stays.
    void velkeNastaveni()
    {
        const QString slozka = m_slozka.filePath(QStringLiteral("velke")) + u'/';
        QVERIFY(QDir().mkpath(slozka));
        const QString cesta = slozka + QLatin1String(NazevSouboruNastaveni);

        // Lines of a kilobyte: the size is the point, not their number.
        QByteArray cizi = "; cizí obsah\n[Cizi]\n";
        const QByteArray hodnota(1000, 'h');
        for (int i = 0; cizi.size() < 10 * 1024 * 1024; ++i)
            cizi += "Klic" + QByteArray::number(i) + "=" + hodnota + "\n";
        auto soubor = [&cizi](const QByteArray &banka, const QByteArray &druh) {
            return cizi + "[Konfigurace]\nNazevBanky=" + banka
                   + "\nAdresa=Dlouhá 1\nNazevKlienta=Pekárna\nCisloUctu=2900123456\nSmerovyKod=2010\nDruhDat="
                   + druh + "\nZpravaProPrijemce=1\n";
        };
        Zapis(cesta, soubor("KB", "1"));

        TINI ini = NactiNastaveni(slozka);
        QCOMPARE(ini.NazevBanky, QStringLiteral("KB"));
        QCOMPARE(ini.NazevKlienta, QStringLiteral("Pekárna"));
        QCOMPARE(ini.DruhDat, 1);
        ini.NazevBanky = QStringLiteral("Fio banka");
        ini.DruhDat = 0;
        UlozNastaveni(slozka, ini);
        QVERIFY(Precti(cesta) == soubor("Fio banka", "0"));
        QCOMPARE(NactiNastaveni(slozka), ini);
    }
};

QTEST_GUILESS_MAIN(TestSpatnyVstupVelky)
#include "test_spatny_vstup_velky.moc"
