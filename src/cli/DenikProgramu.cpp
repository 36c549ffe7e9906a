/*
 * A lazy wrapper around Denik in which every failure ends in Varuj, which reports at most once.
 * The id of a send in progress is kept between OdeslaniZacina and OdeslaniSkoncilo, and the token
 * limiter is linked to the journal until the destructor unlinks it.
 */
#include "cli/DenikProgramu.h"

#include "journal/Denik.h"
#include "journal/OdeslaniVDeniku.h"
#include "net/OmezeniTokenu.h"

#include <QDir>

DenikProgramu::DenikProgramu(const QString &cesta, std::function<void(const QString &)> hlaseni)
    : m_cesta(cesta.isEmpty() ? Denik::VychoziCesta() : cesta), m_hlaseni(std::move(hlaseni))
{
}

DenikProgramu::~DenikProgramu()
{
    // The limiter is given a null journal before m_denik is destroyed.
    if (m_omezeni)
        PropojOmezeniSDenikem(*m_omezeni, nullptr);
}

Denik *DenikProgramu::Otevreny()
{
    // Only one Denik is ever built, so a journal that failed to open stays failed for this object.
    if (!m_denik)
        m_denik = std::make_unique<Denik>(m_cesta);
    if (!m_denik->Otevren()) {
        Varuj();
        return nullptr;
    }
    return m_denik.get();
}

void DenikProgramu::Varuj()
{
    if (m_varovano)
        return;
    m_varovano = true;
    m_hlaseni(QStringLiteral("Varování: deník uložených a odeslaných dávek „%1“ nelze použít (%2). Dávka se "
                             "zpracuje, ale do deníku se nezapíše a program nepozná, zda už byla uložena nebo "
                             "odeslána.")
                  .arg(QDir::toNativeSeparators(m_cesta), m_denik ? m_denik->Chyba() : QString()));
}

std::optional<NalezStraze> DenikProgramu::Zkontroluj(const OtiskDavky &otisk)
{
    Denik *denik = Otevreny();
    if (!denik)
        return std::nullopt;
    std::optional<NalezStraze> nalez = denik->Zkontroluj(otisk);
    // A failed read gives nullopt, which callers treat as no earlier batches.
    if (!nalez)
        Varuj();
    return nalez;
}

void DenikProgramu::Ulozeno(const OtiskDavky &otisk, const QString &soubor)
{
    if (Denik *denik = Otevreny(); denik && !denik->ZapisUlozeni(otisk, soubor))
        Varuj();
}

void DenikProgramu::OdeslaniZacina(const OtiskDavky &otisk)
{
    // Cleared first, so that a failed start leaves nothing for OdeslaniSkoncilo to finish.
    m_odeslani.reset();
    if (Denik *denik = Otevreny()) {
        m_odeslani = denik->ZacniOdeslani(otisk);
        if (!m_odeslani)
            Varuj();
    }
}

void DenikProgramu::OdeslaniSkoncilo(const VysledekOdeslani &vysledek)
{
    if (!m_odeslani || !m_denik)
        return;
    if (!DokonciOdeslaniVDeniku(*m_denik, *m_odeslani, vysledek))
        Varuj();
    m_odeslani.reset();
}

void DenikProgramu::Propoj(OmezeniTokenu &omezeni)
{
    m_omezeni = &omezeni;
    // When the journal cannot be opened, the limiter is linked to a null journal.
    PropojOmezeniSDenikem(omezeni, Otevreny());
}
