#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslError>
#include <QUrl>

class QTcpSocket;
class QTimer;

// One HTTP/1.1 POST on a connection of its own, and its answer. Written on a
// socket rather than QNetworkAccessManager, because the latter sends a POST
// again by itself when the server drops the connection before answering; the
// bank has no duplicate check, so a batch must leave at most once.
// Redirects are never followed, the answer is bounded, TLS is verified
// against the system's trust store (plus the test's own authorities).
class PrenosHttp : public QObject
{
    Q_OBJECT

public:
    enum class Konec {
        Odpoved,
        ChybaTls,
        ChybaSpojeni,
        CasVyprsel,       // no byte moved for the limit
        CelkovyLimit,     // bytes kept coming, too slowly: the whole exchange took five times the limit
        NeplatnaOdpoved,  // an answer that is not HTTP we can read
        PrilisVelkaOdpoved,
        Zruseno
    };

    // `casovyLimitMs`: no byte may take longer; the whole exchange may take
    // five times as long.
    PrenosHttp(const QUrl &adresa, const QList<QSslCertificate> &dalsiAutority, int casovyLimitMs,
               qint64 nejvetsiOdpoved, QObject *rodic = nullptr);
    ~PrenosHttp() override;

    // `hlavicky`: extra lines "Name: value" without CR LF.
    void Odesli(const QList<QByteArray> &hlavicky, const QByteArray &telo);
    // The same exchange as a GET without a body (a download).
    void Stahni(const QList<QByteArray> &hlavicky);
    void Zrus();

    int StavHttp() const { return m_stavHttp; }
    const QByteArray &Telo() const { return m_telo; }
    QString Popis() const { return m_popis; }
    const QList<QSslError> &ChybyTls() const { return m_chybyTls; }
    // The request was handed to the connection: from here on the bank may
    // have received it. Before, nothing but the TLS handshake left.
    bool PozadavekOdesilan() const { return m_pozadavekOdesilan; }
    int CasovyLimitMs() const { return m_casovyLimitMs; }

    // The transfer that just ended, taken from its holder: `drzeny` is
    // empty afterwards, `prijemce` hears nothing more of it, and it is
    // deleted once control is back in the event loop, so its outcome can
    // still be read. nullptr when the holder had none (a late signal).
    static PrenosHttp *Prevezmi(QPointer<PrenosHttp> &drzeny, QObject *prijemce);

signals:
    void Prubeh(qint64 odeslano, qint64 celkem);
    void Skonceno(PrenosHttp::Konec konec);
    // Emitted once, just before the request's first byte is written.
    void PozadavekOdchazi();

private:
    void Pripojeno();
    void Zapsano(qint64 bajtu);
    void Cti();
    void Chyba();
    void Odpojeno();
    // Parses what has arrived and ends the transfer when the answer is whole
    // or can never be.
    void Rozeber(bool spojeniKonci);
    void Ukonci(Konec konec, const QString &popis = {});

    QUrl m_adresa;
    QTcpSocket *m_soket = nullptr;
    QTimer *m_hlidac = nullptr;   // no byte moved for the limit
    QTimer *m_celkem = nullptr;   // the whole exchange, against a trickling server
    qint64 m_nejvetsiOdpoved;
    QByteArray m_metoda = "POST";
    QByteArray m_pozadavek;
    qint64 m_odeslano = 0;
    qint64 m_delkaTela = 0;
    QByteArray m_prijato;
    int m_stavHttp = 0;
    QByteArray m_telo;
    QString m_popis;
    QList<QSslError> m_chybyTls;
    bool m_tls = false;
    bool m_skonceno = false;
    bool m_pozadavekOdesilan = false;
    int m_casovyLimitMs = 0;
};
