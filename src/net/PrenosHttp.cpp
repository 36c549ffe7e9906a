#include "net/PrenosHttp.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr qint64 NejvetsiHlavicky = 64 * 1024;

// Decodes a chunked body; false while it is not complete, or when it is
// malformed (`chyba` set).
bool RozeberChunky(const QByteArray &data, QByteArray &telo, bool &chyba)
{
    telo.clear();
    qsizetype pozice = 0;
    for (;;) {
        const qsizetype konecRadku = data.indexOf("\r\n", pozice);
        if (konecRadku < 0)
            return false;
        QByteArray delka = data.mid(pozice, konecRadku - pozice);
        if (const qsizetype strednik = delka.indexOf(';'); strednik >= 0)
            delka.truncate(strednik);
        bool ok = false;
        const qint64 velikost = delka.trimmed().toLongLong(&ok, 16);
        if (!ok || velikost < 0) {
            chyba = true;
            return false;
        }
        pozice = konecRadku + 2;
        if (velikost == 0)
            return true; // trailers are not needed
        if (data.size() - pozice < velikost + 2)
            return false;
        telo += data.mid(pozice, velikost);
        pozice += velikost + 2;
    }
}
} // namespace

PrenosHttp::PrenosHttp(const QUrl &adresa, const QList<QSslCertificate> &dalsiAutority, int casovyLimitMs,
                       qint64 nejvetsiOdpoved, QObject *rodic)
    : QObject(rodic), m_adresa(adresa), m_hlidac(new QTimer(this)), m_celkem(new QTimer(this)),
      m_nejvetsiOdpoved(nejvetsiOdpoved)
{
    m_tls = adresa.scheme() == u"https";
    if (m_tls) {
        auto *tls = new QSslSocket(this);
        QSslConfiguration konfigurace = QSslConfiguration::defaultConfiguration();
        konfigurace.setPeerVerifyMode(QSslSocket::VerifyPeer);
        konfigurace.setProtocol(QSsl::SecureProtocols);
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
    m_celkem->setInterval(casovyLimitMs * 5);
    connect(m_celkem, &QTimer::timeout, this, [this] { Ukonci(Konec::CasVyprsel); });
}

PrenosHttp::~PrenosHttp()
{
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
    if (m_metoda == "POST")
        m_pozadavek += "Content-Length: " + QByteArray::number(telo.size()) + "\r\n";
    m_pozadavek += "Connection: close\r\n\r\n";
    m_pozadavek += telo;
    m_delkaTela = telo.size();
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
    m_prijato += m_soket->readAll();
    if (Rozeber(false))
        Ukonci(Konec::Odpoved);
    else if (m_prilisVelka || m_prijato.size() > m_nejvetsiOdpoved + NejvetsiHlavicky)
        Ukonci(Konec::PrilisVelkaOdpoved);
}

void PrenosHttp::Odpojeno()
{
    if (m_skonceno)
        return;
    m_prijato += m_soket->readAll();
    if (Rozeber(true))
        Ukonci(Konec::Odpoved);
    else if (m_prilisVelka)
        Ukonci(Konec::PrilisVelkaOdpoved);
    else
        Ukonci(Konec::ChybaSpojeni, m_prijato.isEmpty() ? QStringLiteral("server spojení ukončil bez odpovědi")
                                                        : QStringLiteral("odpověď byla přerušena"));
}

void PrenosHttp::Chyba()
{
    if (m_skonceno)
        return;
    if (m_soket->error() == QAbstractSocket::RemoteHostClosedError) {
        Odpojeno();
        return;
    }
    if (m_tls && (!m_chybyTls.isEmpty() || m_soket->error() == QAbstractSocket::SslHandshakeFailedError)) {
        Ukonci(Konec::ChybaTls, m_soket->errorString());
        return;
    }
    Ukonci(Konec::ChybaSpojeni, m_soket->errorString());
}

bool PrenosHttp::Rozeber(bool spojeniKonci)
{
    const qsizetype konecHlavicek = m_prijato.indexOf("\r\n\r\n");
    if (konecHlavicek < 0)
        return false;
    const QList<QByteArray> radky = m_prijato.left(konecHlavicek).split('\n');
    const QList<QByteArray> stav = radky.front().trimmed().split(' ');
    bool ok = false;
    const int kod = stav.size() >= 2 && stav[0].startsWith("HTTP/1.") ? stav[1].toInt(&ok) : 0;
    if (!ok || kod < 100 || kod > 599)
        return false;
    if (kod == 100) {
        // An interim answer: the real one follows.
        m_prijato.remove(0, konecHlavicek + 4);
        return Rozeber(spojeniKonci);
    }
    qint64 delka = -1;
    bool chunky = false;
    for (qsizetype i = 1; i < radky.size(); ++i) {
        const qsizetype dvojtecka = radky[i].indexOf(':');
        if (dvojtecka <= 0)
            continue;
        const QByteArray nazev = radky[i].left(dvojtecka).trimmed().toLower();
        const QByteArray hodnota = radky[i].mid(dvojtecka + 1).trimmed();
        if (nazev == "content-length")
            delka = hodnota.toLongLong();
        else if (nazev == "transfer-encoding" && hodnota.toLower().contains("chunked"))
            chunky = true;
    }
    if (delka > m_nejvetsiOdpoved) {
        m_prilisVelka = true;
        return false;
    }
    const QByteArray data = m_prijato.mid(konecHlavicek + 4);
    if (chunky) {
        bool chyba = false;
        if (!RozeberChunky(data, m_telo, chyba))
            return false;
    } else if (delka >= 0) {
        if (data.size() < delka)
            return false;
        m_telo = data.left(delka);
    } else {
        if (!spojeniKonci)
            return false;
        m_telo = data;
    }
    if (m_telo.size() > m_nejvetsiOdpoved) {
        m_prilisVelka = true;
        return false;
    }
    m_stavHttp = kod;
    return true;
}

void PrenosHttp::Ukonci(Konec konec, const QString &popis)
{
    if (m_skonceno)
        return;
    m_skonceno = true;
    m_popis = popis;
    m_hlidac->stop();
    m_celkem->stop();
    m_soket->abort();
    emit Skonceno(konec);
}
