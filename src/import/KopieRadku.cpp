/*
 * Turns a selection into tab-separated lines; the column span is the union of every row's field
 * bits, so each line has the same field count.
 */
#include "import/KopieRadku.h"

#include "table/TabulkaPlateb.h"

#include <bit>

QString RadkyProSchranku(const TabulkaPlateb &tabulka, const std::vector<VybranyRadek> &radky)
{
    quint8 vsechnaPole = 0;
    for (const VybranyRadek &r : radky)
        vsechnaPole |= r.pole;
    if (vsechnaPole == 0)
        return {};
    // Fields are 1-based: bits 0b0110 give fields 2 to 3.
    const int prvni = std::countr_zero(unsigned(vsechnaPole)) + 1;
    const int posledni = 32 - std::countl_zero(unsigned(vsechnaPole));

    QString text;
    for (const VybranyRadek &r : radky) {
        if (r.pole == 0)
            continue;
        const TPolozka polozka = tabulka.Polozka(r.radek);
        for (int s = prvni; s <= posledni; ++s) {
            if (s > prvni)
                text += u'\t';
            // The tab is written before the skip, so an unselected field still keeps its place.
            if (!(r.pole & (1u << (s - 1))))
                continue;
            const qsizetype zacatek = text.size();
            text += polozka.Pole(s);
            for (qsizetype i = zacatek; i < text.size(); ++i) {
                if (text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n')
                    text[i] = u' ';
            }
        }
        text += u'\n';
    }
    return text;
}
