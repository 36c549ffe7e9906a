#include "net/KlientFio.h"

#include "net/OmezeniTokenu.h"
#include "net/PravidlaFio.h"

#include <QRandomGenerator>

namespace {
bool PlatnyToken(const QString &token)
{
    if (token.size() != DelkaTokenuFio)
        return false;
    for (const QChar z : token)
        if (!((z >= u'0' && z <= u'9') || (z >= u'a' && z <= u'z') || (z >= u'A' && z <= u'Z')))
            return false;
    return true;
}

QString SeznamChybTls(const QList<QSslError> &chyby)
{
    QStringList texty;
    for (const QSslError &e : chyby)
        texty << e.errorString();
    texty.removeDuplicates();
    return texty.join(QStringLiteral("; "));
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
    auto pole = [&](const char *nazev, const QByteArray &hodnota) {
        return "--" + hranice + "\r\nContent-Disposition: form-data; name=\"" + nazev + "\"\r\n\r\n" + hodnota
               + "\r\n";
    };
    // The bytes are code page 1250 with CR LF; the bank reads them as they are.
    return pole("type", "abo") + pole("token", token.toLatin1()) + pole("lng", "cs") + "--" + hranice
           + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + NazevSouboru
           + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + abo + "\r\n--" + hranice + "--\r\n";
}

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
    if (Bezi())
        return false;
    if (const auto odmitnuti = Predkontrola(abo, token)) {
        // Delivered from the event loop, as every other outcome.
        QMetaObject::invokeMethod(this, [this, v = *odmitnuti] { emit Dokonceno(v); }, Qt::QueuedConnection);
        return true;
    }

    // A boundary that the batch cannot contain by chance.
    QByteArray hranice = "VelmoraFIO-";
    for (int i = 0; i < 4; ++i)
        hranice += QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
    if (abo.contains(hranice))
        hranice += "-x";

    m_omezeni.Zaznamenej(token);
    m_prenos = new PrenosHttp(m_cil.Adresa(), m_cil.DalsiAutority(), m_casovyLimitMs, NejvetsiOdpovedFio, this);
    connect(m_prenos, &PrenosHttp::Prubeh, this, &KlientFio::Prubeh);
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
    PrenosHttp *prenos = m_prenos;
    if (!prenos)
        return;
    m_prenos.clear();
    prenos->disconnect(this);
    prenos->deleteLater();

    VysledekOdeslani v;
    switch (konec) {
    case PrenosHttp::Konec::Odpoved:
        v = VysledekZOdpovedi(prenos->StavHttp(), prenos->Telo());
        break;
    case PrenosHttp::Konec::ChybaTls:
        // The handshake failed before the request left: the token was not sent.
        v.druh = VysledekOdeslani::Druh::ChybaSpojeni;
        v.text = QStringLiteral("Zabezpečené spojení s bankou nelze ověřit, dávka ani token nebyly odeslány. "
                                "Server se neprokázal platným certifikátem: %1")
                     .arg(prenos->ChybyTls().isEmpty() ? prenos->Popis() : SeznamChybTls(prenos->ChybyTls()));
        break;
    case PrenosHttp::Konec::CasVyprsel:
        v = VysledekChybySpojeni(
            QStringLiteral("Banka neodpověděla včas (limit %1 s). Dávka jí mohla dojít.").arg((m_casovyLimitMs + 999) / 1000));
        break;
    case PrenosHttp::Konec::PrilisVelkaOdpoved:
        v = VysledekChybySpojeni(QStringLiteral("Odpověď serveru je příliš velká, nejde o odpověď banky."));
        break;
    case PrenosHttp::Konec::Zruseno:
        v = VysledekChybySpojeni(QStringLiteral("Odesílání bylo zrušeno. Dávka mohla bance dojít."));
        v.druh = VysledekOdeslani::Druh::Zruseno;
        break;
    case PrenosHttp::Konec::ChybaSpojeni:
        v = VysledekChybySpojeni(
            QStringLiteral("Spojení s bankou selhalo (%1). Dávka jí mohla dojít.").arg(prenos->Popis()));
        break;
    }
    emit Dokonceno(v);
}
