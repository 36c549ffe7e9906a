/*
 * Turns Qt socket and certificate error codes into Czech sentences for the user, and joins a list
 * of certificate errors into one line. Each mapping is a plain switch. A code without a text of
 * its own falls back to a generic sentence that carries the enum's integer value, so a rare or
 * newer Qt code still yields a message the user can quote. The list function passes each error's
 * code through the single-error mapping and then drops repeated texts, so several Qt codes that
 * share one sentence appear only once.
 */
#include "net/TextyChybSpojeni.h"

#include <QStringList>

QString TextChybySoketu(QAbstractSocket::SocketError chyba)
{
    // Codes whose remedy is the same for the user share one sentence: all six proxy errors read
    // alike, as do the two internal TLS errors.
    switch (chyba) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("server spojení odmítl");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("server spojení ukončil");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("adresu serveru nelze najít (DNS); je počítač připojen k internetu?");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("vypršel časový limit spojení");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("chyba sítě; je počítač připojen k internetu?");
    case QAbstractSocket::SslHandshakeFailedError:
        return QStringLiteral("zabezpečené spojení se nepodařilo navázat");
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return QStringLiteral("vnitřní chyba zabezpečeného spojení");
    case QAbstractSocket::ProxyAuthenticationRequiredError:
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
    case QAbstractSocket::ProxyNotFoundError:
    case QAbstractSocket::ProxyProtocolError:
        return QStringLiteral("chyba proxy serveru");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("program nemá oprávnění k síťovému spojení");
    case QAbstractSocket::SocketResourceError:
        return QStringLiteral("systému došly prostředky pro síťové spojení");
    default:
        // Any other value, including UnknownSocketError, is shown as its integer, for example "kód
        // 5".
        return QStringLiteral("chyba spojení (kód %1)").arg(int(chyba));
    }
}

QString TextChybyCertifikatu(QSslError::SslError chyba)
{
    // Missing-issuer and unverifiable-first-certificate errors share one text, since both mean no
    // trusted authority vouches for the chain.
    switch (chyba) {
    case QSslError::HostNameMismatch:
        return QStringLiteral("certifikát nepatří serveru s tímto jménem");
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
        return QStringLiteral("certifikát je podepsaný sám sebou");
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
        return QStringLiteral("certifikát nevydala žádná důvěryhodná certifikační autorita");
    case QSslError::CertificateExpired:
        return QStringLiteral("platnost certifikátu skončila");
    case QSslError::CertificateNotYetValid:
        return QStringLiteral("certifikát ještě neplatí");
    case QSslError::CertificateRevoked:
        return QStringLiteral("certifikát byl odvolán");
    case QSslError::NoPeerCertificate:
        return QStringLiteral("server neposlal certifikát");
    case QSslError::CertificateUntrusted:
    case QSslError::CertificateRejected:
        return QStringLiteral("certifikát není důvěryhodný");
    default:
        // Codes not listed, such as a bad signature or an invalid purpose, fall here with their
        // integer value.
        return QStringLiteral("certifikát nelze ověřit (kód %1)").arg(int(chyba));
    }
}

QString TextChybCertifikatu(const QList<QSslError> &chyby)
{
    QStringList texty;
    // Only the error code is used; the certificate attached to each QSslError does not reach the
    // text.
    for (const QSslError &e : chyby)
        texty << TextChybyCertifikatu(e.error());
    // UnableToGetLocalIssuerCertificate followed by UnableToVerifyFirstCertificate map to one
    // sentence, so the pair yields a single entry; removeDuplicates keeps the first one's
    // position.
    texty.removeDuplicates();
    // An empty list gives an empty string.
    return texty.join(QStringLiteral("; "));
}
