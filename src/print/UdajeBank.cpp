#include "print/UdajeBank.h"

#include "abo/VarovaniExportu.h"
#include "accounts/SeznamKoduBank.h"
#include "common/FormatCisel.h"
#include "print/DokladDavky.h"
#include "table/TabulkaPlateb.h"

void DoplnBankyAVarovani(DokladDavky &doklad)
{
    const SeznamKoduBank &seznam = SeznamKoduBank::Platny();
    doklad.nazevBankyPlatce = seznam.Nazev(doklad.kodBankyPlatce);

    // The payer's checks read a table: the orders as sent, one row each, so
    // that a row number in a warning is the order's number. A line that is
    // no item stays an empty row and its findings are dropped (it is marked
    // already).
    TabulkaPlateb tabulka;
    {
        TabulkaPlateb::Davka davka(tabulka);
        for (RadekDokladu &r : doklad.radky) {
            if (!r.maTvar) {
                tabulka.PridejRadek();
                continue;
            }
            r.nazevBanky = seznam.Nazev(r.kodBanky);
            if (r.nazevBanky.isEmpty())
                r.nazevBanky = QStringLiteral("neznámý kód banky");
            const QString castka = FormatCisel::FormatujHalere(r.halere, false);
            tabulka.PridejRadek({r.ucet, r.kodBanky, castka, r.variabilni, r.konstantni, r.specificky, r.zprava});
        }
    }
    for (const VarovaniRadku &v : NajdiVarovani(tabulka, seznam)) {
        RadekDokladu &r = doklad.radky[v.radek - 1];
        if (r.maTvar)
            r.varovani.append(v.text);
    }
}
