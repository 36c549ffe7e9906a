// velmora-abo upload, run in this process against the stand-in server: the
// program's own main() has no way to send anywhere but the bank, so the test
// builds ProgramABO with the stand-in's address, as only a test can.

#include "cli/ProgramABO.h"
#include "common/FormatCisel.h"
#include "net/OmezeniTokenu.h"

#include "PomocnikSouboru.h"
#include "net/OdpovediBanky.h"
#include "net/PomocnikOdeslani.h"
#include "net/ZastupnyServer.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Exit code plus the standard output and error text of one in-process run. stav stays -1 until
// Spust returns.
struct Beh
{
    int stav = -1;
    QString vystup;
    QString chyby;
};

// Path of a fixture in the cli folder of the test data.
QString Data(const char *nazev)
{
    return QStringLiteral(VELMORA_TESTDATA "/cli/") + QLatin1String(nazev);
}
} // namespace

class TestCliOdeslani : public QObject
{
    Q_OBJECT

private:
    // Runs ProgramABO on in-memory streams: vstup feeds standard input, and both outputs go into
    // byte arrays decoded as UTF-8. The OmezeniTokenu from init is shared by every run in one
    // test, which tricetSekund relies on.
    Beh Spust(const QStringList &argumenty, const QByteArray &vstup = {})
    {
        QByteArray vstupData = vstup, vystup, chyby;
        QBuffer in(&vstupData), out(&vystup), err(&chyby);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        ProgramABO program(in, out, err, CilOdeslani(m_server->Adresa()), *m_omezeni);
        Beh beh;
        beh.stav = program.Spust(argumenty);
        beh.vystup = QString::fromUtf8(vystup);
        beh.chyby = QString::fromUtf8(chyby);
        // Whatever happened, the token is in no output.
        if (beh.vystup.contains(TokenTestu) || beh.chyby.contains(TokenTestu))
            qFatal("the token was printed");
        return beh;
    }

    // The file name carries the permission bits in hex. For example, owner read plus write is
    // 0x6000, which gives token-6000. tokenSouborOdmitnut matches its message against that name.
    QString TokenSoubor(QFileDevice::Permissions prava, const QByteArray &obsah = TokenTestu.toLatin1() + "\n")
    {
        const QString cesta = m_slozka.filePath(QStringLiteral("token-%1").arg(int(prava), 0, 16));
        Zapis(cesta, obsah);
        // Permissions are applied after the content is written, so every mode gets the same bytes.
        QFile::setPermissions(cesta, prava);
        return cesta;
    }

    // A fixed date and fixed settings make the produced batch equal priklad.abo byte for byte.
    QStringList Odeslani(const QString &tokenSoubor, const QString &vstup = Data("priklad.csv"))
    {
        return {"upload", "--date", "2026-12-13", "--settings", Data("priklad.ini"), "--token-file", tokenSoubor, vstup};
    }

    // Owner read and write only, with value 0x6000 in Qt's bits: the mode these tests use for a
    // token file the CLI accepts.
    static constexpr auto JenVlastnik = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

private slots:
    void initTestCase()
    {
        QVERIFY(m_slozka.isValid());
        // Sets the number-formatting characters once for the whole class, so the expected messages
        // are stable.
        FormatCisel::Nastav(u',', u' ');
    }

    void init()
    {
        // A new server and a new rate limiter for each test, so a send in one test never counts
        // against the next.
        m_server = std::make_unique<ZastupnyServer>();
        QVERIFY(m_server->Posloucha());
        m_omezeni = std::make_unique<OmezeniTokenu>();
    }

    // The same bytes as export, sent with the token from a private file.
    void prijataDavka()
    {
        m_server->Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        const Beh beh = Spust(Odeslani(TokenSoubor(JenVlastnik)));
        // The example's first account fails its check digits: a warning, and
        // the batch goes all the same.
        QCOMPARE(beh.chyby, QStringLiteral("Záznam 1: číslo účtu 123456789 nesplňuje kontrolu číslic\n"));
        QCOMPARE(beh.stav, 0);
        QVERIFY2(beh.vystup.contains(QStringLiteral("číslo dávky 105804100")), qPrintable(beh.vystup));
        QVERIFY(beh.vystup.contains(QStringLiteral("čeká na váš podpis")));
        QCOMPARE(m_server->Pozadavky().size(), 1);
        const ZachycenyPozadavek &p = m_server->Pozadavky().front();
        // The boundary comes from the request's own header. That way, every other byte of the
        // multipart body is checked against the token and the bytes of priklad.abo.
        QCOMPARE(p.telo, OcekavaneTelo(Hranice(p.Hlavicka("Content-Type")), TokenTestu, Precti(Data("priklad.abo"))));
    }

    // --strict: a warning refuses the batch before anything is sent.
    void prisneNicNeodesle()
    {
        m_server->Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        QStringList argumenty = Odeslani(TokenSoubor(JenVlastnik));
        // --strict is placed right after the subcommand.
        argumenty.insert(1, QStringLiteral("--strict"));
        const Beh beh = Spust(argumenty);
        QCOMPARE(beh.stav, 1);
        QCOMPARE(beh.chyby, QStringLiteral("Záznam 1: číslo účtu 123456789 nesplňuje kontrolu číslic\n"
                                           "Dávka má varování u 1 záznamu; s volbou --strict se nic nezapisuje ani "
                                           "neodesílá.\n"));
        QVERIFY(beh.vystup.isEmpty());
        // No connection at all, not merely no request.
        QCOMPARE(m_server->Spojeni(), 0);
    }

    void tokenZeStandardnihoVstupu()
    {
        m_server->Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        // The token on standard input has surrounding spaces and a CRLF. The body check below
        // shows it is sent trimmed.
        const Beh beh = Spust(Odeslani(QStringLiteral("-")), "  " + TokenTestu.toLatin1() + "\r\n");
        QCOMPARE(beh.stav, 0);
        QCOMPARE(m_server->Pozadavky().size(), 1);
        QVERIFY(m_server->Pozadavky().front().telo.contains("\r\n\r\n" + TokenTestu.toLatin1() + "\r\n--"));
    }

    // A token others may read is refused before anything is read or sent.
    void tokenSouborOdmitnut_data()
    {
        QTest::addColumn<int>("prava");
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QString>("vZprave");
        const QByteArray token = TokenTestu.toLatin1();
        // The %1 is replaced by the hex mode so it matches TokenSoubor's file name. Adding
        // ReadOther (0x4) gives token-6004.
        QTest::newRow("cte kazdy") << int(JenVlastnik | QFileDevice::ReadOther) << token << "token-%1“ smějí číst";
        QTest::newRow("cte skupina") << int(JenVlastnik | QFileDevice::ReadGroup) << token << "chmod 600";
        QTest::newRow("meni skupina") << int(JenVlastnik | QFileDevice::WriteGroup) << token << "chmod 600";
        QTest::newRow("prazdny") << int(JenVlastnik) << QByteArray(" \n") << "je prázdný";
        // 5000 bytes is over the size limit. Content this long is also exempt from the no-echo
        // check in tokenSouborOdmitnut.
        QTest::newRow("prilis velky") << int(JenVlastnik) << QByteArray(5000, 'a') << "příliš velký";
    }

    void tokenSouborOdmitnut()
    {
        QFETCH(int, prava);
        QFETCH(QByteArray, obsah);
        QFETCH(QString, vZprave);
        const QString soubor = TokenSoubor(QFileDevice::Permissions(prava), obsah);
        vZprave.replace(QStringLiteral("%1"), QString::number(prava, 16));
        const Beh beh = Spust(Odeslani(soubor));
        QCOMPARE(beh.stav, 2);
        QVERIFY2(beh.chyby.contains(vZprave), qPrintable(beh.chyby));
        // The token file's content must not appear in the error text, except when it is blank or
        // longer than 100 bytes, where it is not looked for.
        QVERIFY(!beh.chyby.contains(QString::fromLatin1(obsah.trimmed())) || obsah.trimmed().isEmpty()
                || obsah.size() > 100);
        QCOMPARE(m_server->Spojeni(), 0);
    }

    void chybnePouziti_data()
    {
        QTest::addColumn<QStringList>("argumenty");
        QTest::addColumn<QString>("vZprave");
        // Each row is a misuse refused with exit 2 before any connection. The last two rows point
        // --token-file at a missing path and at a folder.
        QTest::newRow("bez tokenu") << QStringList{"upload", Data("priklad.csv")} << "--token-file";
        // "-" for both the token and the batch is refused, since standard input can feed only one
        // of them.
        QTest::newRow("token i davka ze vstupu") << QStringList{"upload", "--token-file", "-", "-"} << "ne obojí";
        QTest::newRow("vystup") << QStringList{"upload", "--output", "x.abo", "--token-file", "t", Data("priklad.csv")}
                                << "--output";
        QTest::newRow("chybejici soubor s tokenem")
            << QStringList{"upload", "--token-file", m_slozka.filePath("nic"), Data("priklad.csv")} << "nic";
        QTest::newRow("token je slozka") << QStringList{"upload", "--token-file", m_slozka.path(), Data("priklad.csv")}
                                         << "Soubor s tokenem";
    }

    void chybnePouziti()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(QString, vZprave);
        const Beh beh = Spust(argumenty);
        QCOMPARE(beh.stav, 2);
        QVERIFY2(beh.chyby.contains(vZprave), qPrintable(beh.chyby));
        QCOMPARE(m_server->Spojeni(), 0);
    }

    // Exit 1 for a refusal by our checks or by the bank, 2 for a transport failure.
    void odpovedi_data()
    {
        QTest::addColumn<int>("http");
        QTest::addColumn<QByteArray>("telo");
        QTest::addColumn<ZastupnyServer::Chovani>("chovani");
        QTest::addColumn<int>("stav");
        QTest::addColumn<QString>("vZprave");
        using C = ZastupnyServer::Chovani;
        QTest::newRow("chyby v prikazech") << 200 << OdpovediBanky::ChybyPrikazu << C::Odpovez << 1 << "Řádek 2: chyba 1019";
        QTest::newRow("varovani") << 200 << OdpovediBanky::Varovani << C::Odpovez << 0 << "Řádek 1: varování";
        QTest::newRow("HTTP 409") << 409 << QByteArray() << C::Odpovez << 1 << "HTTP 409";
        QTest::newRow("HTTP 500") << 500 << QByteArray() << C::Odpovez << 1 << "HTTP 500";
        // With Zavri the status value is unused. The expected text sends the user to internet
        // banking.
        QTest::newRow("prerusene spojeni") << 0 << QByteArray() << C::Zavri << 2 << "podívejte se do internetového bankovnictví";
    }

    void odpovedi()
    {
        QFETCH(int, http);
        QFETCH(QByteArray, telo);
        QFETCH(ZastupnyServer::Chovani, chovani);
        QFETCH(int, stav);
        QFETCH(QString, vZprave);
        m_server->Nastav(chovani, http, telo);
        const Beh beh = Spust(Odeslani(TokenSoubor(JenVlastnik)));
        QCOMPARE(beh.stav, stav);
        // For exit 0 the text is looked for on standard output, otherwise on standard error.
        QVERIFY2((stav == 0 ? beh.vystup : beh.chyby).contains(vZprave), qPrintable(beh.chyby + beh.vystup));
        // Exactly one request in every row, so no response leads to a resend.
        QCOMPARE(m_server->Pozadavky().size(), 1);
    }

    void kontrolaPredOdeslanim()
    {
        const QString vstup = m_slozka.filePath(QStringLiteral("bez-uctu.csv"));
        // One tab-separated record whose amount "abc" fails local checks, giving exit 1 with no
        // connection.
        Zapis(vstup, "123\t0800\tabc\n");
        const Beh beh = Spust(Odeslani(TokenSoubor(JenVlastnik), vstup));
        QCOMPARE(beh.stav, 1);
        QVERIFY2(beh.chyby.contains(QStringLiteral("V záznamu 1 je chybně uvedená částka!")), qPrintable(beh.chyby));
        QCOMPARE(m_server->Spojeni(), 0);
    }

    // A batch over 2 MB is refused before anything leaves, with the way on.
    void prilisVelkaDavka()
    {
        const QString vstup = m_slozka.filePath(QStringLiteral("velka.csv"));
        QByteArray radky;
        // 25,000 records of roughly 60 bytes, about 1.5 MB of input. The expected message shows
        // that the batch built from them goes over the 2 MB limit.
        for (int i = 0; i < 25'000; ++i)
            radky += "35-1234567899\t0800\t1,00\t\t\t\tZprava pro prijemce cislo " + QByteArray::number(i) + "\n";
        Zapis(vstup, radky);
        const Beh beh = Spust(Odeslani(TokenSoubor(JenVlastnik), vstup));
        QCOMPARE(beh.stav, 1);
        QVERIFY2(beh.chyby.contains(QStringLiteral("nejvýše 2 MB")), qPrintable(beh.chyby));
        QVERIFY(beh.chyby.contains(QStringLiteral("Rozdělte platby")));
        QCOMPARE(m_server->Spojeni(), 0);
    }

    // Within one run of the program the 30-second rule holds too.
    void tricetSekund()
    {
        m_server->Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        const QString token = TokenSoubor(JenVlastnik);
        // The first send succeeds and is recorded in the shared OmezeniTokenu. The second follows
        // at once and is refused before any request, so Pozadavky stays at one.
        QCOMPARE(Spust(Odeslani(token)).stav, 0);
        const Beh beh = Spust(Odeslani(token));
        QCOMPARE(beh.stav, 1);
        QVERIFY2(beh.chyby.contains(QStringLiteral("nejvýše jednou za 30 sekund")), qPrintable(beh.chyby));
        QCOMPARE(m_server->Pozadavky().size(), 1);
    }

private:
    // One folder for the whole class. Token files with the same mode share a name and are
    // overwritten.
    QTemporaryDir m_slozka;
    std::unique_ptr<ZastupnyServer> m_server;
    std::unique_ptr<OmezeniTokenu> m_omezeni;
};

// GUI-less test main. The moc include provides the Q_OBJECT code for the class defined here.
QTEST_GUILESS_MAIN(TestCliOdeslani)
#include "test_cli_odeslani.moc"
