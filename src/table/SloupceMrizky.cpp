/*
 * Column metadata for the grid, numbered 1 to 7 as TPolozka fields are; a column outside that
 * range gets an empty title and width 0.
 */
#include "table/SloupceMrizky.h"

#include "table/TPolozka.h"

#include <array>

namespace SloupceMrizky {

QString Titulek(int sloupec)
{
    static const std::array<QString, TPolozka::PocetPoli> tituly{
        QStringLiteral("Číslo účtu"),    QStringLiteral("Kód"),       QStringLiteral("Částka"),
        QStringLiteral("Variabilní s."), QStringLiteral("Konst. s."), QStringLiteral("Specifický s."),
        QStringLiteral("Zpráva")};
    // Column 1 maps to index 0, so column 3 gets tituly[2].
    return sloupec >= 1 && sloupec <= TPolozka::PocetPoli ? tituly[std::size_t(sloupec - 1)] : QString();
}

int Sirka(int sloupec)
{
    static constexpr std::array<int, TPolozka::PocetPoli> sirky{140, 50, 80, 80, 50, 80, 200};
    return sloupec >= 1 && sloupec <= TPolozka::PocetPoli ? sirky[std::size_t(sloupec - 1)] : 0;
}

Qt::Alignment Zarovnani(int sloupec)
{
    switch (sloupec) {
    case 1:
    case 7: return Qt::AlignLeft;
    case 3: return Qt::AlignRight;
    // Account number and message read left, amount right; the remaining columns are centred.
    default: return Qt::AlignHCenter;
    }
}

} // namespace SloupceMrizky
