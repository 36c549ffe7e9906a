/*
 * Marks, with madvise, the whole 2 MB pages inside a range on Linux; elsewhere it does nothing.
 */
#include "common/VelkeStranky.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void NabidniVelkeStranky(const void *zacatek, std::size_t bajtu)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t Velka = std::uintptr_t(2) << 20;
    // The start is rounded up and the end rounded down to 2 MB, so the bytes from 1 MB to 6 MB
    // mark 2 MB to 6 MB.
    const auto od = (reinterpret_cast<std::uintptr_t>(zacatek) + Velka - 1) & ~(Velka - 1);
    const auto po = (reinterpret_cast<std::uintptr_t>(zacatek) + bajtu) & ~(Velka - 1);
    if (po > od)
        madvise(reinterpret_cast<void *>(od), po - od, MADV_HUGEPAGE);
#else
    (void)zacatek;
    (void)bajtu;
#endif
}
