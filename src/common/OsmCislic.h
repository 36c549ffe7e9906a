#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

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
    x -= Nuly;
    // Pairs, then fours, then all eight, each step one multiply.
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFULL;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFULL;
    x = (x * 10000 + (x >> 32)) & 0xFFFFFFFFULL;
    hodnota = x;
    return true;
}
