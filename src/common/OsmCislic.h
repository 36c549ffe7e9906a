#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

// Eight digit values (0 to 9), one a byte, the first in the lowest byte, as
// their number: pairs, then fours, then all eight, each step one multiply.
inline std::uint64_t HodnotaOsmiCislic(std::uint64_t x)
{
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFULL;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFULL;
    return (x * 10000 + (x >> 32)) & 0xFFFFFFFFULL;
}

// Eight ASCII digits at `p` (the first the most significant) as their
// number, or false when any of them is no digit. A few multiplies instead
// of eight steps: the long numbers of order fields and ABO lines.
inline bool OsmCislic(const char *p, std::uint64_t &hodnota)
{
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    if constexpr (std::endian::native != std::endian::little)
        x = __builtin_bswap64(x);
    constexpr std::uint64_t Nuly = 0x3030303030303030ULL;
    constexpr std::uint64_t Horni = 0xF0F0F0F0F0F0F0F0ULL;
    // Each byte 0x30..0x39: its top half 3, and adding 6 keeps it so.
    if ((x & Horni) != Nuly || ((x + 0x0606060606060606ULL) & Horni) != Nuly)
        return false;
    hodnota = HodnotaOsmiCislic(x - Nuly);
    return true;
}
