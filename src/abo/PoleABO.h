#pragma once
#include "accounts/CteniUctu.h"
#include "common/OsmCislic.h"

#include <QByteArrayView>

#include <optional>

// Whether a payee's field reaches the ABO file exactly as written: the
// composer trims a field of bytes below 33 at both ends, then pads it with
// zeros or cuts it to its width, and anything but ASCII digits would land in
// a numeric column. Each function looks at every byte of the field once.

// Inline: the export's checks call these for every field of every row.

// The field without bytes below 33 at either end.
inline QByteArrayView OriznutePole(QByteArrayView pole)
{
    while (!pole.isEmpty() && uchar(pole.front()) < 33)
        pole = pole.sliced(1);
    while (!pole.isEmpty() && uchar(pole.back()) < 33)
        pole.chop(1);
    return pole;
}

namespace PoleABODetail {
// The trimmed field's `nejmene` to `nejvic` digits as their number.
inline std::optional<quint64> CisloZCislic(QByteArrayView text, qsizetype nejmene, qsizetype nejvic)
{
    text = OriznutePole(text);
    if (text.size() < nejmene || text.size() > nejvic)
        return std::nullopt;
    quint64 hodnota = 0;
    const char *p = text.data();
    const char *const konec = p + text.size();
    if (konec - p >= 8) {
        std::uint64_t osm = 0;
        if (!OsmCislic(p, osm))
            return std::nullopt;
        hodnota = osm;
        p += 8;
    }
    for (; p != konec; ++p) {
        if (*p < '0' || *p > '9')
            return std::nullopt;
        hodnota = hodnota * 10 + quint64(*p - '0');
    }
    return hodnota;
}
} // namespace PoleABODetail

// A bank code of 1 to 4 digits, or a symbol: empty or 1 to `nejvic` digits
// (variable, constant or specific). Each gives the field's number (empty: 0),
// read in the same pass, or nothing when the field fails.
inline std::optional<quint64> CisloSmerovehoKodu(QByteArrayView kod)
{
    return PoleABODetail::CisloZCislic(kod, 1, 4);
}
inline std::optional<quint64> CisloSymbolu(QByteArrayView symbol, int nejvic)
{
    return PoleABODetail::CisloZCislic(symbol, 0, nejvic);
}
inline bool JeSmerovyKod(QByteArrayView kod)
{
    return CisloSmerovehoKodu(kod).has_value();
}
inline bool JeSymbol(QByteArrayView symbol, int nejvic)
{
    return CisloSymbolu(symbol, nejvic).has_value();
}

enum class TvarUctu {
    Dobry,
    Chybny, // letters, inner blanks or separators, a part too long, no number
    JinyKod // a "/code" other than the bank code beside it
};

// An account as the composer reads it: a prefix of 1 to 6 digits and "-" (or
// none) and a base of 1 to 10 digits, or 11 to 16 digits without "-";
// optionally "/" and the bank code `kodBanky` (equal when both are padded to
// four digits), which the composer drops. A `kodBanky` that is no bank code
// is not compared (its own check tells). A good account's prefix and base go
// to `casti` when given.
TvarUctu ZkontrolujUcet(QByteArrayView ucet, QByteArrayView kodBanky, CastiUctu *casti = nullptr);

