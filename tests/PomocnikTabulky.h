#pragma once
// Filling a payment table in a test from whole items.

#include "table/TPolozka.h"
#include "table/TabulkaPlateb.h"

// Appends `polozka` as the table's next row and gives its number.
inline int PridejPolozku(TabulkaPlateb &tabulka, const TPolozka &polozka)
{
    return tabulka.PridejRadek({polozka.CisloUctu, polozka.SmerovyKod, polozka.Castka, polozka.VariabilniSymbol,
                                polozka.KonstantniSymbol, polozka.SpecifickySymbol, polozka.Zprava});
}
