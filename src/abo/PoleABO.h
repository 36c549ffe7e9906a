#pragma once
#include "accounts/CteniUctu.h"

#include <QByteArrayView>

#include <optional>

// Whether a payee's field reaches the ABO file exactly as written: the
// composer trims a field of bytes below 33 at both ends, then pads it with
// zeros or cuts it to its width, and anything but ASCII digits would land in
// a numeric column. Each function looks at every byte of the field once.

// The field without bytes below 33 at either end.
QByteArrayView OriznutePole(QByteArrayView pole);

// 1 to 4 digits.
bool JeSmerovyKod(QByteArrayView kod);
// Empty, or 1 to `nejvic` digits (a variable, constant or specific symbol).
bool JeSymbol(QByteArrayView symbol, int nejvic);
// The same checks giving the field's number as well (empty: 0), read in the
// same pass; nothing when the field fails.
std::optional<quint64> CisloSmerovehoKodu(QByteArrayView kod);
std::optional<quint64> CisloSymbolu(QByteArrayView symbol, int nejvic);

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

