#include "accounts/CteniUctu.h"

#include <array>

KontrolaCislic ZkontrolujCislice(const CastiUctu &ucet)
{
    // Weights of the digits from the right: 2^i modulo 11, as in the normal
    // form's 10,5,8,4,2,1 and 6,3,7,9,10,5,8,4,2,1 read backwards.
    static constexpr std::array<int, 10> vahy{1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    const auto soucet = [](quint64 cislo) {
        int s = 0;
        for (std::size_t i = 0; cislo != 0; ++i, cislo /= 10)
            s += int(cislo % 10) * vahy[i];
        return s;
    };
    if (ucet.zaklad == 0)
        return KontrolaCislic::NulovyZaklad;
    if (soucet(ucet.predcisli) % 11 != 0)
        return KontrolaCislic::ChybnePredcisli;
    if (soucet(ucet.zaklad) % 11 != 0)
        return KontrolaCislic::ChybnyZaklad;
    return KontrolaCislic::Plati;
}
