/*
 * Holds an upload address with its extra trusted authorities and decides whether data may go
 * there.
 */
#include "net/CilOdeslani.h"

#include "net/PravidlaFio.h"

#include <QHostAddress>

CilOdeslani::CilOdeslani() : m_adresa(QString::fromLatin1(AdresaImportuFio)) {}

CilOdeslani::CilOdeslani(const QUrl &adresa, const QList<QSslCertificate> &dalsiAutority)
    : m_adresa(adresa), m_dalsiAutority(dalsiAutority)
{
}

bool CilOdeslani::Povolena() const
{
    if (!m_adresa.isValid() || m_adresa.host().isEmpty())
        return false;
    if (m_adresa.scheme() == u"https")
        return true;
    const QHostAddress host(m_adresa.host());
    // Plain http passes only for a literal loopback IP; a host name gives a null QHostAddress and
    // is refused.
    return m_adresa.scheme() == u"http" && !host.isNull() && host.isLoopback();
}
