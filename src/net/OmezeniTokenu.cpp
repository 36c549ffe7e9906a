/*
 * Enforces the bank's 30-second rule per token without keeping the token, only its SHA-256. Each
 * process keeps a map from hash to its last use on a monotonic clock. When NastavSdileni has set
 * callbacks, it also consults a shared record timed by the wall clock. The wait reported is the
 * larger of the local and the shared one, and Zaznamenej updates both.
 */
#include "net/OmezeniTokenu.h"

#include "net/PravidlaFio.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>

namespace {
qint64 MonotonniMs()
{
    // Started on the first call, so times count from then; only differences between them are ever
    // used.
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return start.elapsed();
}
} // namespace

// An empty function falls back to the process's monotonic clock.
OmezeniTokenu::OmezeniTokenu(std::function<qint64()> hodiny)
    : m_hodiny(hodiny ? std::move(hodiny) : std::function<qint64()>(MonotonniMs))
{
}

OmezeniTokenu &OmezeniTokenu::Spolecne()
{
    static OmezeniTokenu omezeni;
    return omezeni;
}

QByteArray OmezeniTokenu::Otisk(const QString &token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

qint64 OmezeniTokenu::ZbyvaMs(const QString &token) const
{
    return ZbyvaMsOtisku(Otisk(token));
}

qint64 OmezeniTokenu::ZbyvaMsOtisku(const QByteArray &otisk) const
{
    qint64 zbyva = 0;
    if (const auto it = m_posledni.constFind(otisk); it != m_posledni.cend())
        zbyva = qMax<qint64>(0, it.value() + OdstupPouzitiTokenuMs - m_hodiny());
    std::optional<qint64> posledni;
    // An empty hash asks the shared record for any token's last use.
    if (otisk.isEmpty() && m_sdileny.posledniKterykoli)
        posledni = m_sdileny.posledniKterykoli();
    else if (!otisk.isEmpty() && m_sdileny.posledni)
        posledni = m_sdileny.posledni(otisk);
    if (posledni)
        zbyva = qMax(zbyva, ZbyvaMsZdi(*posledni));
    return zbyva;
}

qint64 OmezeniTokenu::ZbyvaMsZdi(qint64 posledni) const
{
    // A clock set back must not hold the token for longer than the rule.
    return qBound<qint64>(0, posledni + OdstupPouzitiTokenuMs - CasZdi(), OdstupPouzitiTokenuMs);
}

qint64 OmezeniTokenu::CasZdi() const
{
    return m_sdileny.hodiny ? m_sdileny.hodiny() : QDateTime::currentMSecsSinceEpoch();
}

void OmezeniTokenu::NastavSdileni(SdilenyZaznam zaznam)
{
    m_sdileny = std::move(zaznam);
}

int OmezeniTokenu::ZbyvaSekund(const QString &token) const
{
    // Rounds up, so 1 ms shows as 1 s and 30 000 ms as 30 s.
    return int((ZbyvaMs(token) + 999) / 1000);
}

int OmezeniTokenu::ZbyvaSekundPoslednimu() const
{
    // Without a token of this process, the last use of any token in the
    // shared record: a countdown after another process's send.
    if (m_posledniOtisk.isEmpty() && !m_sdileny.posledniKterykoli)
        return 0;
    return int((ZbyvaMsOtisku(m_posledniOtisk) + 999) / 1000);
}

void OmezeniTokenu::Zaznamenej(const QString &token)
{
    m_posledniOtisk = Otisk(token);
    // The local entry is overwritten; only the latest use of a hash is kept.
    m_posledni.insert(m_posledniOtisk, m_hodiny());
    if (m_sdileny.zaznamenej)
        m_sdileny.zaznamenej(m_posledniOtisk, CasZdi());
}
