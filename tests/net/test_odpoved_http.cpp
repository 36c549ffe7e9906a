// The HTTP answer parser as a table: every answer that can never become valid
// fails at once (no wait for the time limit), sizes never overflow, interim
// answers are skipped.
#include "net/OdpovedHttp.h"

#include <QTest>

// Lets Stav be a data column fetched with QFETCH.
Q_DECLARE_METATYPE(OdpovedHttp::Stav)

class TestOdpovedHttp : public QObject
{
    Q_OBJECT

private slots:
    // Each row is the raw bytes received, whether the connection has ended, the expected state,
    // and code and body for finished answers. The last column is a fragment of the error text; an
    // empty fragment always matches.
    void tabulka_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("konec");
        QTest::addColumn<OdpovedHttp::Stav>("stav");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QByteArray>("telo");
        QTest::addColumn<QString>("vChybe");
        using S = OdpovedHttp::Stav;
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";

        QTest::newRow("delka") << ok + "Content-Length: 4\r\n\r\n<a/>" << false << S::Hotova << 200 << QByteArray("<a/>") << "";
        // Two of four body bytes with the connection open: the parser waits for more.
        QTest::newRow("delka, chybi telo") << ok + "Content-Length: 4\r\n\r\n<a" << false << S::Neuplna << 0 << QByteArray() << "";
        // The same bytes after the connection closed cannot grow any more, so the answer is
        // reported as cut off.
        QTest::newRow("delka, spojeni skoncilo") << ok + "Content-Length: 4\r\n\r\n<a" << true << S::Prerusena << 0
                                                 << QByteArray() << "přerušena";
        // The chunk extension after the size is skipped; the two chunks are joined into the body.
        QTest::newRow("kusy") << ok + "Transfer-Encoding: chunked\r\n\r\n2;x=y\r\n<a\r\n2\r\n/>\r\n0\r\n\r\n" << false
                              << S::Hotova << 200 << QByteArray("<a/>") << "";
        // Header name and value match regardless of case, the size is hex (A = 10), and the final
        // 0 chunk ends the body without the trailing empty line.
        QTest::newRow("kusy, velka pismena") << ok + "transfer-encoding: Chunked\r\n\r\nA\r\n0123456789\r\n0\r\n" << false
                                             << S::Hotova << 200 << QByteArray("0123456789") << "";
        // Without Content-Length or chunks, the body ends only when the connection closes.
        QTest::newRow("bez delky do konce spojeni") << ok + "\r\nabc" << true << S::Hotova << 200 << QByteArray("abc") << "";
        QTest::newRow("bez delky, spojeni trva") << ok + "\r\nabc" << false << S::Neuplna << 0 << QByteArray() << "";
        QTest::newRow("nic, spojeni skoncilo") << QByteArray() << true << S::Prerusena << 0 << QByteArray() << "bez odpovědi";
        // Faults found in the old parser:
        QTest::newRow("preteceni delky kusu") << ok + "Transfer-Encoding: chunked\r\n\r\n7fffffffffffffff\r\nx" << false
                                              << S::PrilisVelka << 0 << QByteArray() << "";
        // Seventeen hex digits are refused even though their value is 1.
        QTest::newRow("delka kusu nad 16 cislic") << ok + "Transfer-Encoding: chunked\r\n\r\n00000000000000001\r\nx\r\n0\r\n"
                                                  << false << S::Chybna << 0 << QByteArray() << "délka části";
        QTest::newRow("kus bez delky") << ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\nx\r\n" << false << S::Chybna << 0
                                       << QByteArray() << "délka části";
        // The two data bytes are followed by XY instead of CR LF.
        QTest::newRow("kus bez CR LF za daty") << ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nabXY0\r\n\r\n" << false
                                               << S::Chybna << 0 << QByteArray() << "nekončí";
        QTest::newRow("neni HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n") << false << S::Chybna << 0 << QByteArray()
                                   << "neodpověděl protokolem HTTP";
        // A single byte is enough to rule out HTTP, so nothing waits for a time limit.
        QTest::newRow("neni HTTP po prvnim bajtu") << QByteArray("<") << false << S::Chybna << 0 << QByteArray()
                                                  << "protokolem HTTP";
        QTest::newRow("jen LF") << QByteArray("HTTP/1.1 200 OK\nContent-Length: 0\n\n") << false << S::Chybna << 0
                                << QByteArray() << "CR LF";
        QTest::newRow("Content-Length: abc") << ok + "Content-Length: abc\r\n\r\n" << false << S::Chybna << 0
                                             << QByteArray() << "chybná délka odpovědi „abc“";
        // Two Content-Length headers with different values are refused rather than one being
        // picked.
        QTest::newRow("dve ruzne delky") << ok + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab" << false << S::Chybna
                                         << 0 << QByteArray() << "dvě různé délky";
        // The interim 100 answer is skipped, and the code and body come from the 200 after it.
        QTest::newRow("100 pak 200") << "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 1\r\n\r\nx" << false
                                     << S::Hotova << 200 << QByteArray("x") << "";
        // A 103 with its own header lines is skipped in the same way.
        QTest::newRow("103 neni konecna") << "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n" + ok
                                                 + "Content-Length: 1\r\n\r\nx"
                                          << false << S::Hotova << 200 << QByteArray("x") << "";
        // Only an interim answer so far: the final one may still come.
        QTest::newRow("103 a nic dal") << QByteArray("HTTP/1.1 103 Early Hints\r\n\r\n") << false << S::Neuplna << 0
                                       << QByteArray() << "";
        // 101 is refused outright, since a switch of protocol cannot end in an HTTP answer.
        QTest::newRow("101 prechod protokolu") << QByteArray("HTTP/1.1 101 Switching\r\n\r\n") << false << S::Chybna << 0
                                               << QByteArray() << "jiný protokol";
        QTest::newRow("stav mimo rozsah") << QByteArray("HTTP/1.1 999 X\r\n\r\n") << false << S::Chybna << 0
                                          << QByteArray() << "neznámý stav";
        QTest::newRow("stavovy radek bez kodu") << QByteArray("HTTP/1.1 OK\r\n\r\n") << false << S::Chybna << 0
                                                << QByteArray() << "stavový řádek";
        QTest::newRow("hlavicka bez dvojtecky") << ok + "Content-Length 1\r\n\r\nx" << false << S::Chybna << 0 << QByteArray()
                                                << "chybná hlavička";
        QTest::newRow("nepodporovane kodovani") << ok + "Transfer-Encoding: gzip\r\n\r\nx" << false << S::Chybna << 0
                                                << QByteArray() << "nepodporované kódování";
        // A declared length of 1025, one over the limit, is refused before any body arrives.
        QTest::newRow("delka nad limit") << ok + "Content-Length: 1025\r\n\r\n" << false << S::PrilisVelka << 0
                                         << QByteArray() << "";
        // The first chunk, 0x400 = 1024 bytes, fits exactly; the next 1-byte chunk header would
        // make 1025.
        QTest::newRow("kusy nad limit") << ok + "Transfer-Encoding: chunked\r\n\r\n400\r\n" + QByteArray(1024, 'x') + "\r\n1\r\n"
                                        << false << S::PrilisVelka << 0 << QByteArray() << "";
        // Headers without an ending past 64 kB are refused on their own limit, which is separate
        // from the 1024-byte body limit.
        QTest::newRow("hlavicky bez konce nad 64 kB") << ok + "X: " + QByteArray(70 * 1024, 'a') << false << S::PrilisVelka
                                                      << 0 << QByteArray() << "";
        // 204 is finished with an empty body, without a length and with the connection still open.
        QTest::newRow("204 bez tela") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false << S::Hotova << 204
                                      << QByteArray() << "";
    }

    void tabulka()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, konec);
        QFETCH(OdpovedHttp::Stav, stav);
        QFETCH(int, kod);
        QFETCH(QByteArray, telo);
        QFETCH(QString, vChybe);
        // The body limit is 1024 bytes for every row.
        const OdpovedHttp o = RozeberOdpovedHttp(data, konec, 1024);
        QCOMPARE(o.stav, stav);
        // Code and body are checked only for finished answers; other rows carry 0 and an empty
        // body.
        if (stav == OdpovedHttp::Stav::Hotova) {
            QCOMPARE(o.kod, kod);
            QCOMPARE(o.telo, telo);
        }
        QVERIFY2(o.chyba.contains(vChybe), qPrintable(o.chyba));
    }

    // Byte by byte, an answer is never taken as whole before it is.
    void poBajtech()
    {
        // An interim 100 and then a chunked 200 with body abc.
        const QByteArray odpoved = "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                   "3\r\nabc\r\n0\r\n\r\n";
        // The index of "0\r\n\r\n" plus 3 points just past the final "0\r\n". From that prefix
        // length on the answer must be finished, as in the chunk row without the trailing empty
        // line.
        const qsizetype konecPosledniho = odpoved.indexOf("0\r\n\r\n") + 3;
        for (qsizetype n = 0; n < odpoved.size(); ++n) {
            // Each prefix is parsed with the connection still open, from zero bytes up to all but
            // the last byte.
            const OdpovedHttp o = RozeberOdpovedHttp(QByteArrayView(odpoved).first(n), false, 1024);
            QCOMPARE(o.stav, n >= konecPosledniho ? OdpovedHttp::Stav::Hotova : OdpovedHttp::Stav::Neuplna);
        }
    }
};

// Runs without a GUI; the parser tests need no event loop beyond QCoreApplication.
QTEST_GUILESS_MAIN(TestOdpovedHttp)
#include "test_odpoved_http.moc"
