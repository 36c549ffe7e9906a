/*
 * Extends the account check report with the bank's name and, for valid accounts, the IBAN of each
 * row.
 */
#include "accounts/PodrobnostiUctu.h"

#include "accounts/Iban.h"
#include "accounts/KontrolaUctu.h"
#include "accounts/SeznamKoduBank.h"
#include "table/TabulkaPlateb.h"

QString PodrobnostiUctu(QStringView ucet, QStringView kodBanky, const SeznamKoduBank &seznam)
{
    // An unknown code and a code that is not 1 to 4 digits after trimming both give an empty name
    // here.
    QString nazev = seznam.Nazev(kodBanky);
    if (nazev.isEmpty())
        nazev = QStringLiteral("neznámý kód banky");
    QString podrobnosti = u'\t' + nazev;
    // The IBAN column appears only when IbanUctu accepts the raw cells, so an invalid account ends
    // the row after the bank name.
    if (const QString iban = IbanUctu(ucet, kodBanky); !iban.isEmpty())
        podrobnosti += u'\t' + iban;
    return podrobnosti;
}

QString ZpravaKontrolyUctuPodrobne(const TabulkaPlateb &tabulka, const SeznamKoduBank &seznam)
{
    // Every row keeps one line of the report, so its lines are its rows.
    const QString zprava = ZpravaKontrolyUctu(tabulka);
    const QLatin1String konec("\r\n");
    QString podrobna;
    // About 56 extra characters per row is a guess for name plus IBAN, sized to avoid regrowth in
    // the usual case.
    podrobna.reserve(zprava.size() + qsizetype(tabulka.PocetZaznamu()) * 56);
    qsizetype zacatek = 0;
    for (int r = 1; r <= tabulka.PocetZaznamu(); ++r) {
        const qsizetype konecRadku = zprava.indexOf(konec, zacatek);
        // Stops at the first row without a CR LF-ended line, so report and table can never drift
        // out of step.
        if (konecRadku < 0)
            break;
        podrobna += QStringView(zprava).sliced(zacatek, konecRadku - zacatek);
        // The details use the raw cells, while the line before them came from the trimmed and
        // normalised number.
        podrobna += PodrobnostiUctu(tabulka.Bunka(1, r), tabulka.Bunka(2, r), seznam);
        podrobna += konec;
        zacatek = konecRadku + konec.size();
    }
    return podrobna;
}
