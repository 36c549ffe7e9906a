#pragma once
#include <QList>
#include <QString>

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

// "Záznam 7: " + text: one line of the warning dialog and of the command line.
QString RadekVarovani(const VarovaniRadku &varovani);
