#pragma once
#include <QList>
#include <QSslCertificate>
#include <QUrl>

// Where an upload goes and which certificate authorities vouch for it: the
// bank's fixed address and the system's trust store. Tests build another one
// for their stand-in server on 127.0.0.1; nothing else can.
class CilOdeslani
{
public:
    // The bank.
    CilOdeslani();
    // Tests only: `adresa` must be https, or http to a loopback address;
    // `dalsiAutority` are trusted besides the system's store.
    CilOdeslani(const QUrl &adresa, const QList<QSslCertificate> &dalsiAutority = {});

    const QUrl &Adresa() const { return m_adresa; }
    const QList<QSslCertificate> &DalsiAutority() const { return m_dalsiAutority; }
    // Plain http is allowed to loopback only; anything else is refused before a
    // token could leave the machine unencrypted.
    bool Povolena() const;

private:
    QUrl m_adresa;
    QList<QSslCertificate> m_dalsiAutority;
};
