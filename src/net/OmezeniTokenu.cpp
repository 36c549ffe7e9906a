#include "net/OmezeniTokenu.h"

#include "net/PravidlaFio.h"

#include <QCryptographicHash>
#include <QElapsedTimer>

namespace {
qint64 MonotonniMs()
{
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return start.elapsed();
}
} // namespace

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
    const auto it = m_posledni.constFind(otisk);
    if (it == m_posledni.cend())
        return 0;
    return qMax<qint64>(0, it.value() + OdstupPouzitiTokenuMs - m_hodiny());
}

int OmezeniTokenu::ZbyvaSekund(const QString &token) const
{
    return int((ZbyvaMs(token) + 999) / 1000);
}

int OmezeniTokenu::ZbyvaSekundPoslednimu() const
{
    return m_posledniOtisk.isEmpty() ? 0 : int((ZbyvaMsOtisku(m_posledniOtisk) + 999) / 1000);
}

void OmezeniTokenu::Zaznamenej(const QString &token)
{
    m_posledniOtisk = Otisk(token);
    m_posledni.insert(m_posledniOtisk, m_hodiny());
}
