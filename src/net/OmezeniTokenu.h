#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

// The bank's 30-second rule: when each token was last used, by a hash of the
// token (the token itself is never kept here), in memory for this process.
class OmezeniTokenu
{
public:
    // `hodiny`: milliseconds of a monotonic clock; tests pass their own.
    explicit OmezeniTokenu(std::function<qint64()> hodiny = {});

    // The one instance the programs share.
    static OmezeniTokenu &Spolecne();

    // Milliseconds until `token` may be used again; 0 when it may now.
    qint64 ZbyvaMs(const QString &token) const;
    // Whole seconds, rounded up, for a countdown.
    int ZbyvaSekund(const QString &token) const;
    // For the token used last, whichever it was: what a countdown shows
    // without holding the token.
    int ZbyvaSekundPoslednimu() const;
    // Call when a request with `token` leaves: even a failed one may have
    // reached the bank.
    void Zaznamenej(const QString &token);

private:
    static QByteArray Otisk(const QString &token);
    qint64 ZbyvaMsOtisku(const QByteArray &otisk) const;

    std::function<qint64()> m_hodiny;
    QHash<QByteArray, qint64> m_posledni;
    QByteArray m_posledniOtisk;
};
