/*
 * Ties uploads to the journal. PropojOmezeniSDenikem points the token limiter's shared record at a
 * journal's token-use table and clock. StavOdeslani maps an upload result to a journal state, and
 * DokonciOdeslaniVDeniku writes that state with the batch number and error code.
 */
#include "journal/OdeslaniVDeniku.h"

#include "journal/Denik.h"
#include "net/OmezeniTokenu.h"
#include "net/VysledekOdeslani.h"

void PropojOmezeniSDenikem(OmezeniTokenu &omezeni, Denik *denik)
{
    // A missing or unopened journal clears the sharing with an empty record.
    if (!denik || !denik->Otevren()) {
        omezeni.NastavSdileni({});
        return;
    }
    OmezeniTokenu::SdilenyZaznam zaznam;
    // Each lambda captures the raw pointer, which is why the journal must outlive the sharing.
    zaznam.posledni = [denik](const QByteArray &otisk) { return denik->PosledniPouzitiTokenu(otisk); };
    zaznam.posledniKterykoli = [denik] { return denik->PosledniPouzitiTokenu(); };
    zaznam.zaznamenej = [denik](const QByteArray &otisk, qint64 cas) { denik->ZaznamenejPouzitiTokenu(otisk, cas); };
    zaznam.hodiny = [denik] { return denik->Ted(); };
    omezeni.NastavSdileni(std::move(zaznam));
}

ZaznamDeniku::Stav StavOdeslani(const VysledekOdeslani &v)
{
    switch (v.druh) {
    case VysledekOdeslani::Druh::Prijato:
        return ZaznamDeniku::Stav::Prijato;
    case VysledekOdeslani::Druh::OdmitnutoBankou:
        // The bank answered with a refusal of the batch (or of the token,
        // HTTP 409/500): nothing waits for a signature.
        return ZaznamDeniku::Stav::Odmitnuto;
    case VysledekOdeslani::Druh::OdmitnutoPredem:
    case VysledekOdeslani::Druh::Neodeslano:
        return ZaznamDeniku::Stav::Odmitnuto;
    // No answer or a cancel leaves it open whether the batch arrived, so these fall through to
    // Nejiste.
    case VysledekOdeslani::Druh::ChybaSpojeni:
    case VysledekOdeslani::Druh::Zruseno:
        break;
    }
    return ZaznamDeniku::Stav::Nejiste;
}

bool DokonciOdeslaniVDeniku(Denik &denik, qint64 id, const VysledekOdeslani &v)
{
    const QString cislo = v.odpoved ? v.odpoved->cisloDavky : QString();
    // The bank's code when it answered, else the HTTP status if positive, else -1: HTTP 503 with
    // no parsed answer gives 503.
    const int kod = v.odpoved ? v.odpoved->kodChyby : (v.stavHttp > 0 ? v.stavHttp : -1);
    return denik.DokonciOdeslani(id, StavOdeslani(v), cislo, kod);
}
