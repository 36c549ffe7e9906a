// Where the settings live: beside the program while its folder can be
// written (unchanged, byte for byte), else in the user's config folder,
// which takes over the file beside the program once. The cases with a
// read-only program folder run as an ordinary user (uid 65534), for whom
// permissions count; they are skipped where the test does not run as root.

#include "JakoBeznyUzivatel.h"
#include "PomocnikSouboru.h"
#include "settings/Nastaveni.h"
#include "settings/UmisteniNastaveni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {
// CRLF endings and a leading comment line, so byte comparisons later show that this content was
// copied and saved without being rewritten.
const QByteArray NastaveniA = "; od správce\r\n[Konfigurace]\r\nNazevBanky=Banka A\r\nCisloUctu=2900123456\r\n";
// LF endings and only a bank name, told apart from A by that name.
const QByteArray NastaveniB = "[Konfigurace]\nNazevBanky=Banka B\n";
// Marks a missing file, kept apart from an empty QByteArray so that comparisons distinguish an
// absent file from an empty one.
const QByteArray Chybi = "<chybí>";

QByteArray PrectiNeboChybi(const QString &cesta)
{
    // Returns the marker for a missing path, so each expectation can be a single byte comparison.
    return QFileInfo::exists(cesta) ? Precti(cesta) : Chybi;
}

void Pristup(const QString &slozka, bool zapis)
{
    // The owner always has full access, while others may read and enter. Write access for group
    // and others is added only when zapis is set, so the ordinary user can write to the folder
    // only then.
    const auto prava = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                       | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                       | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(slozka, zapis ? prava | QFileDevice::WriteGroup | QFileDevice::WriteOther : prava));
}
} // namespace

class TestUmisteniNastaveni : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Sets the application name that names the user's config folder, matching the folder name
        // built in init and in prevzetiJednou.
        QCoreApplication::setApplicationName(QStringLiteral("VelmoraFIO"));
    }

    void init()
    {
        // QTest calls init before every test function and data row, so each case gets a fresh
        // root; resetting the unique_ptr removes the previous one.
        m_koren.reset(new QTemporaryDir);
        QVERIFY(m_koren->isValid());
        // The root itself stays unwritable for the ordinary user, so that user can change only the
        // folders opened below.
        Pristup(m_koren->path(), false);
        // The trailing slash lets file names be appended directly.
        m_program = m_koren->filePath(QStringLiteral("program")) + u'/';
        m_uzivatel = m_koren->filePath(QStringLiteral("config/VelmoraFIO")) + u'/';
        QVERIFY(QDir().mkpath(m_program));
        QVERIFY(QDir().mkpath(m_uzivatel));
        // The config folder and the application folder inside it are writable, so the code under
        // test may create or write the user's file there. The program folder keeps default
        // permissions until each case sets them.
        Pristup(m_koren->filePath(QStringLiteral("config")), true);
        Pristup(m_uzivatel, true);
    }

    void umisteni_data()
    {
        // The columns hold whether the program folder is writable, the file beside the program
        // under the current and the older name, and the user's own file (empty means absent). They
        // also hold whether the user's folder is expected, the bank name read, and the user's file
        // afterwards.
        QTest::addColumn<bool>("zapisovatelna");
        QTest::addColumn<QByteArray>("uProgramu");
        QTest::addColumn<QByteArray>("staryUProgramu");
        QTest::addColumn<QByteArray>("vlastni");
        QTest::addColumn<bool>("veSlozceUzivatele");
        QTest::addColumn<QString>("banka");
        QTest::addColumn<QByteArray>("vlastniPotom");

        // With a writable program folder, the file there is read in place and nothing appears in
        // the user's folder.
        QTest::newRow("zapisovatelna, soubor u programu")
            << true << NastaveniA << QByteArray() << QByteArray() << false << "Banka A" << Chybi;
        // While the program folder is writable, a user file is ignored: the bank name is the
        // default one and the user file is left as it was.
        QTest::newRow("zapisovatelna, vlastni soubor se necte")
            << true << QByteArray() << QByteArray() << NastaveniB << false << "FIO banka" << NastaveniB;
        QTest::newRow("jen pro cteni, zadny soubor")
            << false << QByteArray() << QByteArray() << QByteArray() << true << "FIO banka" << Chybi;
        // In a read-only folder, the file beside the program is copied byte for byte into the
        // user's folder and read from there.
        QTest::newRow("jen pro cteni, soubor u programu")
            << false << NastaveniA << QByteArray() << QByteArray() << true << "Banka A" << NastaveniA;
        // A file under the older name is taken over as well, and it lands under the current name.
        QTest::newRow("jen pro cteni, starsi nazev")
            << false << QByteArray() << NastaveniA << QByteArray() << true << "Banka A" << NastaveniA;
        // An existing user file wins over the file beside the program and is not overwritten.
        QTest::newRow("jen pro cteni, vlastni ma prednost")
            << false << NastaveniA << QByteArray() << NastaveniB << true << "Banka B" << NastaveniB;
    }

    void umisteni()
    {
        QFETCH(bool, zapisovatelna);
        QFETCH(QByteArray, uProgramu);
        QFETCH(QByteArray, staryUProgramu);
        QFETCH(QByteArray, vlastni);
        QFETCH(bool, veSlozceUzivatele);
        QFETCH(QString, banka);
        QFETCH(QByteArray, vlastniPotom);

        const QString soubor = m_program + QLatin1String(NazevSouboruNastaveni);
        const QString stary = m_program + QLatin1String(StaryNazevSouboruNastaveni);
        const QString vlastniSoubor = m_uzivatel + QLatin1String(NazevSouboruNastaveni);
        // Empty contents stand for no file, so these cases never create an empty one.
        if (!uProgramu.isEmpty())
            Zapis(soubor, uProgramu);
        if (!staryUProgramu.isEmpty())
            Zapis(stary, staryUProgramu);
        if (!vlastni.isEmpty())
            Zapis(vlastniSoubor, vlastni);
        Pristup(m_program, zapisovatelna);

        // The lambda runs as the ordinary user; an empty optional means the switch was not
        // possible, and the case is skipped.
        const std::optional<QString> vysledek = JakoBeznyUzivatel([&] {
            const UmisteniNastaveni u = UmisteniNastaveni::Urci(m_program, m_uzivatel);
            // The folder, file and bank name are joined with "|" so that one comparison reports
            // all three on failure.
            return QStringLiteral("%1|%2|%3").arg(u.Slozka(), u.Soubor(), NactiNastaveni(u.Slozka()).NazevBanky);
        });
        if (!vysledek)
            QSKIP("needs root to act as an ordinary user");
        const QString slozka = veSlozceUzivatele ? m_uzivatel : m_program;
        QCOMPARE(*vysledek, QStringLiteral("%1|%2|%3").arg(slozka, slozka + QLatin1String(NazevSouboruNastaveni), banka));

        // The program's folder stays as it was, byte for byte.
        QCOMPARE(PrectiNeboChybi(soubor), uProgramu.isEmpty() ? Chybi : uProgramu);
        QCOMPARE(PrectiNeboChybi(stary), staryUProgramu.isEmpty() ? Chybi : staryUProgramu);
        // The entry count, with hidden files included, equals the files the case wrote, so nothing
        // else was left in the program folder.
        QCOMPARE(QDir(m_program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
                 int(!uProgramu.isEmpty()) + int(!staryUProgramu.isEmpty()));
        // Checks whether the user's file was created, copied or kept as expected.
        QCOMPARE(PrectiNeboChybi(vlastniSoubor), vlastniPotom);
    }

    // The take-over happens once: a later change beside the program is not
    // read again, and saves go to the user's file. The user's folder here is
    // the real one under XDG_CONFIG_HOME.
    void prevzetiJednou()
    {
        const QString soubor = m_program + QLatin1String(NazevSouboruNastaveni);
        Zapis(soubor, NastaveniA);
        Pristup(m_program, false);
        const QString config = m_koren->filePath(QStringLiteral("config"));
        // The user's file is expected directly under XDG_CONFIG_HOME, in the folder named after
        // the application.
        const QString vlastniSoubor = config + QStringLiteral("/VelmoraFIO/VelmoraFIO.ini");
        // The user's folder from init is removed, so the code must create it itself.
        QVERIFY(QDir(m_uzivatel).removeRecursively());

        const auto start = [&] {
            return JakoBeznyUzivatel([&] {
                // Urci is called here without a user folder, so the location must come from this
                // environment variable, which is set before the call.
                qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
                const UmisteniNastaveni u = UmisteniNastaveni::Urci(m_program);
                TINI ini = NactiNastaveni(u.Slozka());
                const QString nactena = ini.NazevBanky;
                ini.NazevBanky = QStringLiteral("Moje banka");
                // A throwing save is turned into a distinct result instead of escaping the lambda,
                // so the comparison shows it as text.
                try {
                    UlozNastaveni(u.Slozka(), ini);
                } catch (...) {
                    return QStringLiteral("uložení selhalo");
                }
                return u.Soubor() + u'|' + nactena;
            });
        };
        // start runs twice, so the second run can show what the first one left behind.
        const std::optional<QString> prvni = start();
        if (!prvni)
            QSKIP("needs root to act as an ordinary user");
        QCOMPARE(*prvni, vlastniSoubor + QStringLiteral("|Banka A"));
        // The take-over copies and never moves: the file beside the program is unchanged.
        QCOMPARE(Precti(soubor), NastaveniA);
        const QByteArray ulozeno = Precti(vlastniSoubor);
        // The save keeps the administrator's comment line, the CRLF endings and the account
        // number, while the bank name takes the new value.
        QVERIFY2(ulozeno.startsWith("; od správce\r\n") && ulozeno.contains("NazevBanky=Moje banka\r\n")
                     && ulozeno.contains("CisloUctu=2900123456\r\n"),
                 ulozeno.constData());

        // The administrator changes the file beside the program: the user's
        // own values stay.
        Pristup(m_program, true);
        Zapis(soubor, NastaveniB);
        Pristup(m_program, false);
        // The second run reads the user's saved name and not Banka B, so the take-over did not
        // happen again.
        QCOMPARE(*start(), vlastniSoubor + QStringLiteral("|Moje banka"));
        // The file beside the program keeps the administrator's new contents and is not
        // overwritten by the save.
        QCOMPARE(Precti(soubor), NastaveniB);
    }

    // Where the user's folder cannot be written either, the file beside the
    // program is read as before; nothing is created anywhere.
    void uzivatelskaSlozkaNelzeZapsat()
    {
        Zapis(m_program + QLatin1String(NazevSouboruNastaveni), NastaveniA);
        Pristup(m_program, false);
        QVERIFY(QDir(m_uzivatel).removeRecursively());
        // With the config folder read-only for others, the user's folder cannot be created.
        Pristup(m_koren->filePath(QStringLiteral("config")), false);
        const std::optional<QString> vysledek = JakoBeznyUzivatel([&] {
            const UmisteniNastaveni u = UmisteniNastaveni::Urci(m_program, m_uzivatel);
            return u.Slozka() + u'|' + NactiNastaveni(u.Slozka()).NazevBanky;
        });
        if (!vysledek)
            QSKIP("needs root to act as an ordinary user");
        QCOMPARE(*vysledek, m_program + QStringLiteral("|Banka A"));
        // A failed attempt leaves no user folder behind.
        QVERIFY(!QFileInfo::exists(m_uzivatel));
    }

    // velmora-abo without --settings follows the same rule: installed in a
    // read-only folder, it takes over the file beside it and exports with
    // its values.
    void prikazovaRadka()
    {
        // This case starts processes and switches user in the child itself, so it checks for root
        // directly.
        if (geteuid() != 0)
            QSKIP("needs root to act as an ordinary user");
        const QString program = m_program + QStringLiteral("velmora-abo");
        // A copy of the built tool is placed in the program folder, so the file beside it is the
        // one placed there.
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_ABO), program));
        Zapis(m_program + QLatin1String(NazevSouboruNastaveni), Precti(QStringLiteral(VELMORA_TESTDATA "/cli/priklad.ini")));
        Pristup(m_program, false);
        const QString config = m_koren->filePath(QStringLiteral("config"));

        // The trailing underscore is needed because "export" is a C++ keyword.
        const QStringList export_{QStringLiteral("export"), QStringLiteral("--date"), QStringLiteral("2026-12-13"),
                                  QStringLiteral(VELMORA_EXAMPLES "/objednavka.csv")};
        const auto spust = [&](const QString &soubor, const QStringList &argumenty, bool beznyUzivatel) {
            // Each run keeps its own journal, or the second would be told
            // that the first already saved these orders.
            const QString data = m_koren->filePath(beznyUzivatel ? QStringLiteral("data-uzivatel")
                                                                 : QStringLiteral("data-spravce"));
            // A failure is returned as text, so the comparison below shows it.
            if (!QDir().mkpath(data))
                return QStringLiteral("<nelze vytvořit %1>").arg(data);
            Pristup(data, true);
            QProcess proces;
            QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
            prostredi.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
            prostredi.insert(QStringLiteral("XDG_DATA_HOME"), data);
            // A fixed locale keeps the test machine's locale out of both runs.
            prostredi.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
            proces.setProcessEnvironment(prostredi);
            proces.setWorkingDirectory(config);
            if (beznyUzivatel)
                proces.setChildProcessModifier([] {
                    if (setgid(BeznyUzivatel) != 0 || setuid(BeznyUzivatel) != 0)
                        _exit(99);
                });
            proces.start(soubor, argumenty);
            proces.waitForFinished(60000);
            // Exit status, exit code, stderr and the hex of stdout are joined into one string, so
            // the two runs compare as a whole and any byte of the output stays comparable as text.
            return QStringLiteral("%1 %2|").arg(proces.exitStatus()).arg(proces.exitCode())
                   + QString::fromUtf8(proces.readAllStandardError()) + u'|'
                   + QString::fromLatin1(proces.readAllStandardOutput().toHex());
        };
        // The reference run is made as root with an explicit --settings pointing at the same ini.
        const QString ocekavano = spust(QStringLiteral(VELMORA_ABO),
                                        export_ + QStringList{QStringLiteral("--settings"),
                                                              QStringLiteral(VELMORA_TESTDATA "/cli/priklad.ini")},
                                        false);
        // "0 0||" means a normal exit with code 0 and empty stderr; only the first 400 characters
        // are shown on failure.
        QVERIFY2(ocekavano.startsWith(QStringLiteral("0 0||")), qPrintable(ocekavano.left(400)));
        QCOMPARE(spust(program, export_, true), ocekavano);
        // After the ordinary user's run, the user's file is a byte-for-byte copy of the ini that
        // was beside the program.
        QCOMPARE(Precti(config + QStringLiteral("/VelmoraFIO/VelmoraFIO.ini")),
                 Precti(QStringLiteral(VELMORA_TESTDATA "/cli/priklad.ini")));
    }

private:
    // The temporary root that holds the program and config folders; everything in it is deleted
    // with it.
    std::unique_ptr<QTemporaryDir> m_koren;
    QString m_program;
    QString m_uzivatel;
};

QTEST_GUILESS_MAIN(TestUmisteniNastaveni)
#include "test_umisteni_nastaveni.moc"
