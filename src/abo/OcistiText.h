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

// True for a UTF-16 unit that is one of ZakazaneZnaky (none is a surrogate,
// so this compares code points).
bool JeZakazanyZnak(char16_t znak);

// Writes every character of ZakazaneZnaky in the range as a space.
void OcistiZnaky(QChar *zacatek, QChar *konec);

// A copy of the text with every character of ZakazaneZnaky replaced by a
// space; letters, accented ones too, and all else stay in place.
QString OcistiText(const QString &text);

// Control characters (written as spaces in every record) are decided by
// common/RidiciZnaky.h, shared with the account report.
