#pragma once
#include "common/TextovyPohled.h"

#include <QStringView>
#include <QtGlobal>
#include <optional>

// Account numbers and bank codes read as the ABO composer writes them, for
// the checks that compare or verify them: the field trimmed of characters
// below 33, the account being the part before a "/" (the composer drops a
// "/code" behind it). Templates over TextovyPohled, so a million table rows
// are read straight from their UTF-8 bytes.

struct CastiUctu
{
    quint32 predcisli = 0; // up to 6 digits
    quint64 zaklad = 0;    // up to 10 digits

    // Prefix and base as one 16-digit number: the account's normal form.
    quint64 Cislo() const { return quint64(predcisli) * 10'000'000'000ULL + zaklad; }
    bool operator==(const CastiUctu &) const = default;
};

// The verdict of the check digits (weights 10,5,8,4,2,1 on the prefix and
// 6,3,7,9,10,5,8,4,2,1 on the base, each sum divisible by 11).
enum class KontrolaCislic { Plati, ChybnePredcisli, ChybnyZaklad, NulovyZaklad };
KontrolaCislic ZkontrolujCislice(const CastiUctu &ucet);

namespace cteni_uctu {
template <typename J>
bool Cislice(J c)
{
    return c >= J('0') && c <= J('9');
}

// Digits only, 1 to `nejvic` of them, as a number.
template <typename J>
std::optional<quint64> Cislo(TextovyPohled<J> text, qsizetype nejvic)
{
    const qsizetype n = text.Jednotek();
    if (n < 1 || n > nejvic)
        return std::nullopt;
    quint64 hodnota = 0;
    for (const J *p = text.zacatek; p != text.konec; ++p) {
        if (!Cislice(*p))
            return std::nullopt;
        hodnota = hodnota * 10 + quint64(*p - J('0'));
    }
    return hodnota;
}
} // namespace cteni_uctu

// The account of a field: "P-Z" (prefix of 1 to 6 digits, base of 1 to 10),
// 1 to 10 digits (a base), or 11 to 16 digits (prefix and a 10-digit base
// written together); anything after the first "/" is left out. No value for
// any other form.
template <typename J>
std::optional<CastiUctu> PrectiUcet(TextovyPohled<J> pole)
{
    TextovyPohled<J> ucet = Oriznuty(pole);
    ucet.konec = std::find(ucet.zacatek, ucet.konec, J('/'));
    ucet = Oriznuty(ucet);
    const J *pomlcka = std::find(ucet.zacatek, ucet.konec, J('-'));
    if (pomlcka != ucet.konec) {
        const auto predcisli = cteni_uctu::Cislo(TextovyPohled<J>{ucet.zacatek, pomlcka}, 6);
        const auto zaklad = cteni_uctu::Cislo(TextovyPohled<J>{pomlcka + 1, ucet.konec}, 10);
        if (!predcisli || !zaklad)
            return std::nullopt;
        return CastiUctu{quint32(*predcisli), *zaklad};
    }
    const auto cislo = cteni_uctu::Cislo(ucet, 16);
    if (!cislo)
        return std::nullopt;
    return CastiUctu{quint32(*cislo / 10'000'000'000ULL), *cislo % 10'000'000'000ULL};
}

inline std::optional<CastiUctu> PrectiUcet(QStringView pole)
{
    return PrectiUcet(Pohled(pole));
}

// A bank code of 1 to 4 digits (the composer pads it with zeros on the left),
// as the number 0..9999.
template <typename J>
std::optional<int> PrectiKodBanky(TextovyPohled<J> pole)
{
    const auto kod = cteni_uctu::Cislo(Oriznuty(pole), 4);
    if (!kod)
        return std::nullopt;
    return int(*kod);
}

inline std::optional<int> PrectiKodBanky(QStringView pole)
{
    return PrectiKodBanky(Pohled(pole));
}

// A variable symbol of up to 10 digits as its value: "0012" and "12" are
// written alike, and so are "", "0" and "000". No value for any other form.
template <typename J>
std::optional<quint64> PrectiSymbol(TextovyPohled<J> pole)
{
    const TextovyPohled<J> symbol = Oriznuty(pole);
    if (symbol.Prazdny())
        return 0;
    return cteni_uctu::Cislo(symbol, 10);
}
