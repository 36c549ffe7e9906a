/*
 * Tests loading and saving the settings file through NactiNastaveni, NactiNastaveniZeSouboru and
 * UlozNastaveni. Each slot works in a fresh temporary directory, which init creates before it
 * runs. The helpers flatten a TINI into one pipe-joined line and read or write raw bytes, so each
 * case compares exact values and exact file bytes. Cases cover defaults for a missing or
 * unreadable file, moving the file from its old name, keeping foreign sections and the file's
 * encoding through a save, failed saves that leave the old file intact, and random, large and
 * oversized input.
 */
#include "common/VelmoraChyba.h"
#include "settings/IniSoubor.h"
#include "settings/Nastaveni.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {
// Joins the seven fields in a fixed order, with the flag shown as 1 or 0, so one string comparison
// checks them all; the defaults give "FIO banka||||2010|0|1".
QString Popis(const TINI &ini)
{
    return QStringList{ini.NazevBanky, ini.Adresa, ini.NazevKlienta, ini.CisloUctu, ini.SmerovyKod,
                       QString::number(ini.DruhDat), ini.ZpravaProPrijemce ? QStringLiteral("1") : QStringLiteral("0")}
        .join(u'|');
}

// Gives a marker text instead of failing when the file cannot be opened, so a comparison still
// fails with a readable value.
QByteArray Obsah(const QString &cesta)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        return "(nelze otevrit)";
    return soubor.readAll();
}

bool Zapis(const QString &cesta, const QByteArray &obsah)
{
    QFile soubor(cesta);
    // True only if the file opened and every byte was written; WriteOnly truncates any earlier
    // content first.
    return soubor.open(QIODevice::WriteOnly) && soubor.write(obsah) == obsah.size();
}

// The line ending a save uses for a new file on this platform; ulozeniNovehoSouboru builds its
// expected bytes from it.
QByteArray NovyRadek()
{
#ifdef Q_OS_WIN
    return "\r\n";
#else
    return "\n";
#endif
}

// While it lives, no file of the process can grow past `bajtu`.
class LimitVelikosti
{
public:
    // Keeps the old limit and the SIGXFSZ handler, then lowers only the soft limit. With the
    // signal ignored, a write past the limit fails with an error instead of ending the test
    // process.
    explicit LimitVelikosti(rlim_t bajtu)
    {
        getrlimit(RLIMIT_FSIZE, &m_puvodni);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_puvodni;
        limit.rlim_cur = bajtu;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores both, so later tests can write files of any size.
    ~LimitVelikosti()
    {
        setrlimit(RLIMIT_FSIZE, &m_puvodni);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_puvodni{};
    void (*m_signal)(int) = nullptr;
};
} // namespace

class TestNastaveni : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each case starts with an empty
    // directory; resetting the pointer removes the previous directory.
    void init()
    {
        m_slozka.reset(new QTemporaryDir);
        QVERIFY(m_slozka->isValid());
        // m_cesta is the current settings file, and m_stara is the old name that loading moves to
        // it.
        m_cesta = Slozka() + QLatin1String(NazevSouboruNastaveni);
        m_stara = Slozka() + QLatin1String(StaryNazevSouboruNastaveni);
    }

    // With neither file present, loading gives the defaults and creates nothing, so the directory
    // stays empty.
    void bezSouboruVychoziHodnoty()
    {
        const TINI ini = NactiNastaveni(Slozka());
        QCOMPARE(Popis(ini), QStringLiteral("FIO banka||||2010|0|1"));
        QVERIFY(QDir(Slozka()).isEmpty());
    }

    // Each row pairs the raw file bytes with the Popis line expected after loading.
    void nacteni_data()
    {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QString>("ocekavano");

        QTest::newRow("vse") << QByteArray("[Konfigurace]\n"
                                           "NazevBanky=KB\nAdresa=Brno, Hlavní 1\nNazevKlienta=Novák s.r.o.\n"
                                           "CisloUctu=19-2000145399\nSmerovyKod=0800\nDruhDat=1\n"
                                           "ZpravaProPrijemce=0\n")
                             << "KB|Brno, Hlavní 1|Novák s.r.o.|19-2000145399|0800|1|0";
        // An empty value replaces the default rather than falling back to it, so both the bank
        // name and the routing code read empty.
        QTest::newRow("prazdny nazev banky") << QByteArray("[Konfigurace]\nNazevBanky=\nSmerovyKod=\n")
                                             << "|||||0|1";
        // The word true does not read as set: the flag comes out 0, although its default is 1.
        QTest::newRow("slovo true") << QByteArray("[Konfigurace]\nZpravaProPrijemce=true")
                                    << "FIO banka||||2010|0|0";
        // A non-numeric DruhDat keeps the default 0, while the next row shows that 7 is taken as
        // it stands.
        QTest::newRow("druh dat pismena") << QByteArray("[Konfigurace]\nDruhDat=abc") << "FIO banka||||2010|0|1";
        QTest::newRow("druh dat mimo rozsah") << QByteArray("[Konfigurace]\nDruhDat=7") << "FIO banka||||2010|7|1";
        // Section and key names match regardless of case.
        QTest::newRow("velka pismena") << QByteArray("[KONFIGURACE]\nNAZEVBANKY=ČSOB\nsmerovykod=0300\ndruhdat=1")
                                       << "ČSOB||||0300|1|1";
        // Spaces around the key and the value go, and the quotes are stripped, but the spaces
        // inside the quotes stay.
        QTest::newRow("uvozovky a mezery") << QByteArray("[Konfigurace]\n NazevKlienta = \"  Firma \" \n")
                                           << "FIO banka||  Firma ||2010|0|1";
        QTest::newRow("jina sekce") << QByteArray("[Jina]\nNazevBanky=X\nDruhDat=1") << "FIO banka||||2010|0|1";
    }

    // Besides checking the values, confirms that loading leaves the file's bytes exactly as
    // written.
    void nacteni()
    {
        QFETCH(QByteArray, obsah);
        QFETCH(QString, ocekavano);
        QVERIFY(Zapis(m_cesta, obsah));
        QCOMPARE(Popis(NactiNastaveni(Slozka())), ocekavano);
        QCOMPARE(Obsah(m_cesta), obsah);
    }

    // An old-name file with no new one is moved: its bytes appear under the new name, and the old
    // path is gone.
    void prevzetiStarehoSouboru()
    {
        const QByteArray stary = "[Konfigurace]\nNazevBanky=Stará\n";
        QVERIFY(Zapis(m_stara, stary));
        QCOMPARE(NactiNastaveni(Slozka()).NazevBanky, QStringLiteral("Stará"));
        QVERIFY(!QFile::exists(m_stara));
        QCOMPARE(Obsah(m_cesta), stary);
    }

    // When both files exist, the new one wins and neither is touched.
    void prevzetiKdyzNovyExistuje()
    {
        const QByteArray stary = "[Konfigurace]\nNazevBanky=Stará\n";
        const QByteArray novy = "[Konfigurace]\nNazevBanky=Nová\n";
        QVERIFY(Zapis(m_stara, stary));
        QVERIFY(Zapis(m_cesta, novy));
        QCOMPARE(NactiNastaveni(Slozka()).NazevBanky, QStringLiteral("Nová"));
        QCOMPARE(Obsah(m_stara), stary);
        QCOMPARE(Obsah(m_cesta), novy);
    }

    // A directory under the old name is not moved: the defaults load, it stays a directory and no
    // new file appears.
    void adresarStarehoJmenaSeNeprevezme()
    {
        QVERIFY(QDir().mkpath(m_stara));
        QVERIFY(NactiNastaveni(Slozka()) == TINI{});
        QVERIFY(QFileInfo(m_stara).isDir());
        QVERIFY(!QFileInfo::exists(m_cesta));
    }

    void nacteniZJmenovanehoSouboru()
    {
        const QString cesta = Slozka() + QStringLiteral("jine.ini");
        QVERIFY(Zapis(cesta, "[Konfigurace]\nNazevBanky=Jiná\n"));
        QCOMPARE(NactiNastaveniZeSouboru(cesta).NazevBanky, QStringLiteral("Jiná"));

        // The user named the file: its absence is an error, not the defaults.
        for (const QString &spatna : {Slozka() + QStringLiteral("neni.ini"), Slozka()}) {
            try {
                NactiNastaveniZeSouboru(spatna);
                // Reached only if no exception was thrown; the failing path becomes the message.
                QFAIL(qPrintable(spatna));
            } catch (const VelmoraChyba &chyba) {
                QVERIFY2(chyba.Zprava().contains(spatna), qPrintable(chyba.Zprava()));
            }
        }
    }

    // Saving into an empty directory writes every key in a fixed order, including SmerovyKod with
    // its default 2010, each line ending in the platform line ending.
    void ulozeniNovehoSouboru()
    {
        TINI ini;
        // A value containing quotes must be written as the expected bytes below show and read back
        // unchanged, which the final comparison checks.
        ini.NazevBanky = QStringLiteral("\"Fio\"");
        ini.Adresa = QStringLiteral("Praha 1, Václavské nám. 1");
        ini.NazevKlienta = QStringLiteral("Novák");
        ini.CisloUctu = QStringLiteral("2400123456");
        ini.DruhDat = 1;
        ini.ZpravaProPrijemce = false;
        UlozNastaveni(Slozka(), ini);

        const QByteArray n = NovyRadek();
        QCOMPARE(Obsah(m_cesta), "[Konfigurace]" + n + "NazevBanky=\"\"Fio\"\"" + n
                                     + QStringLiteral("Adresa=Praha 1, Václavské nám. 1").toUtf8() + n
                                     + QStringLiteral("NazevKlienta=Novák").toUtf8() + n + "CisloUctu=2400123456" + n
                                     + "SmerovyKod=2010" + n + "DruhDat=1" + n + "ZpravaProPrijemce=0" + n);
        QVERIFY(NactiNastaveni(Slozka()) == ini);
    }

    // An existing file is rewritten only within its own section. The comment, the foreign section
    // and the unknown key stay. The found key takes its canonical case and loses its spaces.
    // Missing keys are appended at the end of that section, with the file's CRLF endings.
    void ulozeniZachovaCiziObsahAPiseVse()
    {
        QVERIFY(Zapis(m_cesta, "; komentar\r\n"
                               "[Jina]\r\n"
                               "NazevBanky=cizi\r\n"
                               "\r\n"
                               "[konfigurace]\r\n"
                               "smerovykod = 0800\r\n"
                               "Vlastni=ponechat\r\n"
                               "DruhDat=1\r\n"));
        TINI ini = NactiNastaveni(Slozka());
        // The lowercase section and key still match on load.
        QCOMPARE(ini.SmerovyKod, QStringLiteral("0800"));
        // Unchanged values are written all the same.
        UlozNastaveni(Slozka(), ini);
        QCOMPARE(Obsah(m_cesta), QByteArray("; komentar\r\n"
                                            "[Jina]\r\n"
                                            "NazevBanky=cizi\r\n"
                                            "\r\n"
                                            "[konfigurace]\r\n"
                                            "SmerovyKod=0800\r\n"
                                            "Vlastni=ponechat\r\n"
                                            "DruhDat=1\r\n"
                                            "NazevBanky=FIO banka\r\n"
                                            "Adresa=\r\n"
                                            "NazevKlienta=\r\n"
                                            "CisloUctu=\r\n"
                                            "ZpravaProPrijemce=1\r\n"));
    }

    // A UTF-16LE file with a byte-order mark is read, then saved back in UTF-16LE, keeping its
    // comment and the [Okno] section after the settings.
    void souborUtf16ZustaneUtf16()
    {
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_TESTDATA "/nastaveni/utf16le.ini"), m_cesta));
        // Gives the owner read and write rights, so the save can replace the copy whatever
        // permissions it took over.
        QVERIFY(QFile::setPermissions(m_cesta, QFile::ReadOwner | QFile::WriteOwner));
        TINI ini = NactiNastaveni(Slozka());
        QCOMPARE(Popis(ini),
                 QStringLiteral("Fio banka, a.s.|Vodičkova 791/39, Praha|Účetní Novák|2400123456|8330|1|0"));

        ini.NazevKlienta = QStringLiteral("Účetní Dvořák");
        ini.ZpravaProPrijemce = true;
        UlozNastaveni(Slozka(), ini);

        const QByteArray ulozeno = Obsah(m_cesta);
        // First the mark, then the rest decoded as two-byte units for comparison.
        QVERIFY(ulozeno.startsWith("\xFF\xFE"));
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(ulozeno.constData() + 2),
                                                (ulozeno.size() - 2) / 2);
        QCOMPARE(text, QStringLiteral("; Nastavení účetní kanceláře\r\n"
                                      "[Konfigurace]\r\n"
                                      "NazevBanky=Fio banka, a.s.\r\n"
                                      "Adresa=Vodičkova 791/39, Praha\r\n"
                                      "NazevKlienta=Účetní Dvořák\r\n"
                                      "CisloUctu=2400123456\r\n"
                                      "SmerovyKod=8330\r\n"
                                      "DruhDat=1\r\n"
                                      "ZpravaProPrijemce=1\r\n"
                                      "\r\n"
                                      "[Okno]\r\n"
                                      "Sirka=800\r\n"));
    }

    // A file of an older Windows program: no byte-order mark, bytes that are
    // no UTF-8. Read as windows-1250, written back in it: an unrelated save
    // loses no letter, and the foreign section keeps its very bytes.
    void souborWindows1250ZustaneWindows1250()
    {
        const QByteArray puvodni = Obsah(QStringLiteral(VELMORA_TESTDATA "/nastaveni/windows1250.ini"));
        QVERIFY(Zapis(m_cesta, puvodni));
        TINI ini = NactiNastaveni(Slozka());
        QCOMPARE(Popis(ini), QStringLiteral("Fio banka, a.s.|Náměstí 5, Ústí nad Labem|Účetní Novák|2400123456|8330|1|0"));

        ini.NazevKlienta = QStringLiteral("Účetní Dvořák");
        UlozNastaveni(Slozka(), ini);
        QByteArray ocekavano = puvodni;
        // Only the client name changes in the expected bytes, both spellings in the code page's
        // own bytes, so every other byte must come through the save unchanged.
        ocekavano.replace("NazevKlienta=\xDA\xE8" "etn\xED Nov\xE1k", "NazevKlienta=\xDA\xE8" "etn\xED Dvo\xF8\xE1k");
        QVERIFY(ocekavano != puvodni);
        QCOMPARE(Obsah(m_cesta), ocekavano);
        // Loading the saved file again gives the same values.
        QCOMPARE(Popis(NactiNastaveni(Slozka())), Popis(ini));

        // A value the code page cannot hold turns the file into UTF-8, with
        // every letter it had.
        ini.Adresa = QStringLiteral("Москва ✓");
        UlozNastaveni(Slozka(), ini);
        // Expected UTF-8 result: the earlier windows-1250 text decoded and re-encoded with only
        // the address line changed, and no byte-order mark in front.
        QStringDecoder z1250("windows-1250");
        const QString text1250 = z1250.decode(ocekavano);
        QByteArray utf8 = text1250.toUtf8();
        utf8.replace(QStringLiteral("Adresa=Náměstí 5, Ústí nad Labem").toUtf8(), QStringLiteral("Adresa=Москва ✓").toUtf8());
        QCOMPARE(Obsah(m_cesta), utf8);
        QCOMPARE(Popis(NactiNastaveni(Slozka())), Popis(ini));
    }

    // Even the bytes windows-1250 leaves unassigned keep their place through
    // a save, and keep their text when the file must become UTF-8.
    void windows1250NeprirazeneBajty()
    {
        const QByteArray puvodni = "[Konfigurace]\r\nAdresa=N\xE1m\xEC st\xED 5\r\n[Jina]\r\nX=\x81\x83\x88\x90\x98\r\n";
        QVERIFY(Zapis(m_cesta, puvodni));
        TINI ini = NactiNastaveni(Slozka());
        QCOMPARE(ini.Adresa, QStringLiteral("Námě stí 5"));
        // The foreign value as the reader decodes it, kept for comparison after the file turns
        // into UTF-8.
        const QString cizi = *IniSoubor::Nacti(m_cesta).Hodnota(QStringLiteral("Jina"), QStringLiteral("X"));
        UlozNastaveni(Slozka(), ini);
        // A save that fits the code page leaves both the start and the foreign end bytes
        // unchanged.
        QVERIFY(Obsah(m_cesta).startsWith("[Konfigurace]\r\nAdresa=N\xE1m\xEC st\xED 5\r\n"));
        QVERIFY(Obsah(m_cesta).endsWith("[Jina]\r\nX=\x81\x83\x88\x90\x98\r\n"));

        ini.Adresa = QStringLiteral("Москва");
        UlozNastaveni(Slozka(), ini);
        const IniSoubor utf8 = IniSoubor::Nacti(m_cesta);
        // The address outside the code page forces UTF-8, yet the foreign value must decode to the
        // same text as before.
        QCOMPARE(int(utf8.KodovaniSouboru()), int(IniSoubor::Kodovani::Utf8));
        QCOMPARE(*utf8.Hodnota(QStringLiteral("Jina"), QStringLiteral("X")), cizi);
        QCOMPARE(Popis(NactiNastaveni(Slozka())), Popis(ini));
    }

    // UTF-32 with its byte-order mark, either order: read as UTF-32 and
    // written back in it, mark and all.
    void souborUtf32ZustaneUtf32_data()
    {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<QString>("kodovani");
        QTest::newRow("LE") << "utf32le.ini" << "UTF-32LE";
        QTest::newRow("BE") << "utf32be.ini" << "UTF-32BE";
    }

    // Each row names a test data file and the decoder that reads it without its mark.
    void souborUtf32ZustaneUtf32()
    {
        QFETCH(QString, soubor);
        QFETCH(QString, kodovani);
        const QByteArray puvodni = Obsah(QStringLiteral(VELMORA_TESTDATA "/nastaveni/") + soubor);
        QVERIFY(Zapis(m_cesta, puvodni));
        TINI ini = NactiNastaveni(Slozka());
        QCOMPARE(Popis(ini), QStringLiteral("Fio banka, a.s.|Náměstí 5, Ústí nad Labem|Účetní Novák|2400123456|8330|1|0"));

        ini.NazevKlienta = QStringLiteral("Účetní Dvořák 😀");
        UlozNastaveni(Slozka(), ini);
        // The decoder is fixed to one byte order, so the four mark bytes are cut off before
        // decoding. The emoji checks a character outside the BMP, and the size check confirms
        // whole four-byte units.
        QStringDecoder dekoder(kodovani.toLatin1().constData());
        QVERIFY(dekoder.isValid());
        const QByteArray ulozeno = Obsah(m_cesta);
        QCOMPARE(ulozeno.left(4), puvodni.left(4));
        const QString text = dekoder.decode(ulozeno.mid(4));
        QVERIFY(!dekoder.hasError());
        QString ocekavano = dekoder.decode(puvodni.mid(4));
        ocekavano.replace(QStringLiteral("NazevKlienta=Účetní Novák"), QStringLiteral("NazevKlienta=Účetní Dvořák 😀"));
        QCOMPARE(text, ocekavano);
        QCOMPARE(ulozeno.size() % 4, 0);
        QCOMPARE(Popis(NactiNastaveni(Slozka())), Popis(ini));
    }

    // A save that fails partway leaves the previous file byte for byte, and no other file remains
    // in the directory, hidden ones included.
    void nezdareneUlozeniNechaStarySoubor()
    {
        const QByteArray puvodni = "[Konfigurace]\nNazevBanky=Puvodni\n";
        QVERIFY(Zapis(m_cesta, puvodni));
        TINI ini;
        // An address of 100 characters makes the new content longer than the 16-byte limit set
        // below.
        ini.Adresa = QString(100, u'x');
        try {
            // The limit object is destroyed while the exception unwinds, before the catch block
            // runs, so the checks after it read files without a limit.
            LimitVelikosti limit(16);
            UlozNastaveni(Slozka(), ini);
            QFAIL("uložení mělo selhat");
        } catch (const VelmoraChyba &chyba) {
            QVERIFY2(chyba.Zprava().contains(m_cesta), qPrintable(chyba.Zprava()));
            // The message opens with a fixed sentence and also names the file path.
            QVERIFY(chyba.Zprava().startsWith(QStringLiteral("Nastavení se nepodařilo uložit.")));
        }
        QCOMPARE(Obsah(m_cesta), puvodni);
        QCOMPARE(QDir(Slozka()).entryList(QDir::Files | QDir::Hidden), QStringList{NazevSouboruNastaveni});
    }

    // Two targets that cannot be written: a folder that does not exist, and a directory standing
    // under the settings file name.
    void ulozeniKamNelze_data()
    {
        QTest::addColumn<QString>("slozka");
        QTest::addColumn<bool>("adresarMistoSouboru");

        QTest::newRow("slozka neexistuje") << "neni/" << false;
        QTest::newRow("misto souboru adresar") << "" << true;
    }

    void ulozeniKamNelze()
    {
        QFETCH(QString, slozka);
        QFETCH(bool, adresarMistoSouboru);
        const QString cil = Slozka() + slozka;
        if (adresarMistoSouboru)
            QVERIFY(QDir().mkpath(cil + QLatin1String(NazevSouboruNastaveni)));
        // Loading what cannot be read gives the defaults.
        QVERIFY(NactiNastaveni(cil) == TINI{});
        QVERIFY_THROWS_EXCEPTION(VelmoraChyba, UlozNastaveni(cil, TINI{}));
        QVERIFY(QFileInfo(cil + QLatin1String(NazevSouboruNastaveni)).isDir() == adresarMistoSouboru);
    }

    void nahodneBajty()
    {
        // A fixed seed makes the 256 KiB of bytes the same on every run, so any failure repeats.
        QRandomGenerator nahoda(20261214);
        QByteArray bajty(256 * 1024, Qt::Uninitialized);
        for (char &b : bajty)
            b = char(nahoda.bounded(256));
        QVERIFY(Zapis(m_cesta, bajty));
        QVERIFY(NactiNastaveni(Slozka()) == TINI{});

        // Saving keeps the bytes it does not understand.
        TINI ini;
        ini.NazevBanky = QStringLiteral("Po chybě");
        UlozNastaveni(Slozka(), ini);
        // The unreadable bytes remain as a prefix, and the saved section follows them.
        QVERIFY(Obsah(m_cesta).startsWith(bajty));
        QCOMPARE(NactiNastaveni(Slozka()).NazevBanky, QStringLiteral("Po chybě"));
    }

    // About 10 MiB of filler in three shapes: many short lines, one long line with no break, and
    // nothing but line endings.
    void velkySoubor_data()
    {
        QTest::addColumn<QByteArray>("vypln");
        QTest::newRow("mnoho radku") << QByteArray("Klic=hodnota hodnota hodnota\n");
        QTest::newRow("jeden dlouhy radek") << QByteArray("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
        QTest::newRow("jen konce radku") << QByteArray("\r\n");
    }

    void velkySoubor()
    {
        QFETCH(QByteArray, vypln);
        // The repeat count is an integer quotient; for the 32-byte line it is 10485760 / 32 =
        // 327680 copies. The leading newline starts the section on its own line even after filler
        // without one, and placing it last forces the whole file to be read.
        QByteArray obsah = vypln.repeated(10 * 1024 * 1024 / vypln.size());
        obsah += "\n[Konfigurace]\nNazevBanky=Na konci\n";
        QVERIFY(Zapis(m_cesta, obsah));
        QCOMPARE(NactiNastaveni(Slozka()).NazevBanky, QStringLiteral("Na konci"));
    }

    // A file one byte over IniSoubor::NejvetsiVelikost loads as the defaults, and saving to it
    // throws while leaving its size unchanged.
    void prilisVelkySoubor()
    {
        {
            // The inner scope closes the file before loading; resize extends the empty file with
            // zero bytes to the wanted size.
            QFile soubor(m_cesta);
            QVERIFY(soubor.open(QIODevice::WriteOnly));
            QVERIFY(soubor.resize(IniSoubor::NejvetsiVelikost + 1));
        }
        QVERIFY(NactiNastaveni(Slozka()) == TINI{});
        QVERIFY_THROWS_EXCEPTION(VelmoraChyba, UlozNastaveni(Slozka(), TINI{}));
        QCOMPARE(QFileInfo(m_cesta).size(), IniSoubor::NejvetsiVelikost + 1);
    }

private:
    // The directory path with a trailing slash, so file names can be appended directly; valid only
    // after init has created m_slozka.
    QString Slozka() const { return m_slozka->path() + u'/'; }

    std::unique_ptr<QTemporaryDir> m_slozka;
    QString m_cesta;
    QString m_stara;
};

QTEST_APPLESS_MAIN(TestNastaveni)
#include "test_nastaveni.moc"
