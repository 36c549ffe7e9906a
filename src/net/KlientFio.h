#pragma once
#include "net/CilOdeslani.h"
#include "net/VysledekOdeslani.h"

#include "net/PrenosHttp.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class OmezeniTokenu;

// Sends one ABO batch to the bank's import interface, asynchronously: the
// caller's event loop keeps running. Every outcome arrives once through
// Dokonceno(). Nothing is ever retried: the bank does not spot a batch sent
// twice.
class KlientFio : public QObject
{
    Q_OBJECT

public:
    // The bank, with the shared 30-second rule.
    explicit KlientFio(QObject *rodic = nullptr);
    // Tests: another target and their own 30-second rule.
    KlientFio(const CilOdeslani &cil, OmezeniTokenu &omezeni, QObject *rodic = nullptr);
    ~KlientFio() override;

    // Our own checks before sending: type, size, token form, 30-second rule.
    // The refusal, or nullopt when the batch may go.
    std::optional<VysledekOdeslani> Predkontrola(const QByteArray &abo, const QString &token) const;

    // Starts the upload of `abo` (the file's bytes, exactly as a save writes
    // them). A refusal by Predkontrola is delivered through Dokonceno too.
    // False when one is already running.
    bool Odesli(const QByteArray &abo, const QString &token);
    bool Bezi() const { return !m_prenos.isNull(); }
    // Stops a running upload; Dokonceno reports Zruseno.
    void Zrus();

    // The transfer gives up when no byte moves for this long.
    void NastavCasovyLimit(int ms) { m_casovyLimitMs = ms; }
    OmezeniTokenu &Omezeni() const { return m_omezeni; }

    // The file name the batch carries in the request.
    static constexpr char NazevSouboru[] = "davka.abo";

    // The multipart/form-data body the bank expects: type, token, lng, file.
    // A fresh multipart boundary (at most 70 characters) that `abo` does not contain.
    static QByteArray Hranice(const QByteArray &abo);

    static QByteArray TeloPozadavku(const QByteArray &hranice, const QString &token, const QByteArray &abo);

signals:
    void Prubeh(qint64 odeslano, qint64 celkem);
    void Dokonceno(const VysledekOdeslani &vysledek);
    // Just before the request's first byte leaves (after the connection and
    // the TLS handshake): the moment a journal records the send. Not emitted
    // when the batch never left.
    void PozadavekOdchazi();

private:
    void Dokonci(PrenosHttp::Konec konec);

    CilOdeslani m_cil;
    OmezeniTokenu &m_omezeni;
    QPointer<PrenosHttp> m_prenos;
    int m_casovyLimitMs;
};
