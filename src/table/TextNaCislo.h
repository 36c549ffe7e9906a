#pragma once
#include "common/FormatCisel.h"

#include <QByteArrayView>
#include <QStringView>
#include <optional>

// The value of an amount text. A text in one of the forms of TvarCastky.h is
// read by its form (a lone "1.500" as 1,5, as an order file reads it). Any
// other text gets the tolerant reading: it keeps only "-", digits and the
// text's decimal mark, and gives 0 for anything that still is no number.
//
// The decimal mark is the process's decimal separator, except in a text that
// holds none of it but exactly one "." or ",": that one mark is then the
// decimal mark, so a typed 1500.50 means the same on a comma system as the
// same text in an imported file. Every other point or comma is dropped
// (1.234,50 is 1234,50; 1.234.567 is 1234567 where the separator is a comma).
double TextNaCislo(QStringView text);
double TextNaCislo(QByteArrayView utf8);

// The same reading, exact, in whole hellers rounded half away from zero.
// Gives no value when the amount has 10^13 crowns or more, which the 15-digit
// fields of the ABO file cannot hold.
inline std::optional<qint64> TextNaHalere(QStringView text);

// The same as TextNaHalere(QString::fromUtf8(utf8)) straight from the bytes
// of a table row, without building a text.
inline std::optional<qint64> TextNaHalere(QByteArrayView utf8);

// What a table cell adds to the total, and what the composer writes: its
// hellers when the text has one of the forms and is no ambiguous 1.500; 0 for
// any other text, which the export refuses. No value for 10^13 crowns or
// more. Where the export checks pass, the same as TextNaHalere.
inline std::optional<qint64> HalereDoSouctu(QStringView text);
inline std::optional<qint64> HalereDoSouctu(QByteArrayView utf8);

// The largest amount TextNaHalere gives: 9 999 999 999 999,99 Kč, the most
// the 15 digits of an ABO amount field hold.
inline constexpr qint64 NejvyssiHalere = 999'999'999'999'999;

// The table's usual spelling, up to 13 digits, then the decimal separator
// ("," or ".") and one or two decimals ("1500,00"), read at once; no value for
// any other text. Such a text has an amount's form and is unambiguous, and the
// readings above give it these hellers: they take this road first, so a
// million rows are not each read the general way. Inline, as the export
// check and the composer ask it for every row.
inline std::optional<qint64> HalereObvyklehoTvaru(QStringView text);
inline std::optional<qint64> HalereObvyklehoTvaru(QByteArrayView utf8);

namespace CteniCastky {

// The general readings, for the texts the quick one leaves.
std::optional<qint64> TextNaHalere(QStringView text);
std::optional<qint64> TextNaHalere(QByteArrayView utf8);
std::optional<qint64> HalereDoSouctu(QStringView text);
std::optional<qint64> HalereDoSouctu(QByteArrayView utf8);

template <typename J>
std::optional<qint64> HalereObvyklehoTvaru(const J *p, const J *const konec)
{
    // Only the marks the forms know: with any other separator a text that
    // has one is no form, and is left to the general reading.
    const char16_t oddelovac = FormatCisel::Desetinny().unicode();
    const bool znackaTvaru = oddelovac == u',' || oddelovac == u'.';
    const auto cislice = [](J c) { return c >= J('0') && c <= J('9'); };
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
    if (p != konec && znackaTvaru && *p == J(oddelovac)) {
        for (++p; p != konec && cislice(*p) && desetin < 2; ++p, ++desetin)
            halere = halere * 10 + (*p - J('0'));
        // "1500," is no amount's form.
        if (desetin == 0)
            return std::nullopt;
    }
    if (p != konec)
        return std::nullopt;
    for (; desetin < 2; ++desetin)
        halere *= 10;
    return halere;
}

} // namespace CteniCastky

inline std::optional<qint64> HalereObvyklehoTvaru(QStringView text)
{
    const auto *p = reinterpret_cast<const char16_t *>(text.utf16());
    return CteniCastky::HalereObvyklehoTvaru(p, p + text.size());
}

inline std::optional<qint64> HalereObvyklehoTvaru(QByteArrayView utf8)
{
    return CteniCastky::HalereObvyklehoTvaru(utf8.data(), utf8.data() + utf8.size());
}

inline std::optional<qint64> TextNaHalere(QStringView text)
{
    const std::optional<qint64> halere = HalereObvyklehoTvaru(text);
    return halere ? halere : CteniCastky::TextNaHalere(text);
}

inline std::optional<qint64> TextNaHalere(QByteArrayView utf8)
{
    const std::optional<qint64> halere = HalereObvyklehoTvaru(utf8);
    return halere ? halere : CteniCastky::TextNaHalere(utf8);
}

inline std::optional<qint64> HalereDoSouctu(QStringView text)
{
    const std::optional<qint64> halere = HalereObvyklehoTvaru(text);
    return halere ? halere : CteniCastky::HalereDoSouctu(text);
}

inline std::optional<qint64> HalereDoSouctu(QByteArrayView utf8)
{
    const std::optional<qint64> halere = HalereObvyklehoTvaru(utf8);
    return halere ? halere : CteniCastky::HalereDoSouctu(utf8);
}
