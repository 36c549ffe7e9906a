#pragma once
#include "common/RidiciZnaky.h"

#include <QString>
#include <array>

// Characters the bank does not take in a message for the payee: brackets,
// quotes, operators, separators and stand-alone accent marks. The apostrophe
// is listed twice (30 distinct characters), all of them in code page 1250.
inline constexpr std::array<char16_t, 31> ZakazaneZnaky{
    u'\u02D8', u'\u02D9', u'\u00B0', u'`', u'\u00A8', u'{', u'|', u'\'', u'\'', u'<', u'\u02DD',
    u'@',      u'>',      u'#',      u';', u'\u00B4', u'!', u'%', u'\u00A7', u':', u'&', u'*',
    u'=',      u'+',      u'"',      u'\u02C7', u'?', u'(', u')', u'[', u']'};

namespace ocisti_detail {
// Every forbidden character lies below U+02DE, and none is a surrogate, so
// comparing UTF-16 units is comparing code points.
inline constexpr char16_t MezZakazanych = 0x02DE;

constexpr std::array<bool, MezZakazanych> TabulkaZakazanych()
{
    std::array<bool, MezZakazanych> tabulka{};
    for (const char16_t znak : ZakazaneZnaky)
        tabulka[znak] = true;
    return tabulka;
}

inline constexpr std::array<bool, MezZakazanych> Zakazane = TabulkaZakazanych();
} // namespace ocisti_detail

// True for a code point that is one of ZakazaneZnaky: the composer writes it
// as a space in the message field; letters, accented ones too, and all else
// stay.
inline constexpr bool JeZakazanyZnak(char32_t znak)
{
    return znak < ocisti_detail::MezZakazanych && ocisti_detail::Zakazane[znak];
}

// Control characters (written as spaces in every record) are decided by
// common/RidiciZnaky.h, shared with the account report.
