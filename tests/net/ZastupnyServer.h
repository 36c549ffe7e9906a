#pragma once
// A stand-in for the bank's import interface on 127.0.0.1, started and stopped
// by the test itself: it reads one HTTP request per connection, keeps it for
// the test to compare byte for byte, and answers as the test told it. Plain
// TCP, or TLS with a throwaway certificate (see CertifikatTestu).

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

struct ZachycenyPozadavek
{
    QByteArray radek;          // "POST /v1/rest/import/ HTTP/1.1"
    QList<QByteArray> hlavicky; // as sent, "Name: value"
    QByteArray telo;

    QByteArray Hlavicka(const QByteArray &nazev) const
    {
        for (const QByteArray &h : hlavicky) {
            const qsizetype dvojtecka = h.indexOf(':');
            if (dvojtecka > 0 && h.left(dvojtecka).trimmed().compare(nazev, Qt::CaseInsensitive) == 0)
                return h.mid(dvojtecka + 1).trimmed();
        }
        return {};
    }
};

class ZastupnyServer
{
public:
    // Odpovez: the whole answer at once; Kusove: the same, chunked; Mlc: never
    // a byte; Kapej: headers, then one byte of the body now and then; Zavri:
    // the connection dropped once the request is in.
    enum class Chovani { Odpovez, Kusove, Mlc, Kapej, Zavri };

    // `tls`: the server's certificate and key; empty for plain TCP.
    explicit ZastupnyServer(const QSslCertificate &certifikat = QSslCertificate(), const QSslKey &klic = QSslKey())
    {
        if (!certifikat.isNull()) {
            auto *server = new QSslServer;
            QSslConfiguration konfigurace = QSslConfiguration::defaultConfiguration();
            konfigurace.setLocalCertificate(certifikat);
            konfigurace.setPrivateKey(klic);
            konfigurace.setPeerVerifyMode(QSslSocket::VerifyNone);
            server->setSslConfiguration(konfigurace);
            // A client that refuses the certificate ends the handshake; nothing to do here.
            QObject::connect(server, &QSslServer::errorOccurred, server, [](QSslSocket *, QAbstractSocket::SocketError) {});
            m_server.reset(server);
            m_tls = true;
        } else {
            m_server = std::make_unique<QTcpServer>();
        }
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
            while (QTcpSocket *spojeni = m_server->nextPendingConnection())
                Prijmi(spojeni);
        });
        m_server->listen(QHostAddress::LocalHost, 0);
    }

    bool Posloucha() const { return m_server->isListening(); }
    QUrl Adresa() const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2/v1/rest/import/")
                        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                        .arg(m_server->serverPort()));
    }

    // What the next requests get.
    void Nastav(Chovani chovani, int stav = 200, const QByteArray &telo = {},
                const QList<QByteArray> &hlavicky = {})
    {
        m_chovani = chovani;
        m_stav = stav;
        m_telo = telo;
        m_hlavicky = hlavicky;
    }

    const QList<ZachycenyPozadavek> &Pozadavky() const { return m_pozadavky; }
    int Spojeni() const { return m_spojeni; }

private:
    void Prijmi(QTcpSocket *spojeni)
    {
        ++m_spojeni;
        spojeni->setParent(m_server.get());
        auto data = std::make_shared<QByteArray>();
        QObject::connect(spojeni, &QTcpSocket::readyRead, spojeni, [this, spojeni, data] {
            *data += spojeni->readAll();
            const qsizetype konecHlavicek = data->indexOf("\r\n\r\n");
            if (konecHlavicek < 0)
                return;
            ZachycenyPozadavek p;
            const QList<QByteArray> radky = data->left(konecHlavicek).split('\n');
            p.radek = radky.front().trimmed();
            for (qsizetype i = 1; i < radky.size(); ++i)
                p.hlavicky << radky[i].trimmed();
            const qsizetype delka = p.Hlavicka("Content-Length").toLongLong();
            if (data->size() - konecHlavicek - 4 < delka)
                return;
            p.telo = data->mid(konecHlavicek + 4, delka);
            data->clear();
            m_pozadavky << p;
            Odpovez(spojeni);
        });
    }

    void Odpovez(QTcpSocket *spojeni)
    {
        switch (m_chovani) {
        case Chovani::Mlc:
            return; // the client's timeout ends it
        case Chovani::Zavri:
            spojeni->abort();
            return;
        case Chovani::Kapej: {
            spojeni->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
            auto *kapka = new QTimer(spojeni);
            QObject::connect(kapka, &QTimer::timeout, spojeni, [spojeni] { spojeni->write("<"); });
            kapka->start(100);
            return;
        }
        case Chovani::Kusove: {
            QByteArray odpoved = "HTTP/1.1 " + QByteArray::number(m_stav) + " X\r\nTransfer-Encoding: chunked\r\n\r\n";
            for (qsizetype i = 0; i < m_telo.size(); i += 100) {
                const QByteArray kus = m_telo.mid(i, 100);
                odpoved += QByteArray::number(kus.size(), 16) + ";x=y\r\n" + kus + "\r\n";
            }
            odpoved += "0\r\n\r\n";
            spojeni->write(odpoved); // the connection stays open: the end is the empty chunk
            return;
        }
        case Chovani::Odpovez:
            break;
        }
        QByteArray odpoved = "HTTP/1.1 " + QByteArray::number(m_stav) + " X\r\n";
        odpoved += "Content-Type: application/xml;charset=UTF-8\r\n";
        for (const QByteArray &h : m_hlavicky)
            odpoved += h + "\r\n";
        odpoved += "Content-Length: " + QByteArray::number(m_telo.size()) + "\r\nConnection: close\r\n\r\n";
        odpoved += m_telo;
        spojeni->write(odpoved);
        spojeni->disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    Chovani m_chovani = Chovani::Odpovez;
    int m_stav = 200;
    QByteArray m_telo;
    QList<QByteArray> m_hlavicky;
    QList<ZachycenyPozadavek> m_pozadavky;
    int m_spojeni = 0;
};
Q_DECLARE_METATYPE(ZastupnyServer::Chovani)
