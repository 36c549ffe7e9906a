#pragma once
#include "accounts/CteniUctu.h"
#include "table/TPolozka.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <memory>

class SeznamKoduBank;
class TabulkaPlateb;

// What the export asks about before money leaves, once its refusing checks
// have passed: an account whose check digits fail (a base of zeros too), a
// bank code the list in force does not hold, a payment that repeats an
// earlier row (same account, bank code, amount and variable symbol, compared
// as the composer writes them). The user may still export.
struct VarovaniRadku
{
    qsizetype radek = 0; // 1-based, as the user sees it
    QString text;        // every finding of the row, "; "-separated, no row number
};

// One entry per row with a finding, in table order. One pass over the rows;
// a row repeating another names the first row of its kind.
QList<VarovaniRadku> NajdiVarovani(const TabulkaPlateb &tabulka, const SeznamKoduBank &seznam);

// The same warnings found from what the export checks read of each row
// (ZkontrolujExport hands every row that passed them over): no row is split
// or read again. The rows come in table order, each once.
class HledaniVarovani
{
public:
    HledaniVarovani(const TabulkaPlateb &tabulka, const SeznamKoduBank &seznam);
    ~HledaniVarovani();
    HledaniVarovani(const HledaniVarovani &) = delete;
    HledaniVarovani &operator=(const HledaniVarovani &) = delete;

    // Row `radek` (1-based): its fields in the table's bytes, valid while the
    // table does not change, and their numbers as the composer writes them.
    void Radek(int radek, const std::array<QByteArrayView, TPolozka::PocetPoli> &pole, const CastiUctu &ucet,
               int kodBanky, qint64 halere, quint64 variabilniSymbol);
    // The warnings of every row given, as NajdiVarovani finds them.
    QList<VarovaniRadku> Dokonci();

private:
    friend QList<VarovaniRadku> NajdiVarovani(const TabulkaPlateb &tabulka, const SeznamKoduBank &seznam);
    struct Stav;
    std::unique_ptr<Stav> m_stav;
};

// "Záznam 7: " + text: one line of the warning dialog and of the command line.
QString RadekVarovani(const VarovaniRadku &varovani);
