/*
 * Maps table columns 1 to 7 to TPolozka's fields; the non-const Pole reuses the const switch, and
 * any other column throws VelmoraChyba.
 */
#include "table/TPolozka.h"

#include "common/VelmoraChyba.h"

QString &TPolozka::Pole(int sloupec)
{
    return const_cast<QString &>(static_cast<const TPolozka &>(*this).Pole(sloupec));
}

const QString &TPolozka::Pole(int sloupec) const
{
    switch (sloupec) {
    case 1: return CisloUctu;
    case 2: return SmerovyKod;
    case 3: return Castka;
    case 4: return VariabilniSymbol;
    case 5: return KonstantniSymbol;
    case 6: return SpecifickySymbol;
    case 7: return Zprava;
    }
    throw VelmoraChyba(QStringLiteral("Sloupec %1 je mimo rozsah tabulky (1 až 7).").arg(sloupec));
}
