#pragma once
#include "common/FormatCisel.h"
#include "common/TextovyPohled.h"
#include "table/TabulkaPlateb.h"

#include <QByteArrayView>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

// Reading the table's rows in their own form (UTF-8, fields separated by
// TabulkaPlateb::OddelovacPoli) for the loops over a whole batch: the export
// checks and the composer.

// The seven fields of a row, found in one pass over its bytes.
inline std::array<QByteArrayView, TPolozka::PocetPoli> PoleRadkuUtf8(QByteArrayView radek)
{
    // One pass over the row's bytes, eight at a time: the fields are short,
    // a call per separator would cost more. The last field takes the rest.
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

// The table's usual spelling, up to 13 digits, the decimal separator and up
// to two decimals ("1500,00"), read at once: a million rows take a good part
// of a second through the general reading, which gives the same hellers.
// Every text it reads has an amount's form (TvarCastky.h) and is unambiguous.
template <typename J>
std::optional<qint64> HalereObvyklehoTvaru(TextovyPohled<J> text)
{
    const unsigned oddelovac = FormatCisel::Desetinny().unicode();
    const auto cislice = [](J c) { return c >= J('0') && c <= J('9'); };
    const J *p = text.zacatek;
    const J *const konec = text.konec;
    qint64 halere = 0;
    int celych = 0;
    for (; p != konec && cislice(*p); ++p, ++celych) {
        if (celych == 13)
            return std::nullopt;
        halere = halere * 10 + (*p - J('0'));
    }
    if (celych == 0)
        return std::nullopt;
    int desetin = 0;
    // In UTF-8, a separator outside ASCII is left to the general reading.
    if (p != konec && Jednotka(*p) == oddelovac && (sizeof(J) == 2 || oddelovac < 0x80)) {
        for (++p; p != konec && cislice(*p) && desetin < 2; ++p, ++desetin)
            halere = halere * 10 + (*p - J('0'));
        // "1500," is no amount's form: the general reading refuses it.
        if (desetin == 0)
            return std::nullopt;
    }
    if (p != konec)
        return std::nullopt;
    for (; desetin < 2; ++desetin)
        halere *= 10;
    return halere;
}
