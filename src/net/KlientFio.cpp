/*
 * Sends an ABO batch to the bank as one multipart POST through PrenosHttp and reports each outcome
 * once through Dokonceno. Odesli first runs Predkontrola, which checks the size, the token's form,
 * the address and the token's wait in OmezeniTokenu; a refusal is queued instead of sent. The
 * token's use is recorded only when the transfer signals that the request is leaving. Dokonci maps
 * the transfer's end to a result and tells a batch that never left from one the bank may have
 * received.
 */
#include "net/KlientFio.h"

#include "net/OmezeniTokenu.h"
#include "net/PravidlaFio.h"
#include "net/TextyChybSpojeni.h"

#include <QRandomGenerator>

namespace {
// "5 minut", "90 s".
QString TextDoby(int sekund)
{
    // Examples: 90 gives "90 s", 300 gives "5 minut" and 60 gives "1 minuty".
    if (sekund % 60 != 0)
        return QStringLiteral("%1 s").arg(sekund);
    const int minut = sekund / 60;
    if (minut == 1)
        return QStringLiteral("1 minuty");
    return QStringLiteral("%1 minut").arg(minut);
}

bool PlatnyToken(const QString &token)
{
    // The token must be exactly DelkaTokenuFio characters of ASCII letters and digits. A space, a
    // hyphen or a non-ASCII letter fails.
    if (token.size() != DelkaTokenuFio)
        return false;
    for (const QChar z : token)
        if (!((z >= u'0' && z <= u'9') || (z >= u'a' && z <= u'z') || (z >= u'A' && z <= u'Z')))
            return false;
    return true;
}

} // namespace

KlientFio::KlientFio(QObject *rodic) : KlientFio(CilOdeslani(), OmezeniTokenu::Spolecne(), rodic) {}

KlientFio::KlientFio(const CilOdeslani &cil, OmezeniTokenu &omezeni, QObject *rodic)
    : QObject(rodic), m_cil(cil), m_omezeni(omezeni), m_casovyLimitMs(CasovyLimitOdeslaniMs)
{
}

KlientFio::~KlientFio()
{
    if (m_prenos)
        m_prenos->disconnect(this);
}

QByteArray KlientFio::TeloPozadavku(const QByteArray &hranice, const QString &token, const QByteArray &abo)
{
    // Each form field is a boundary line, a Content-Disposition header, a blank line, the value
    // and CR LF.
    auto pole = [&](const char *nazev, const QByteArray &hodnota) {
        return "--" + hranice + "\r\nContent-Disposition: form-data; name=\"" + nazev + "\"\r\n\r\n" + hodnota
               + "\r\n";
    };
    // The bytes are code page 1250 with CR LF; the bank reads them as they are.
    return pole("type", "abo") + pole("token", token.toLatin1()) + pole("lng", "cs") + "--" + hranice
           + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + NazevSouboru
           + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + abo + "\r\n--" + hranice + "--\r\n";
}

QByteArray KlientFio::Hranice(const QByteArray &abo)
{
    // 128 random bits: the batch cannot contain it by chance. RFC 2046
    // allows at most 70 characters.
    QByteArray hranice;
    // Draws again if the batch bytes happen to contain the boundary, since a boundary inside the
    // body would cut the file part short.
    do {
        hranice = "VelmoraFIO-";
        for (int i = 0; i < 2; ++i)
            hranice += QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
    } while (abo.contains(hranice));
    return hranice;
}

// The checks run in a fixed order: empty batch, size, missing token, token form, address, then the
// token's wait. The first failure gives the refusal, and nullopt means the batch may go.
std::optional<VysledekOdeslani> KlientFio::Predkontrola(const QByteArray &abo, const QString &token) const
{
    if (abo.isEmpty())
        return VysledekOdmitnutiPredem(QStringLiteral("Dávka je prázdná, není co odeslat."));
    if (abo.size() > NejvetsiDavkaFio)
        return VysledekOdmitnutiPredem(TextPrilisVelkeDavky());
    if (token.isEmpty())
        return VysledekOdmitnutiPredem(QStringLiteral("Chybí token pro API. Zadejte ho v Nastavení."));
    if (!PlatnyToken(token))
        return VysledekOdmitnutiPredem(
            QStringLiteral("Token pro API nemá tvar, jaký banka vydává (%1 písmen a číslic). Zkopírujte ho z "
                           "internetového bankovnictví znovu, celý a bez mezer.")
                .arg(DelkaTokenuFio));
    if (!m_cil.Povolena())
        return VysledekOdmitnutiPredem(QStringLiteral("Adresa banky není zabezpečená, dávka nebyla odeslána."));
    if (const int zbyva = m_omezeni.ZbyvaSekund(token); zbyva > 0)
        return VysledekOdmitnutiPredem(
            QStringLiteral("Banka dovoluje použít jeden token nejvýše jednou za 30 sekund. Dávku lze odeslat "
                           "za %1 s.")
                .arg(zbyva));
    return std::nullopt;
}

bool KlientFio::Odesli(const QByteArray &abo, const QString &token)
{
    // While a send runs, another call returns false and starts nothing.
    if (Bezi())
        return false;
    if (const auto odmitnuti = Predkontrola(abo, token)) {
        // Delivered from the event loop, as every other outcome.
        QMetaObject::invokeMethod(this, [this, v = *odmitnuti] { emit Dokonceno(v); }, Qt::QueuedConnection);
        return true;
    }

    // NejvetsiOdpovedFio is the transfer's response limit; a larger answer ends as
    // PrilisVelkaOdpoved.
    m_prenos = new PrenosHttp(m_cil.Adresa(), m_cil.DalsiAutority(), m_casovyLimitMs, NejvetsiOdpovedFio, this);
    connect(m_prenos, &PrenosHttp::Prubeh, this, &KlientFio::Prubeh);
    // The 30-second rule counts from the moment the request may reach the
    // bank; a connection that never opened used nothing.
    connect(m_prenos, &PrenosHttp::PozadavekOdchazi, this, [this, token] {
        m_omezeni.Zaznamenej(token);
        emit PozadavekOdchazi();
    });
    // The boundary is drawn once, so the Content-Type header and the body carry the same one.
    const QByteArray hranice = Hranice(abo);
    connect(m_prenos, &PrenosHttp::Skonceno, this, &KlientFio::Dokonci);
    m_prenos->Odesli({"Content-Type: multipart/form-data; boundary=" + hranice, "Accept: application/xml, text/xml",
                      "User-Agent: VelmoraFIO"},
                     TeloPozadavku(hranice, token, abo));
    return true;
}

void KlientFio::Zrus()
{
    if (m_prenos)
        m_prenos->Zrus();
}

void KlientFio::Dokonci(PrenosHttp::Konec konec)
{
    const PrenosHttp *prenos = PrenosHttp::Prevezmi(m_prenos, this);
    if (!prenos)
        return;

    // Before the request was handed to the connection, nothing of the batch
    // or the token left this machine.
    const bool odesilan = prenos->PozadavekOdesilan();
    // Rounds the timeout up to whole seconds (30000 ms gives 30, 30500 gives 31). The total limit
    // is five times that: 30000 ms gives 150, which TextDoby writes as "150 s", and 60000 ms gives
    // 300, "5 minut".
    const int sekund = (prenos->CasovyLimitMs() + 999) / 1000;
    const int celkemSekund = (5 * prenos->CasovyLimitMs() + 999) / 1000;
    VysledekOdeslani v;
    switch (konec) {
    case PrenosHttp::Konec::Odpoved:
        // A received answer is judged from its status and body by VysledekZOdpovedi.
        v = VysledekZOdpovedi(prenos->StavHttp(), prenos->Telo());
        break;
    case PrenosHttp::Konec::ChybaTls:
        v = VysledekNeodeslano(QStringLiteral("Dávka nebyla odeslána a token také ne: zabezpečené spojení s bankou "
                                              "nelze ověřit. Server se neprokázal platným certifikátem: %1.")
                                   .arg(prenos->ChybyTls().isEmpty() ? prenos->Popis()
                                                                     : TextChybCertifikatu(prenos->ChybyTls())));
        break;
    case PrenosHttp::Konec::CasVyprsel:
        // Whether the request had been handed over decides between "may have reached the bank" and
        // "not sent".
        v = odesilan ? VysledekChybySpojeni(QStringLiteral("Banka neodpověděla včas (limit %1 s): po tu dobu "
                                                            "nepřišel ani bajt. Dávka jí mohla dojít.")
                                                 .arg(sekund))
                     : VysledekNeodeslano(QStringLiteral("Dávka nebyla odeslána: spojení s bankou se nenavázalo do "
                                                         "%1 s.")
                                              .arg(sekund));
        break;
    case PrenosHttp::Konec::CelkovyLimit:
        v = odesilan ? VysledekChybySpojeni(QStringLiteral("Banka neposlala celou odpověď do %1 (nejdelší povolená "
                                                            "doba celého odeslání), data přicházela jen po kapkách. "
                                                            "Dávka jí mohla dojít.")
                                                 .arg(TextDoby(celkemSekund)))
                     : VysledekNeodeslano(QStringLiteral("Dávka nebyla odeslána: spojení s bankou se nenavázalo do "
                                                         "%1.")
                                              .arg(TextDoby(celkemSekund)));
        break;
    // A server did answer here, so both an unreadable answer and an oversized one are reported as
    // a batch that may have arrived.
    case PrenosHttp::Konec::NeplatnaOdpoved:
        v = VysledekChybySpojeni(QStringLiteral("Server neodpověděl jako banka (%1). Dávka mu mohla dojít.")
                                     .arg(prenos->Popis()));
        break;
    case PrenosHttp::Konec::PrilisVelkaOdpoved:
        v = VysledekChybySpojeni(QStringLiteral("Odpověď serveru je příliš velká, nejde o odpověď banky."));
        break;
    case PrenosHttp::Konec::Zruseno:
        // A cancel after handover keeps the possible-delivery wording but is marked Zruseno, apart
        // from other connection errors.
        if (odesilan) {
            v = VysledekChybySpojeni(QStringLiteral("Odesílání bylo zrušeno. Dávka mohla bance dojít."));
            v.druh = VysledekOdeslani::Druh::Zruseno;
        } else {
            v = VysledekNeodeslano(QStringLiteral("Odesílání bylo zrušeno dřív, než se spojení s bankou navázalo. "
                                                  "Dávka nebyla odeslána."));
        }
        break;
    case PrenosHttp::Konec::ChybaSpojeni:
        v = odesilan ? VysledekChybySpojeni(
                QStringLiteral("Spojení s bankou selhalo (%1). Dávka jí mohla dojít.").arg(prenos->Popis()))
                     : VysledekNeodeslano(QStringLiteral("Dávka nebyla odeslána: spojení s bankou se nepodařilo "
                                                         "navázat (%1).")
                                              .arg(prenos->Popis()));
        break;
    }
    // Each transfer that reaches this point yields one Dokonceno.
    emit Dokonceno(v);
}
