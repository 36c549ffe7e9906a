#pragma once
#include <QString>
#include <optional>

class Denik;
struct OtiskDavky;
struct VysledekOdeslani;

// The export window's use of the journal: the guard's question before a save
// or a send, and the entries after. A journal that cannot be used warns once
// per session and never stops a save or a send.
class DenikVOkne
{
public:
    // `denik`: tests' own journal; nullptr: the program's (Spolecny()).
    explicit DenikVOkne(Denik *denik = nullptr);

    // The journal in the user's data folder, opened on first use and shared
    // by every window of the process; the 30-second rule of the program's
    // uploads reads and writes it too.
    static Denik &Spolecny();
    // Tests only: closes the shared journal, so that the next use opens the
    // one in the data folder of that moment. No window may be using it.
    static void ZavriSpolecnyProTesty();

    // Lists what earlier batches held of this one and asks; true to go on.
    // The default answer goes back. `titulek`: the action's title.
    bool Povol(const OtiskDavky &otisk, bool kOdeslani, const QString &titulek);
    // After the file is in place.
    void Ulozeno(const OtiskDavky &otisk, const QString &cesta);
    // Before the first byte leaves; then with the outcome.
    void OdeslaniZacina(const OtiskDavky &otisk);
    void OdeslaniSkoncilo(const VysledekOdeslani &vysledek);

    // Whether the once-per-session warning was shown (tests).
    static bool Varovano();
    static void ZapomenVarovani();

private:
    void Varuj(const QString &titulek);

    Denik *m_denik;
    std::optional<qint64> m_odeslani;
};
