// The update of the bank-code list against a stand-in server on 127.0.0.1:
// no test contacts the bank's address.

#include "net/AktualizaceKoduBank.h"

#include "PomocnikSouboru.h"
#include "net/CertifikatTestu.h"
#include "net/ZastupnyServer.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Reads the list bundled with the program from the VELMORA_DATA folder. Every other list in these
// tests is made by editing these bytes, so a missing file stops the whole run with qFatal rather
// than failing one test.
QByteArray Vestaveny()
{
    QFile f(QStringLiteral(VELMORA_DATA "/kody_bank_CR.csv"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no bundled list");
    return f.readAll();
}

// The bank's list with 8660 gone and 4000 back.
QByteArray NovejsiSeznam()
{
    QByteArray s = Vestaveny();
    // The exact CRLF line of code 8660 must be present for this to remove anything. initTestCase
    // checks that it was really removed.
    s.replace("8660;PAYMONT, UAB;;A\r\n", "");
    // Inserts code 4000 just before the 8610 line, which keeps the order and the CRLF endings.
    // replace acts on every occurrence of "8610;", so a second occurrence would add a second 4000
    // line.
    s.replace("8610;", "4000;Nová banka, a.s.;NOVACZPP;\r\n8610;");
    return s;
}

// Written beside the program before a failing update. Comparing the file against it byte for byte
// shows that nothing was overwritten.
const QByteArray PuvodniSoubor = "puvodni obsah\r\n";
} // namespace

class TestAktualizaceKoduBank : public QObject
{
    Q_OBJECT

private:
    // Runs one update to its end. The spy is attached before Spust, so a Dokonceno emitted at any
    // point is caught. Then the event loop runs for up to 20 s, and the result is the first
    // argument of the first emission. A refused start or a missing signal aborts the run, because
    // every later check would be meaningless.
    VysledekAktualizace Aktualizuj(AktualizaceKoduBank &aktualizace)
    {
        QSignalSpy hotovo(&aktualizace, &AktualizaceKoduBank::Dokonceno);
        if (!aktualizace.Spust())
            qFatal("an update already runs");
        if (!hotovo.wait(20000))
            qFatal("no outcome");
        return hotovo.front().front().value<VysledekAktualizace>();
    }

    // The place where a list is expected to land when the program folder can be written.
    QString Vedle() const { return m_program->filePath(QStringLiteral("kody_bank_CR.csv")); }

private slots:
    void initTestCase()
    {
        // Registration lets QSignalSpy keep the signal argument in a QVariant, which value<>()
        // unpacks in Aktualizuj.
        qRegisterMetaType<VysledekAktualizace>();
        // Guards the two edits in NovejsiSeznam against a bundled file whose lines no longer
        // match.
        QVERIFY(NovejsiSeznam().contains("4000;Nová banka"));
        QVERIFY(!NovejsiSeznam().contains("8660;"));
    }

    void init()
    {
        // Fresh, empty program and data folders for every test. The checks below require that no
        // list lies beside the program and that the bundled list is in force at the start of each
        // test.
        m_program = std::make_unique<QTemporaryDir>();
        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(m_program->isValid() && m_data->isValid());
        QVERIFY(SeznamKoduBank::NactiPlatny(m_program->path()).isEmpty());
        QCOMPARE(SeznamKoduBank::Platny().Puvod(), SeznamKoduBank::Zdroj::Vestaveny);
    }

    void adresaCnb()
    {
        // Pins the production address. Every other test passes its own address through
        // CilOdeslani, so a change to this constant would otherwise go unnoticed.
        QCOMPARE(QString::fromLatin1(AdresaSeznamuKoduBank),
                 QStringLiteral("https://www.cnb.cz/cs/platebni-styk/.galleries/ucty_kody_bank/download/kody_bank_CR.csv"));
    }

    // One GET; the file beside the program is the bank's bytes; the new list
    // is in force and the message says what changed.
    void novySeznam()
    {
        ZastupnyServer server;
        QVERIFY(server.Posloucha());
        server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, NovejsiSeznam());
        // CilOdeslani carries the local server's address, so the update never reaches the real
        // server.
        AktualizaceKoduBank aktualizace(CilOdeslani(server.Adresa()), m_program->path(), m_data->path());
        const VysledekAktualizace v = Aktualizuj(aktualizace);
        QVERIFY2(v.uspech, qPrintable(v.text));
        // One connection and one bodiless GET: a successful update makes no second request.
        QCOMPARE(server.Spojeni(), 1);
        QCOMPARE(server.Pozadavky().size(), 1);
        QCOMPARE(server.Pozadavky().front().radek, QByteArray("GET /v1/rest/import/ HTTP/1.1"));
        QVERIFY(server.Pozadavky().front().telo.isEmpty());

        // The list is stored beside the program, and the data folder stays untouched while the
        // program folder can be written.
        QCOMPARE(v.soubor, QFileInfo(Vedle()).absoluteFilePath());
        QCOMPARE(Precti(Vedle()), NovejsiSeznam());
        QVERIFY(!QFile::exists(m_data->filePath(QStringLiteral("kody_bank_CR.csv"))));
        // The new list has one code removed and one added, so the bundled list also holds 47. The
        // path in the message uses native separators.
        QCOMPARE(v.text, QStringLiteral("Seznam kódů bank je aktualizován: 47 kódů, uložen v souboru „%1“.\n\n"
                                        "Nové kódy: 4000 (Nová banka, a.s.).\n\nZrušené kódy: 8660 (PAYMONT, UAB).")
                             .arg(QDir::toNativeSeparators(v.soubor)));

        const SeznamKoduBank &platny = SeznamKoduBank::Platny();
        QCOMPARE(platny.Puvod(), SeznamKoduBank::Zdroj::VedleProgramu);
        QVERIFY(platny.Obsahuje(u"4000"));
        QVERIFY(!platny.Obsahuje(u"8660"));
        // A downloaded list takes today's date.
        QCOMPARE(platny.Datum(), QDate::currentDate());
        // And after a restart.
        QCOMPARE(SeznamKoduBank::Nacti(m_program->path(), m_data->path()).seznam.Pocet(), 47);

        // The same list again: nothing changed.
        server.Nastav(ZastupnyServer::Chovani::Kusove, 200, NovejsiSeznam());
        // Reuses the same updater with a chunked response. This shows that a finished update can
        // start again and that chunked transfer with chunk extensions decodes to the same bytes.
        const VysledekAktualizace znovu = Aktualizuj(aktualizace);
        QVERIFY2(znovu.uspech, qPrintable(znovu.text));
        QVERIFY2(znovu.text.endsWith(QStringLiteral("\n\nOproti dosavadnímu seznamu se nic nezměnilo.")),
                 qPrintable(znovu.text));
    }

    // An installed program's folder cannot be written: the user's data folder
    // takes the list, and it wins over the bundled one from then on.
    void slozkaProgramuNezapisovatelna()
    {
        const QString soubor = m_program->filePath(QStringLiteral("soubor"));
        Zapis(soubor, "x");
        // A path under a regular file can never be created as a folder, so the program folder is
        // unwritable on any platform and for any user.
        const QString program = soubor + QStringLiteral("/program"); // under a file: never a folder
        // This data folder does not exist yet, so the expected success implies the updater creates
        // it.
        const QString data = m_data->filePath(QStringLiteral("VelmoraFIO"));
        ZastupnyServer server;
        server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, NovejsiSeznam());
        AktualizaceKoduBank aktualizace(CilOdeslani(server.Adresa()), program, data);
        const VysledekAktualizace v = Aktualizuj(aktualizace);
        QVERIFY2(v.uspech, qPrintable(v.text));
        QCOMPARE(Precti(data + QStringLiteral("/kody_bank_CR.csv")), NovejsiSeznam());
        QCOMPARE(SeznamKoduBank::Platny().Puvod(), SeznamKoduBank::Zdroj::DataUzivatele);
        // Nacti with the same folders, as on the next start, prefers the user's data folder over
        // the bundled list.
        const NacteniSeznamuKoduBank po = SeznamKoduBank::Nacti(program, data);
        QCOMPARE(po.seznam.Puvod(), SeznamKoduBank::Zdroj::DataUzivatele);
        QVERIFY(po.seznam.Obsahuje(u"4000"));

        // Neither folder can be written: the old list stays, and says so.
        AktualizaceKoduBank nikam(CilOdeslani(server.Adresa()), program, soubor + QStringLiteral("/data"));
        // Both paths lie under the file, so no save can succeed. The list in force stays the one
        // just stored in the data folder.
        const VysledekAktualizace selhani = Aktualizuj(nikam);
        QVERIFY(!selhani.uspech);
        QVERIFY2(selhani.text.contains(QStringLiteral("nelze uložit do složky programu")), qPrintable(selhani.text));
        QCOMPARE(SeznamKoduBank::Platny().Puvod(), SeznamKoduBank::Zdroj::DataUzivatele);
    }

    // Every failure leaves the file beside the program and the list in force
    // as they were, and says why.
    void selhani_data()
    {
        // Data-driven failures: server behaviour, HTTP status, body, and the reason expected after
        // the fixed message prefix.
        QTest::addColumn<ZastupnyServer::Chovani>("chovani");
        QTest::addColumn<int>("stav");
        QTest::addColumn<QByteArray>("telo");
        QTest::addColumn<QString>("duvod");
        using C = ZastupnyServer::Chovani;

        // A well-formed list of only five codes. The expected reason refuses it for having far
        // fewer than the more than 30 codes a real list has.
        QByteArray pet = "Kód platebního styku;Poskytovatel platebních služeb\r\n";
        for (const char *kod : {"0100", "0300", "0600", "0800", "2010"})
            pet += QByteArray(kod) + ";Banka\r\n";
        // A full list that lacks code 2010, which the expected reason shows is required.
        QByteArray bezFio = Vestaveny();
        bezFio.replace("2010;Fio banka, a.s.;FIOBCZPP;A\r\n", "");

        QTest::newRow("pet kodu") << C::Odpovez << 200 << pet
                                  << "stažený seznam má jen 5 kódů, seznam ČNB jich má přes 30";
        QTest::newRow("bez 2010") << C::Odpovez << 200 << bezFio << "ve staženém seznamu chybí kód 2010";
        QTest::newRow("stranka HTML") << C::Odpovez << 200
                                      << QByteArray("<!DOCTYPE html>\n<html lang=\"cs\">\n<body>Údržba</body></html>\n")
                                      << "stažený soubor není seznam kódů bank (na řádku 2 není kód banky, ale "
                                         "„<html lang=\"cs\">“)";
        QTest::newRow("prazdna odpoved") << C::Odpovez << 200 << QByteArray()
                                         << "stažený soubor není seznam kódů bank (neobsahuje žádný kód banky)";
        QTest::newRow("chyba 404") << C::Odpovez << 404 << QByteArray("<html>Nenalezeno</html>")
                                   << "server ČNB odpověděl stavem HTTP 404";
        // A valid list sent with status 503 is still refused: the HTTP status decides over a good
        // body.
        QTest::newRow("chyba 503 se seznamem") << C::Odpovez << 503 << Vestaveny()
                                               << "server ČNB odpověděl stavem HTTP 503";
        // Zavri aborts the connection once the request is read, so the client gets a transport
        // error and no response.
        QTest::newRow("spojeni preruseno") << C::Zavri << 200 << QByteArray() << "spojení se serverem ČNB selhalo";
    }

    void selhani()
    {
        QFETCH(ZastupnyServer::Chovani, chovani);
        QFETCH(int, stav);
        QFETCH(QByteArray, telo);
        QFETCH(QString, duvod);
        // A known file beside the program lets the test show that a failed update leaves it byte
        // for byte and creates no other file in that folder.
        Zapis(Vedle(), PuvodniSoubor);
        ZastupnyServer server;
        server.Nastav(chovani, stav, telo);
        AktualizaceKoduBank aktualizace(CilOdeslani(server.Adresa()), m_program->path(), m_data->path());
        const VysledekAktualizace v = Aktualizuj(aktualizace);
        QVERIFY(!v.uspech);
        QVERIFY2(v.text.startsWith(QStringLiteral("Seznam kódů bank se nepodařilo aktualizovat: ") + duvod),
                 qPrintable(v.text));
        // Every failure message ends by naming the bundled list as still in force, which init
        // guaranteed at the start.
        QVERIFY2(v.text.endsWith(QStringLiteral(". Platí dál seznam kódů bank vestavěný v programu, stav k 4. 1. 2026.")),
                 qPrintable(v.text));
        // Exactly one connection: a failure is not retried.
        QCOMPARE(server.Spojeni(), 1);
        QCOMPARE(Precti(Vedle()), PuvodniSoubor);
        QVERIFY(!QFile::exists(m_data->filePath(QStringLiteral("kody_bank_CR.csv"))));
        // Only the original file remains in the program folder, so no temporary or partial
        // download is left behind.
        QCOMPARE(QDir(m_program->path()).entryList(QDir::Files), QStringList{QStringLiteral("kody_bank_CR.csv")});
        QCOMPARE(SeznamKoduBank::Platny().Puvod(), SeznamKoduBank::Zdroj::Vestaveny);
    }

    // Over TLS: a certificate the system does not trust ends the handshake;
    // one the test's authority vouches for carries the list.
    void tls()
    {
        const CertifikatTestu certifikat = CertifikatTestu::Vytvor();
        // The certificate is made at run time, so a machine without a working openssl skips this
        // test instead of failing it.
        if (!certifikat.Platny())
            QSKIP("openssl cannot make a test certificate here");
        ZastupnyServer server(certifikat.certifikat, certifikat.klic);
        QVERIFY(server.Posloucha());
        server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, NovejsiSeznam());
        Zapis(Vedle(), PuvodniSoubor);

        // No extra trusted certificates, so the self-signed one is rejected. The handshake must
        // fail before any request is read, which leaves Pozadavky empty.
        AktualizaceKoduBank neduveryhodny(CilOdeslani(server.Adresa()), m_program->path(), m_data->path());
        const VysledekAktualizace v = Aktualizuj(neduveryhodny);
        QVERIFY(!v.uspech);
        QVERIFY2(v.text.contains(QStringLiteral("zabezpečené spojení se serverem ČNB nelze ověřit")), qPrintable(v.text));
        QVERIFY(server.Pozadavky().isEmpty());
        QCOMPARE(Precti(Vedle()), PuvodniSoubor);

        // Accepting the test certificate explicitly lets the same server deliver the list over
        // TLS.
        AktualizaceKoduBank duveryhodny(CilOdeslani(server.Adresa(), {certifikat.certifikat}), m_program->path(),
                                        m_data->path());
        const VysledekAktualizace ok = Aktualizuj(duveryhodny);
        QVERIFY2(ok.uspech, qPrintable(ok.text));
        QCOMPARE(Precti(Vedle()), NovejsiSeznam());
    }

    // Plain http to anywhere but this machine is refused before a connection.
    void nezabezpecenaAdresa()
    {
        // An http address to a remote host must be refused before any connection. No server is
        // needed, and the network is never reached.
        AktualizaceKoduBank aktualizace(CilOdeslani(QUrl(QStringLiteral("http://www.cnb.cz/kody_bank_CR.csv"))),
                                        m_program->path(), m_data->path());
        const VysledekAktualizace v = Aktualizuj(aktualizace);
        QVERIFY(!v.uspech);
        QVERIFY2(v.text.contains(QStringLiteral("adresa seznamu není zabezpečená")), qPrintable(v.text));
    }

    void casovyLimit()
    {
        // Mlc reads the request and never answers. A 300 ms limit makes the timeout fire quickly,
        // and Bezi() being false afterwards shows that the update does not stay running.
        ZastupnyServer server;
        server.Nastav(ZastupnyServer::Chovani::Mlc);
        AktualizaceKoduBank aktualizace(CilOdeslani(server.Adresa()), m_program->path(), m_data->path());
        aktualizace.NastavCasovyLimit(300);
        const VysledekAktualizace v = Aktualizuj(aktualizace);
        QVERIFY(!v.uspech);
        QVERIFY2(v.text.contains(QStringLiteral("server ČNB neodpověděl včas")), qPrintable(v.text));
        QVERIFY(!aktualizace.Bezi());
    }

private:
    // Recreated in init, so each test gets empty folders. A replaced folder is removed along with
    // its contents.
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_data;
};

// Runs without a GUI application. The moc include supplies the Q_OBJECT code for this class, which
// is defined in the .cpp.
QTEST_GUILESS_MAIN(TestAktualizaceKoduBank)
#include "test_aktualizace_kodu_bank.moc"
