#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

// The bank's 30-second rule: when each token was last used, by a hash of the
// token (the token itself is never kept here), in memory for this process and,
// when a shared record is set, for every process of the user (the journal).
class OmezeniTokenu
{
public:
    // The record other processes see. Times are milliseconds since the epoch
    // (a monotonic clock is not shared between processes); a record that
    // cannot be read counts as no use.
    struct SdilenyZaznam
    {
        std::function<std::optional<qint64>(const QByteArray &otiskTokenu)> posledni;
        std::function<std::optional<qint64>()> posledniKterykoli;
        std::function<void(const QByteArray &otiskTokenu, qint64 casMs)> zaznamenej;
        std::function<qint64()> hodiny; // empty: the system's clock
    };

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

    // Also consult and update `zaznam`; an empty record ends the sharing.
    void NastavSdileni(SdilenyZaznam zaznam);
    // SHA-256 of the token: all that is ever kept of it.
    static QByteArray Otisk(const QString &token);

private:
    // `otisk` empty: the last use of any token in the shared record.
    qint64 ZbyvaMsOtisku(const QByteArray &otisk) const;
    qint64 ZbyvaMsZdi(qint64 posledni) const;
    qint64 CasZdi() const;

    std::function<qint64()> m_hodiny;
    QHash<QByteArray, qint64> m_posledni;
    QByteArray m_posledniOtisk;
    SdilenyZaznam m_sdileny;
};
