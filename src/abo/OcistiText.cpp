#include "abo/OcistiText.h"

#include <algorithm>

namespace {

// Every forbidden character lies below U+02DE, and none is a surrogate, so
// comparing UTF-16 units is comparing code points.
constexpr char16_t MezZakazanych = 0x02DE;

constexpr std::array<bool, MezZakazanych> TabulkaZakazanych()
{
    std::array<bool, MezZakazanych> tabulka{};
    for (const char16_t znak : ZakazaneZnaky)
        tabulka[znak] = true;
    return tabulka;
}

constexpr std::array<bool, MezZakazanych> Zakazane = TabulkaZakazanych();

static_assert(std::all_of(ZakazaneZnaky.begin(), ZakazaneZnaky.end(),
                          [](char16_t z) { return z < MezZakazanych; }));

} // namespace

bool JeZakazanyZnak(char16_t znak)
{
    return znak < MezZakazanych && Zakazane[znak];
}

void OcistiZnaky(QChar *zacatek, QChar *konec)
{
    for (QChar *c = zacatek; c != konec; ++c)
        if (JeZakazanyZnak(c->unicode()))
            *c = u' ';
}

QString OcistiText(const QString &text)
{
    QString vysledek = text;
    OcistiZnaky(vysledek.begin(), vysledek.end());
    return vysledek;
}
