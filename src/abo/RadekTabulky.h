#pragma once
#include "table/TabulkaPlateb.h"

#include <QByteArrayView>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Reading the table's rows in their own form (UTF-8, fields separated by
// TabulkaPlateb::OddelovacPoli) for the loops over a whole batch: the export
// checks and the composer.

// The seven fields of a row, found in one pass over its bytes. With
// `cistaDo`, also a place before which every byte is printable ASCII or a
// separator (found on the way, so it may stop short of the first other byte).
inline std::array<QByteArrayView, TPolozka::PocetPoli> PoleRadkuUtf8(QByteArrayView radek,
                                                                     const char **cistaDo = nullptr)
{
    // One pass over the row's bytes, sixteen or eight at a time: the fields
    // are short, a call per separator would cost more. The last field takes
    // the rest.
    static_assert(TabulkaPlateb::OddelovacPoli == char(0xFF));
    std::array<QByteArrayView, TPolozka::PocetPoli> pole;
    const char *zacatek = radek.data();
    const char *const konec = zacatek + radek.size();
    std::size_t s = 0;
    const auto oddel = [&](const char *p) {
        pole[s++] = QByteArrayView(zacatek, p - zacatek);
        zacatek = p + 1;
    };
    const char *p = zacatek;
    const char *cista = nullptr;
#if defined(__SSE2__)
    // Sixteen bytes at a time where the processor compares them at once.
    const __m128i hledany = _mm_set1_epi8(TabulkaPlateb::OddelovacPoli);
    for (; konec - p >= 16 && s + 1 < pole.size(); p += 16) {
        const __m128i sestnact = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i jsouOddelovace = _mm_cmpeq_epi8(sestnact, hledany);
        if (cistaDo && !cista) {
            // 32 to 126 as signed bytes; the separator and UTF-8 are negative.
            const __m128i tisknutelne = _mm_and_si128(_mm_cmpgt_epi8(sestnact, _mm_set1_epi8(31)),
                                                      _mm_cmplt_epi8(sestnact, _mm_set1_epi8(127)));
            if (const auto jine = unsigned(_mm_movemask_epi8(_mm_or_si128(tisknutelne, jsouOddelovace))) ^ 0xFFFFu)
                cista = p + std::countr_zero(jine);
        }
        auto oddelovace = unsigned(_mm_movemask_epi8(jsouOddelovace));
        for (; oddelovace && s + 1 < pole.size(); oddelovace &= oddelovace - 1)
            oddel(p + std::countr_zero(oddelovace));
    }
#endif
    if (cistaDo)
        *cistaDo = cista ? cista : p;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr quint64 Nizsi = 0x7F7F7F7F7F7F7F7Fu;
        for (; konec - p >= 8 && s + 1 < pole.size(); p += 8) {
            quint64 osm;
            std::memcpy(&osm, p, 8);
            // The separator 0xFF turns into a zero byte; the top bit of each
            // zero byte is set, and only theirs.
            const quint64 y = ~osm;
            quint64 oddelovace = ~(((y & Nizsi) + Nizsi) | y | Nizsi);
            for (; oddelovace && s + 1 < pole.size(); oddelovace &= oddelovace - 1)
                oddel(p + (std::countr_zero(oddelovace) >> 3));
        }
    }
    for (; p != konec && s + 1 < pole.size(); ++p)
        if (*p == TabulkaPlateb::OddelovacPoli)
            oddel(p);
    pole[s] = QByteArrayView(zacatek, konec - zacatek);
    return pole;
}

// The amount field (the third) of a row alone.
inline QByteArrayView CastkaRadkuUtf8(QByteArrayView radek)
{
    const char *zacatek = radek.data();
    const char *const konec = zacatek + radek.size();
    int oddelovacu = 0;
    for (const char *p = zacatek; p != konec; ++p)
        if (*p == TabulkaPlateb::OddelovacPoli) {
            if (++oddelovacu == 3)
                return QByteArrayView(zacatek, p - zacatek);
            if (oddelovacu == 2)
                zacatek = p + 1;
        }
    return oddelovacu == 2 ? QByteArrayView(zacatek, konec - zacatek) : QByteArrayView();
}
