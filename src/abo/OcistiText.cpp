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

QString OcistiText(const QString &text)
{
    QString vysledek = text;
    for (QChar &c : vysledek)
        if (c.unicode() < MezZakazanych && Zakazane[c.unicode()])
            c = u' ';
    return vysledek;
}

bool JeRidiciZnak(char16_t znak)
{
    return znak < 0x20 || (znak >= 0x7F && znak <= 0x9F) || znak == 0x2028 || znak == 0x2029;
}

void NahradRidiciZnaky(QString &text)
{
    // Look first: most texts hold none, and writing would detach a shared copy.
    const auto ridici = [](QChar c) { return JeRidiciZnak(c.unicode()); };
    if (std::none_of(text.cbegin(), text.cend(), ridici))
        return;
    for (QChar &c : text)
        if (ridici(c))
            c = u' ';
}
