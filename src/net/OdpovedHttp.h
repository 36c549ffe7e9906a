#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The HTTP/1.1 answer to our one request, read from the bytes received so
// far. A pure function, so that every odd answer can be tried in a table and
// by the fuzzer: an answer that can never become valid fails at once instead
// of waiting for the time limit.
struct OdpovedHttp
{
    enum class Stav {
        Neuplna,     // more bytes are needed
        Hotova,      // `kod` and `telo` hold the final answer
        Chybna,      // not an answer we can read; `chyba` says why
        Prerusena,   // the connection ended before the answer was whole
        PrilisVelka, // the body (or the headers) exceed the limit
    };

    Stav stav = Stav::Neuplna;
    int kod = 0;
    QByteArray telo;
    QString chyba; // Czech, for Chybna and Prerusena
};

// `konecSpojeni`: the server has closed the connection, nothing more comes.
// `nejvetsiTelo`: the largest body accepted.
OdpovedHttp RozeberOdpovedHttp(QByteArrayView data, bool konecSpojeni, qint64 nejvetsiTelo);
