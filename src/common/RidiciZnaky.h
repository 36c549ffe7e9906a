#pragma once
#include <QChar>
#include <QString>

// "Control character" for every text the program writes for the bank or shows
// line by line: C0, DEL, C1, the Unicode line and paragraph separators, and the
// Unicode noncharacters (U+FDD0 to U+FDEF and every U+xFFFE/U+xFFFF; Qt's text
// editors take U+FDD0/U+FDD1 as block breaks). Such a character never belongs
// inside a record or a report line; it is written as a space.
inline constexpr bool JeRidiciZnak(char32_t znak)
{
    return znak < 0x20 || (znak >= 0x7F && znak <= 0x9F) || znak == 0x2028 || znak == 0x2029
        || (znak >= 0xFDD0 && znak <= 0xFDEF) || (znak & 0xFFFE) == 0xFFFE;
}

// Writes every such character of the text as one space; one outside the BMP
// too, so the number of characters stays. Untouched (not detached) when it holds
// none.
void NahradRidiciZnaky(QString &text);
