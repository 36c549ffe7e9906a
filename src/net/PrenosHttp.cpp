/*
 * Carries one HTTP/1.1 request over a fresh TCP or TLS socket and closes the connection after the
 * answer. Odesli builds the request and connects. Pripojeno writes it once connected, after the
 * handshake for TLS. Cti collects the bytes and parses them again through RozeberOdpovedHttp.
 * Ukonci ends the transfer once: it stops both timers, aborts the socket and emits Skonceno. The
 * idle timer restarts on every movement; the overall one runs five times as long. m_skonceno makes
 * every later socket signal do nothing.
 */
#include "net/PrenosHttp.h"

#include "net/OdpovedHttp.h"
#include "net/TextyChybSpojeni.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

PrenosHttp::PrenosHttp(const QUrl &adresa, const QList<QSslCertificate> &dalsiAutority, int casovyLimitMs,
                       qint64 nejvetsiOdpoved, QObject *rodic)
    : QObject(rodic), m_adresa(adresa), m_hlidac(new QTimer(this)), m_celkem(new QTimer(this)),
      m_nejvetsiOdpoved(nejvetsiOdpoved), m_casovyLimitMs(casovyLimitMs)
{
    // The URL scheme alone chooses TLS.
    m_tls = adresa.scheme() == u"https";
    if (m_tls) {
        auto *tls = new QSslSocket(this);
        QSslConfiguration konfigurace = QSslConfiguration::defaultConfiguration();
        konfigurace.setPeerVerifyMode(QSslSocket::VerifyPeer);
        konfigurace.setProtocol(QSsl::SecureProtocols);
        // Extra authorities are added to the default ones, not put in their place.
        if (!dalsiAutority.isEmpty())
            konfigurace.addCaCertificates(dalsiAutority);
        tls->setSslConfiguration(konfigurace);
        tls->setPeerVerifyName(adresa.host());
        // Recorded for the message; never ignored, so the handshake fails.
        connect(tls, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &chyby) { m_chybyTls += chyby; });
        connect(tls, &QSslSocket::encrypted, this, &PrenosHttp::Pripojeno);
        connect(tls, &QSslSocket::encryptedBytesWritten, this, &PrenosHttp::Zapsano);
        m_soket = tls;
    } else {
        m_soket = new QTcpSocket(this);
        connect(m_soket, &QTcpSocket::connected, this, &PrenosHttp::Pripojeno);
        connect(m_soket, &QTcpSocket::bytesWritten, this, &PrenosHttp::Zapsano);
    }
    connect(m_soket, &QTcpSocket::readyRead, this, &PrenosHttp::Cti);
    connect(m_soket, &QTcpSocket::errorOccurred, this, &PrenosHttp::Chyba);
    connect(m_soket, &QTcpSocket::disconnected, this, &PrenosHttp::Odpojeno);
    m_hlidac->setSingleShot(true);
    m_hlidac->setInterval(casovyLimitMs);
    connect(m_hlidac, &QTimer::timeout, this, [this] { Ukonci(Konec::CasVyprsel); });
    m_celkem->setSingleShot(true);
    // Example: a 60 000 ms idle limit allows at most 300 000 ms in all.
    m_celkem->setInterval(casovyLimitMs * 5);
    connect(m_celkem, &QTimer::timeout, this, [this] { Ukonci(Konec::CelkovyLimit); });
}

PrenosHttp::~PrenosHttp()
{
    // Set before abort(), so the disconnected and error signals that abort() may raise return
    // early and no Skonceno follows.
    m_skonceno = true;
    m_soket->abort();
}

void PrenosHttp::Odesli(const QList<QByteArray> &hlavicky, const QByteArray &telo)
{
    const int port = m_adresa.port(m_tls ? 443 : 80);
    QByteArray cesta = m_adresa.path(QUrl::FullyEncoded).toLatin1();
    if (cesta.isEmpty())
        cesta = "/";
    QByteArray host = m_adresa.host(QUrl::FullyEncoded).toLatin1();
    if (m_adresa.port() >= 0)
        host += ':' + QByteArray::number(port);
    m_pozadavek = m_metoda + ' ' + cesta + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const QByteArray &h : hlavicky)
        m_pozadavek += h + "\r\n";
    // Only POST gets a Content-Length.
    if (m_metoda == "POST")
        m_pozadavek += "Content-Length: " + QByteArray::number(telo.size()) + "\r\n";
    m_pozadavek += "Connection: close\r\n\r\n";
    m_pozadavek += telo;
    m_delkaTela = telo.size();
    // Both timers start before connecting, so a stalled connect or handshake also counts.
    m_hlidac->start();
    m_celkem->start();
    if (m_tls)
        static_cast<QSslSocket *>(m_soket)->connectToHostEncrypted(m_adresa.host(), quint16(port));
    else
        m_soket->connectToHost(m_adresa.host(), quint16(port));
}

void PrenosHttp::Stahni(const QList<QByteArray> &hlavicky)
{
    m_metoda = "GET";
    Odesli(hlavicky, {});
}

void PrenosHttp::Zrus()
{
    Ukonci(Konec::Zruseno);
}

void PrenosHttp::Pripojeno()
{
    m_hlidac->start();
    // Emitted before the write, once the connection and any handshake have succeeded.
    emit PozadavekOdchazi();
    m_pozadavekOdesilan = true;
    m_soket->write(m_pozadavek);
    m_pozadavek.clear();
}

void PrenosHttp::Zapsano(qint64 bajtu)
{
    m_hlidac->start();
    m_odeslano += bajtu;
    // Progress counts the body, as the caller knows it.
    emit Prubeh(qMin(m_odeslano, m_delkaTela), m_delkaTela);
}

void PrenosHttp::Cti()
{
    m_hlidac->start();
    // The whole buffer is parsed again on each arrival.
    m_prijato += m_soket->readAll();
    Rozeber(false);
}

void PrenosHttp::Odpojeno()
{
    if (m_skonceno)
        return;
    m_prijato += m_soket->readAll();
    // The last parse sees the connection as ended. If it already finished the transfer, the Ukonci
    // below does nothing.
    Rozeber(true);
    // Whatever the parser made of it, a closed connection is the end.
    Ukonci(Konec::ChybaSpojeni, QStringLiteral("odpověď byla přerušena"));
}

void PrenosHttp::Chyba()
{
    if (m_skonceno)
        return;
    if (m_soket->error() == QAbstractSocket::RemoteHostClosedError) {
        // A close by the server is handled like a disconnect, so an answer that ends with the
        // connection is still read.
        Odpojeno();
        return;
    }
    // Recorded certificate errors or a failed handshake make this a TLS failure rather than a
    // plain connection error.
    if (m_tls && (!m_chybyTls.isEmpty() || m_soket->error() == QAbstractSocket::SslHandshakeFailedError)) {
        Ukonci(Konec::ChybaTls, TextChybySoketu(m_soket->error()));
        return;
    }
    Ukonci(Konec::ChybaSpojeni, TextChybySoketu(m_soket->error()));
}

void PrenosHttp::Rozeber(bool spojeniKonci)
{
    const OdpovedHttp o = RozeberOdpovedHttp(m_prijato, spojeniKonci, m_nejvetsiOdpoved);
    switch (o.stav) {
    case OdpovedHttp::Stav::Neuplna:
        return;
    case OdpovedHttp::Stav::Hotova:
        m_stavHttp = o.kod;
        m_telo = o.telo;
        Ukonci(Konec::Odpoved);
        return;
    case OdpovedHttp::Stav::Chybna:
        Ukonci(Konec::NeplatnaOdpoved, o.chyba);
        return;
    case OdpovedHttp::Stav::Prerusena:
        Ukonci(Konec::ChybaSpojeni, o.chyba);
        return;
    case OdpovedHttp::Stav::PrilisVelka:
        Ukonci(Konec::PrilisVelkaOdpoved);
        return;
    }
}

void PrenosHttp::Ukonci(Konec konec, const QString &popis)
{
    // Each transfer ends only once; later timer or socket events stop here.
    if (m_skonceno)
        return;
    m_skonceno = true;
    m_popis = popis;
    m_hlidac->stop();
    m_celkem->stop();
    m_soket->abort();
    emit Skonceno(konec);
}

PrenosHttp *PrenosHttp::Prevezmi(QPointer<PrenosHttp> &drzeny, QObject *prijemce)
{
    // The QPointer is cleared, so the holder's Bezi() turns false. The object then has all its
    // connections to `prijemce` removed and is deleted later by the event loop. The returned
    // pointer stays usable until then, for reading the results.
    PrenosHttp *prenos = drzeny;
    if (!prenos)
        return nullptr;
    drzeny.clear();
    prenos->disconnect(prijemce);
    prenos->deleteLater();
    return prenos;
}
