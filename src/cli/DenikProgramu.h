#pragma once
#include "journal/StrazDavek.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Denik;
class OmezeniTokenu;
struct OtiskDavky;
struct VysledekOdeslani;

// velmora-abo's use of the journal: opened on first need, and a journal that
// cannot be opened, read or written is one warning on standard error, never
// a changed exit status.
class DenikProgramu
{
public:
    // `cesta`: --journal, or empty for the user's data folder.
    DenikProgramu(const QString &cesta, std::function<void(const QString &)> hlaseni);
    ~DenikProgramu();

    // The guard: what earlier batches hold of this one; nullopt when the
    // journal failed (already reported).
    std::optional<NalezStraze> Zkontroluj(const OtiskDavky &otisk);
    void Ulozeno(const OtiskDavky &otisk, const QString &soubor);
    // Before the first byte leaves, and with the answer.
    void OdeslaniZacina(const OtiskDavky &otisk);
    void OdeslaniSkoncilo(const VysledekOdeslani &vysledek);
    // The 30-second rule of `omezeni` shares the journal's record until this
    // object ends.
    void Propoj(OmezeniTokenu &omezeni);

private:
    Denik *Otevreny();
    void Varuj();

    QString m_cesta;
    std::function<void(const QString &)> m_hlaseni;
    std::unique_ptr<Denik> m_denik;
    OmezeniTokenu *m_omezeni = nullptr;
    std::optional<qint64> m_odeslani;
    bool m_varovano = false;
};
