#pragma once
// Shared by the upload tests: a token of the bank's form, a clock the test
// moves, and the request body the client must send, byte for byte.

#include <QByteArray>
#include <QString>
#include <memory>

inline const QString TokenTestu = QStringLiteral("AbCdEf0123456789AbCdEf0123456789AbCdEf0123456789AbCdEf0123456789");

struct HodinyTestu
{
    std::shared_ptr<qint64> ms = std::make_shared<qint64>(1'000'000);
    auto Funkce() const
    {
        return [ms = ms] { return *ms; };
    }
    void Posun(qint64 o) { *ms += o; }
};

inline QByteArray OcekavaneTelo(const QByteArray &hranice, const QString &token, const QByteArray &abo)
{
    auto pole = [&](const char *nazev, const QByteArray &hodnota) {
        return "--" + hranice + "\r\nContent-Disposition: form-data; name=\"" + nazev + "\"\r\n\r\n" + hodnota
               + "\r\n";
    };
    return pole("type", "abo") + pole("token", token.toLatin1()) + pole("lng", "cs") + "--" + hranice
           + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"davka.abo\"\r\n"
             "Content-Type: application/octet-stream\r\n\r\n"
           + abo + "\r\n--" + hranice + "--\r\n";
}

// The boundary from a multipart Content-Type header.
inline QByteArray Hranice(const QByteArray &typObsahu)
{
    const QByteArray znacka = "boundary=";
    const qsizetype i = typObsahu.indexOf(znacka);
    if (i < 0)
        return {};
    QByteArray h = typObsahu.mid(i + znacka.size());
    if (h.startsWith('"') && h.endsWith('"'))
        h = h.mid(1, h.size() - 2);
    return h;
}
