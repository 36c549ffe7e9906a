/*
 * Tests KlientFio end to end against a ZastupnyServer set to one behaviour per case: answer, stay
 * silent, trickle, close, or answer in chunks. Each case builds the server, an OmezeniTokenu and a
 * KlientFio aimed at the server's address through CilOdeslani, then runs one upload with the
 * helper Odesli. It checks the VysledekOdeslani carried by Dokonceno: its kind, its Czech text,
 * and what the server captured, down to request count, connection count and the body byte for
 * byte. OmezeniTokenu is the state that links uploads made with one token. Given a HodinyTestu
 * clock, it lets the 30-second spacing be checked without real waiting.
 */
#include "net/KlientFio.h"
#include "net/OmezeniTokenu.h"
#include "net/PravidlaFio.h"
#include "common/FormatCisel.h"

#include "net/CertifikatTestu.h"
#include "net/OdpovediBanky.h"
#include "net/PomocnikOdeslani.h"
#include "net/ZastupnyServer.h"

#include <QSignalSpy>
#include <QTest>

// Needed so Druh can be a QTest data column and be fetched with QFETCH in the data-driven cases.
Q_DECLARE_METATYPE(VysledekOdeslani::Druh)

namespace {
// Default batch for every upload; the captured request body is compared against it byte for byte,
// including the single 0xE8 byte.
const QByteArray Davka = QByteArray("UHL1131226Pekarna Usvit       0000000000001001\r\n1 1501 001001 2010\r\n") + char(0xE8)
                         + QByteArray("\r\n3 +\r\n5 +\r\n");

// Runs one upload to the end and gives its outcome.
VysledekOdeslani Odesli(KlientFio &klient, const QByteArray &abo = Davka, const QString &token = TokenTestu)
{
    // The spy is attached before the upload starts so no emission is missed; wait() below counts
    // only emissions after it begins, so Dokonceno has to arrive from the event loop even when
    // nothing is sent.
    QSignalSpy hotovo(&klient, &KlientFio::Dokonceno);
    // KlientFio::Odesli returns false while another upload is running; qFatal ends the whole run
    // instead of letting later checks read an empty spy.
    if (!klient.Odesli(abo, token))
        qFatal("an upload already runs");
    // 20 s bounds every upload, including the ones that wait for a short client time limit.
    if (!hotovo.wait(20000))
        qFatal("no outcome");
    // First argument of the first emission: the outcome as a QVariant.
    return hotovo.front().front().value<VysledekOdeslani>();
}
} // namespace

// One private slot per scenario; QTest runs them in order, and each builds its own server, limiter
// and client.
class TestKlientFio : public QObject
{
    Q_OBJECT

private slots:
    // Registration lets QSignalSpy store VysledekOdeslani arguments so value<VysledekOdeslani>()
    // works; the number format is set once, and the expected amount 1 750,50 CZK below uses these
    // same two characters.
    void initTestCase()
    {
        qRegisterMetaType<VysledekOdeslani>();
        FormatCisel::Nastav(u',', u' ');
    }

    void adresaBankyJePevna()
    {
        // A default-built CilOdeslani must point at the bank's import URL and carry no extra
        // trusted authorities.
        const CilOdeslani banka;
        QCOMPARE(banka.Adresa(), QUrl(QStringLiteral("https://fioapi.fio.cz/v1/rest/import/")));
        QVERIFY(banka.DalsiAutority().isEmpty());
        QVERIFY(banka.Povolena());
        // Plain http only to this machine: a token never leaves it unencrypted.
        QVERIFY(CilOdeslani(QUrl(QStringLiteral("http://127.0.0.1:1/"))).Povolena());
        QVERIFY(!CilOdeslani(QUrl(QStringLiteral("http://fioapi.fio.cz/v1/rest/import/"))).Povolena());
        // A name that merely begins with localhost is refused, so the check is not a prefix match
        // on the host name.
        QVERIFY(!CilOdeslani(QUrl(QStringLiteral("http://localhost.example/"))).Povolena());
        // Loopback alone is not enough: an ftp scheme is refused even there.
        QVERIFY(!CilOdeslani(QUrl(QStringLiteral("ftp://127.0.0.1/"))).Povolena());
    }

    // The request as the bank documents it, byte for byte, and the accepted answer.
    void pozadavekAPrijeti()
    {
        ZastupnyServer server;
        // Without a listening server every later check would fail for an unrelated reason.
        QVERIFY(server.Posloucha());
        server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        HodinyTestu hodiny;
        // The limiter gets the test clock, so no real time passes between uses of the token.
        OmezeniTokenu omezeni(hodiny.Funkce());
        KlientFio klient(CilOdeslani(server.Adresa()), omezeni);
        // Collects Prubeh emissions; at least one is required once the upload ends.
        QSignalSpy prubeh(&klient, &KlientFio::Prubeh);

        const VysledekOdeslani v = Odesli(klient);
        // Exactly one request: the client never repeats a POST on its own.
        QCOMPARE(server.Pozadavky().size(), 1);
        const ZachycenyPozadavek &p = server.Pozadavky().front();
        QCOMPARE(p.radek, QByteArray("POST /v1/rest/import/ HTTP/1.1"));
        const QByteArray typ = p.Hlavicka("Content-Type");
        QVERIFY2(typ.startsWith("multipart/form-data; boundary="), typ.constData());
        // Hranice takes the boundary out of the Content-Type value; the expected body is then
        // built with that same boundary.
        const QByteArray hranice = Hranice(typ);
        QVERIFY(!hranice.isEmpty());
        // RFC 2046: at most 70 characters (it was 75).
        QVERIFY2(hranice.size() <= 70, hranice.constData());
        // The whole body is compared, so any change in part order, part headers or line endings
        // fails here.
        QCOMPARE(p.telo, OcekavaneTelo(hranice, TokenTestu, Davka));
        QVERIFY(!prubeh.isEmpty());

        QCOMPARE(v.druh, VysledekOdeslani::Druh::Prijato);
        QCOMPARE(v.stavHttp, 200);
        // The text is built from the parsed Prijato answer: batch number, total amount and the
        // note that the batch awaits a signature.
        QVERIFY2(v.text.contains(QStringLiteral("číslo dávky 105804100")), qPrintable(v.text));
        QVERIFY2(v.text.contains(QStringLiteral("Celkem k odepsání: 1 750,50 CZK")), qPrintable(v.text));
        QVERIFY2(v.text.contains(QStringLiteral("čeká na váš podpis v internetovém bankovnictví")), qPrintable(v.text));
        // The token must not leak into text meant for the user.
        QVERIFY(!v.text.contains(TokenTestu));
    }

    void odpovediBanky_data()
    {
        // Columns are the HTTP status, the body the server sends, the expected kind, and fragments
        // that must all appear in the text.
        QTest::addColumn<int>("stav");
        QTest::addColumn<QByteArray>("telo");
        QTest::addColumn<VysledekOdeslani::Druh>("druh");
        QTest::addColumn<QStringList>("vTextu");
        using D = VysledekOdeslani::Druh;
        const QString podivejteSe = QStringLiteral("podívejte se do internetového bankovnictví");

        QTest::newRow("chyby v prikazech")
            << 200 << OdpovediBanky::ChybyPrikazu << D::OdmitnutoBankou
            << QStringList{"nepřijala", "Řádek 2: chyba 1019 – Chybné číslo účtu příjemce", "Opravte"};
        QTest::newRow("varovani") << 200 << OdpovediBanky::Varovani << D::Prijato
                                  << QStringList{"číslo dávky 105804101", "čeká na váš podpis",
                                                 "Řádek 1: varování 11 – Datum splatnosti posunuto na pracovní den"};
        // For coded refusals the bank's own message is quoted after "Zpráva banky".
        QTest::newRow("chybna skladba 11") << 200 << OdpovediBanky::Kod(11) << D::OdmitnutoBankou
                                           << QStringList{"chybnou skladbu (kód 11)", "Zpráva banky: Zprava banky"};
        QTest::newRow("bez prikazu 12") << 200 << OdpovediBanky::Kod(12) << D::OdmitnutoBankou
                                        << QStringList{"žádný příkaz (kód 12)"};
        QTest::newRow("prilis velky 13") << 200 << OdpovediBanky::Kod(13) << D::OdmitnutoBankou
                                         << QStringList{"větší než 2 MB (kód 13)", "Rozdělte platby"};
        QTest::newRow("prazdny 14") << 200 << OdpovediBanky::Kod(14) << D::OdmitnutoBankou
                                    << QStringList{"prázdný (kód 14)"};
        // An unknown code is still a refusal, and the text sends the user to online banking.
        QTest::newRow("neznamy kod") << 200 << OdpovediBanky::Kod(99) << D::OdmitnutoBankou
                                     << QStringList{"kód 99", podivejteSe};
        // HTTP 409 with no body counts as refused, and the text mentions the 30-second spacing.
        QTest::newRow("HTTP 409") << 409 << QByteArray() << D::OdmitnutoBankou
                                  << QStringList{"HTTP 409", "30 sekund", podivejteSe};
        QTest::newRow("HTTP 500") << 500 << QByteArray("<html>Internal</html>") << D::OdmitnutoBankou
                                  << QStringList{"HTTP 500", "právo zadávat příkazy", podivejteSe};
        // A 200 whose body cannot be read gives ChybaSpojeni, not OdmitnutoBankou, and the user is
        // told to check online banking.
        QTest::newRow("necitelna odpoved") << 200 << QByteArray("<html>udrzba</html>") << D::ChybaSpojeni
                                           << QStringList{"nelze přečíst", podivejteSe};
        // The first 120 bytes of an accepted answer: a cut-off body is never taken as accepted,
        // even with status 200.
        QTest::newRow("useknuta odpoved") << 200 << OdpovediBanky::Prijato.left(120) << D::ChybaSpojeni
                                          << QStringList{"nelze přečíst"};
        // Unlike 409 and 500, a 503 with no body counts as a connection error.
        QTest::newRow("jiny stav HTTP") << 503 << QByteArray() << D::ChybaSpojeni
                                        << QStringList{"HTTP 503", podivejteSe};
    }

    void odpovediBanky()
    {
        QFETCH(int, stav);
        QFETCH(QByteArray, telo);
        QFETCH(VysledekOdeslani::Druh, druh);
        QFETCH(QStringList, vTextu);
        ZastupnyServer server;
        // Every row answers once with the given status and body; the client sees nothing else.
        server.Nastav(ZastupnyServer::Chovani::Odpovez, stav, telo);
        OmezeniTokenu omezeni;
        KlientFio klient(CilOdeslani(server.Adresa()), omezeni);
        const VysledekOdeslani v = Odesli(klient);
        QCOMPARE(v.druh, druh);
        for (const QString &cast : vTextu)
            QVERIFY2(v.text.contains(cast), qPrintable(v.text));
        QCOMPARE(server.Pozadavky().size(), 1); // never a second try
    }

    // A redirect is not followed: the token goes to no other address.
    void presmerovaniSeNesleduje()
    {
        ZastupnyServer jiny;
        ZastupnyServer server;
        // The 307 points at a second server that is otherwise idle, so any connection it gets can
        // only come from following the redirect.
        server.Nastav(ZastupnyServer::Chovani::Odpovez, 307, {},
                      {"Location: " + jiny.Adresa().toEncoded()});
        OmezeniTokenu omezeni;
        KlientFio klient(CilOdeslani(server.Adresa()), omezeni);
        const VysledekOdeslani v = Odesli(klient);
        QCOMPARE(v.druh, VysledekOdeslani::Druh::ChybaSpojeni);
        QVERIFY2(v.text.contains(QStringLiteral("HTTP 307")), qPrintable(v.text));
        // Gives any follow-up connection time to reach the second server before its connections
        // are counted.
        QTest::qWait(50);
        QCOMPARE(jiny.Spojeni(), 0);
    }

    // Mlc never answers, Kapej sends bytes too slowly to finish, and Zavri closes the connection.
    void pomalaOdpovedAPreruseni_data()
    {
        QTest::addColumn<ZastupnyServer::Chovani>("chovani");
        QTest::addColumn<QString>("vTextu");
        // With 400 ms set on the client, the expected texts quote the limits in whole seconds: 1 s
        // for the answer and 2 s for the whole exchange.
        QTest::newRow("pomala odpoved") << ZastupnyServer::Chovani::Mlc << QStringLiteral("neodpověděla včas (limit 1 s)");
        // Bytes keep coming, too slowly to ever end: the whole exchange has a limit too.
        QTest::newRow("kapajici odpoved") << ZastupnyServer::Chovani::Kapej
                                          << QStringLiteral("Banka neposlala celou odpověď do 2 s (nejdelší povolená doba "
                                                            "celého odeslání)");
        QTest::newRow("prerusene spojeni") << ZastupnyServer::Chovani::Zavri << QStringLiteral("Spojení s bankou selhalo");
    }

    void pomalaOdpovedAPreruseni()
    {
        QFETCH(ZastupnyServer::Chovani, chovani);
        QFETCH(QString, vTextu);
        ZastupnyServer server;
        server.Nastav(chovani);
        OmezeniTokenu omezeni;
        KlientFio klient(CilOdeslani(server.Adresa()), omezeni);
        // Short only where the limit is what the case is about: a loaded
        // machine must not turn a dropped connection into a timeout.
        klient.NastavCasovyLimit(chovani == ZastupnyServer::Chovani::Zavri ? 20'000 : 400);
        const VysledekOdeslani v = Odesli(klient);
        QCOMPARE(v.druh, VysledekOdeslani::Druh::ChybaSpojeni);
        QVERIFY2(v.text.contains(vTextu), qPrintable(v.text));
        QVERIFY2(v.text.contains(QStringLiteral("Program dávku znovu sám neodešle")), qPrintable(v.text));
        // A wait longer than the 1 s answer limit, so a retry would have shown up as a second
        // request or connection.
        QTest::qWait(1200);
        QCOMPARE(server.Pozadavky().size(), 1); // never retried
        QCOMPARE(server.Spojeni(), 1);
        // After a failure the client is idle again and can take a new upload.
        QVERIFY(!klient.Bezi());
    }

    // Nobody listens: a transport failure, reported once.
    void odmitnuteSpojeni()
    {
        QUrl adresa;
        {
            // The server is destroyed at the end of this block, leaving an address on which
            // nothing listens.
            ZastupnyServer zavreny;
            adresa = zavreny.Adresa();
        }
        OmezeniTokenu omezeni;
        KlientFio klient(CilOdeslani(adresa), omezeni);
        QSignalSpy hotovo(&klient, &KlientFio::Dokonceno);
        // PozadavekOdchazi must never fire here, because the request never left.
        QSignalSpy odchazi(&klient, &KlientFio::PozadavekOdchazi);
        const VysledekOdeslani v = Odesli(klient);
        // Nothing left the machine: said so, no advice to look in the bank,
        // no 30-second wait.
        QCOMPARE(v.druh, VysledekOdeslani::Druh::Neodeslano);
        QVERIFY2(v.text.startsWith(QStringLiteral("Dávka nebyla odeslána: spojení s bankou se nepodařilo navázat "
                                                  "(server spojení odmítl)")),
                 qPrintable(v.text));
        // The text must not contain "mohla": the batch cannot have reached the bank, so it does
        // not hedge about delivery.
        QVERIFY2(!v.text.contains(QStringLiteral("mohla")), qPrintable(v.text));
        // No English system error wording may leak into the user's text.
        QVERIFY(!v.text.contains(QStringLiteral("Connection")));
        // A refused connection does not count as a use of the token.
        QCOMPARE(omezeni.ZbyvaMs(TokenTestu), 0);
        QCOMPARE(odchazi.size(), 0);
        // Waits a little so a second Dokonceno would be seen; exactly one is allowed.
        QTest::qWait(50);
        QCOMPARE(hotovo.size(), 1);
    }

    // An answer in chunks, on a connection the server keeps open.
    void kusovaOdpoved()
    {
        ZastupnyServer server;
        // Kusove sends the refusal with chunked transfer encoding and leaves the connection open.
        server.Nastav(ZastupnyServer::Chovani::Kusove, 200, OdpovediBanky::ChybyPrikazu);
        OmezeniTokenu omezeni;
        KlientFio klient(CilOdeslani(server.Adresa()), omezeni);
        const VysledekOdeslani v = Odesli(klient);
        QCOMPARE(v.druh, VysledekOdeslani::Druh::OdmitnutoBankou);
        QVERIFY2(v.text.contains(QStringLiteral("Řádek 2: chyba 1019 – Chybné číslo účtu příjemce")), qPrintable(v.text));
    }

    void zruseni()
    {
        ZastupnyServer server;
        // Mlc keeps the request pending, so there is a running upload to cancel.
        server.Nastav(ZastupnyServer::Chovani::Mlc);
        OmezeniTokenu omezeni;
        KlientFio klient(CilOdeslani(server.Adresa()), omezeni);
        QSignalSpy hotovo(&klient, &KlientFio::Dokonceno);
        QVERIFY(klient.Odesli(Davka, TokenTestu));
        QVERIFY(klient.Bezi());
        // A second upload is refused while one runs, and the first one goes on.
        QVERIFY(!klient.Odesli(Davka, TokenTestu)); // one at a time
        // Cancels only after the server has the request, so the case covers a batch that may
        // already be at the bank.
        QTRY_COMPARE(server.Pozadavky().size(), 1);
        klient.Zrus();
        QTRY_COMPARE(hotovo.size(), 1);
        const auto v = hotovo.front().front().value<VysledekOdeslani>();
        QCOMPARE(v.druh, VysledekOdeslani::Druh::Zruseno);
        // The bank may have the batch, so the cancelled result also points to online banking.
        QVERIFY(v.text.contains(QStringLiteral("podívejte se do internetového bankovnictví")));
        QVERIFY(!klient.Bezi());
    }

    void prilisVelkaOdpoved()
    {
        ZastupnyServer server;
        // An answer 10 bytes over NejvetsiOdpovedFio must be cut off and reported as too large,
        // not read to its end.
        server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, QByteArray(NejvetsiOdpovedFio + 10, 'x'));
        OmezeniTokenu omezeni;
        KlientFio klient(CilOdeslani(server.Adresa()), omezeni);
        const VysledekOdeslani v = Odesli(klient);
        QCOMPARE(v.druh, VysledekOdeslani::Druh::ChybaSpojeni);
        QVERIFY2(v.text.contains(QStringLiteral("příliš velká")), qPrintable(v.text));
    }

    // Our own checks stop a batch before anything leaves.
    void predkontrola_data()
    {
        // Rows must be refused before anything is sent: an empty batch, one byte over
        // NejvetsiDavkaFio, and bad tokens.
        QTest::addColumn<QByteArray>("abo");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("vTextu");
        QTest::newRow("prazdna davka") << QByteArray() << TokenTestu << "prázdná";
        QTest::newRow("nad 2 MB") << QByteArray(NejvetsiDavkaFio + 1, 'x') << TokenTestu
                                  << "nejvýše 2 MB (2097152 bajtů). Rozdělte platby do několika menších dávek";
        QTest::newRow("bez tokenu") << Davka << QString() << "Chybí token";
        // 63 characters, one short of the required 64.
        QTest::newRow("kratky token") << Davka << TokenTestu.left(63) << "64 písmen a číslic";
        // The right length of 64, but with a line end, is still refused, so each character is
        // checked and not only the count.
        QTest::newRow("token s koncem radku") << Davka << TokenTestu.left(63) + u'\n' << "64 písmen a číslic";
        QTest::newRow("token s uvozovkou") << Davka << TokenTestu.left(63) + u'"' << "64 písmen a číslic";
    }

    void predkontrola()
    {
        QFETCH(QByteArray, abo);
        QFETCH(QString, token);
        QFETCH(QString, vTextu);
        ZastupnyServer server;
        OmezeniTokenu omezeni;
        KlientFio klient(CilOdeslani(server.Adresa()), omezeni);
        const VysledekOdeslani v = Odesli(klient, abo, token);
        QCOMPARE(v.druh, VysledekOdeslani::Druh::OdmitnutoPredem);
        QVERIFY2(v.text.contains(vTextu), qPrintable(v.text));
        // Refused before sending: the server never sees a connection.
        QCOMPARE(server.Spojeni(), 0);
        QCOMPARE(omezeni.ZbyvaMs(token), 0); // nothing sent, nothing to wait for
    }

    // Exactly NejvetsiDavkaFio bytes is accepted; the row one byte over in predkontrola_data sets
    // the other side of the limit.
    void davkaPrave2MB()
    {
        ZastupnyServer server;
        server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        OmezeniTokenu omezeni;
        KlientFio klient(CilOdeslani(server.Adresa()), omezeni);
        const QByteArray velka(NejvetsiDavkaFio, 'x');
        QCOMPARE(Odesli(klient, velka).druh, VysledekOdeslani::Druh::Prijato);
        QCOMPARE(server.Pozadavky().front().telo, OcekavaneTelo(Hranice(server.Pozadavky().front().Hlavicka("Content-Type")), TokenTestu, velka));
    }

    void tricetSekundMeziPouzitimi()
    {
        ZastupnyServer server;
        server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        HodinyTestu hodiny;
        OmezeniTokenu omezeni(hodiny.Funkce());
        KlientFio klient(CilOdeslani(server.Adresa()), omezeni);
        QCOMPARE(Odesli(klient).druh, VysledekOdeslani::Druh::Prijato);
        // Right after a use, the full 30 s remain, because the test clock has not moved.
        QCOMPARE(omezeni.ZbyvaSekund(TokenTestu), 30);

        // After 12 500 ms, 17 500 ms remain; the text rounds this up to 18 s.
        hodiny.Posun(12'500);
        VysledekOdeslani v = Odesli(klient);
        QCOMPARE(v.druh, VysledekOdeslani::Druh::OdmitnutoPredem);
        QVERIFY2(v.text.contains(QStringLiteral("za 18 s")), qPrintable(v.text));
        QCOMPARE(server.Pozadavky().size(), 1); // no HTTP 409 provoked

        // Another token is not held back.
        QString jiny = TokenTestu;
        // Changing one character gives a different token, and the spacing is kept per token.
        jiny[0] = u'Z';
        QCOMPARE(omezeni.ZbyvaMs(jiny), 0);

        // 12 500 + 17 500 = 30 000 ms since the first upload, so the token may be used again.
        hodiny.Posun(17'500);
        QCOMPARE(Odesli(klient).druh, VysledekOdeslani::Druh::Prijato);
        QCOMPARE(server.Pozadavky().size(), 2);

        // A failed transfer counts as a use: the bank may have seen it.
        server.Nastav(ZastupnyServer::Chovani::Zavri);
        // Moves past the previous spacing so the failed attempt is really sent, then checks that
        // it restarts the 30 s.
        hodiny.Posun(30'000);
        QCOMPARE(Odesli(klient).druh, VysledekOdeslani::Druh::ChybaSpojeni);
        QCOMPARE(omezeni.ZbyvaSekund(TokenTestu), 30);
    }

    // TLS: a certificate no trusted authority signed is refused before the
    // request leaves; the same server with its certificate trusted works.
    void tls()
    {
        // The certificate is made at run time; without it the case is skipped rather than failed.
        const CertifikatTestu c = CertifikatTestu::Vytvor();
        if (!c.Platny())
            QSKIP("openssl is not available to make a test certificate");
        ZastupnyServer server(c.certifikat, c.klic);
        QVERIFY(server.Posloucha());
        server.Nastav(ZastupnyServer::Chovani::Odpovez, 200, OdpovediBanky::Prijato);
        OmezeniTokenu omezeni;
        // A client with default trust refuses the server's certificate.
        KlientFio odmita(CilOdeslani(server.Adresa()), omezeni);
        VysledekOdeslani v = Odesli(odmita);
        QVERIFY2(v.text.contains(QStringLiteral("certifikát")), qPrintable(v.text));
        QCOMPARE(v.druh, VysledekOdeslani::Druh::Neodeslano);
        QVERIFY2(v.text.contains(QStringLiteral("Dávka nebyla odeslána a token také ne")), qPrintable(v.text));
        QVERIFY2(!v.text.contains(QStringLiteral("certificate")), qPrintable(v.text)); // worded in Czech
        QCOMPARE(server.Pozadavky().size(), 0);
        // The refused handshake does not count as a use of the token.
        QCOMPARE(omezeni.ZbyvaMs(TokenTestu), 0);

        OmezeniTokenu omezeni2;
        // The test certificate is passed to CilOdeslani, so this client trusts it and the same
        // server accepts the upload.
        KlientFio duveruje(CilOdeslani(server.Adresa(), {c.certifikat}), omezeni2);
        v = Odesli(duveruje);
        QCOMPARE(v.druh, VysledekOdeslani::Druh::Prijato);
        QCOMPARE(server.Pozadavky().size(), 1);
        QCOMPARE(server.Pozadavky().front().telo,
                 OcekavaneTelo(Hranice(server.Pozadavky().front().Hlavicka("Content-Type")), TokenTestu, Davka));

        // A certificate for another name is refused even when trusted.
        const CertifikatTestu jiny = CertifikatTestu::Vytvor(QStringLiteral("127.0.0.2"));
        ZastupnyServer spatneJmeno(jiny.certifikat, jiny.klic);
        OmezeniTokenu omezeni3;
        KlientFio klient3(CilOdeslani(spatneJmeno.Adresa(), {jiny.certifikat}), omezeni3);
        v = Odesli(klient3);
        QCOMPARE(v.druh, VysledekOdeslani::Druh::Neodeslano);
        QVERIFY2(v.text.contains(QStringLiteral("certifikát nepatří serveru s tímto jménem")), qPrintable(v.text));
        QCOMPARE(spatneJmeno.Pozadavky().size(), 0);
    }
};

// Runs without a GUI; the QCoreApplication event loop it provides is what the spy waits and qWait
// rely on.
QTEST_GUILESS_MAIN(TestKlientFio)
#include "test_klient_fio.moc"
