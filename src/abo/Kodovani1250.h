#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// Turning ABO lines into file bytes: the line is composed (NFC) first, then
// written in code page 1250, one byte per character, so the columns the
// composer counted are the byte columns of the file. A character the code
// page cannot hold is written as its plain letter when its Unicode
// decomposition starts with a letter the code page holds, else as a space;
// control characters (common/RidiciZnaky.h) are written as spaces. Never "?"
// and never a control byte.

// The byte of one character of a composed text.
unsigned char Bajt1250(char32_t znak);

namespace kodovani1250_detail {
// The BMP's bytes as far as looked up; 0 for a character not met yet.
extern unsigned char Bmp[0x10000];
unsigned char Dopocitej(char16_t znak);
} // namespace kodovani1250_detail

// Bajt1250 of a BMP character, from a table filled as characters come.
inline unsigned char Bajt1250Bmp(char16_t znak)
{
    const unsigned char bajt = kodovani1250_detail::Bmp[znak];
    return bajt != 0 ? bajt : kodovani1250_detail::Dopocitej(znak);
}

// Appends the bytes of the composed line and CR LF.
void PridejRadek1250(QByteArray &cil, QStringView radek);

// The whole file: every line composed and followed by CR LF, the last one too; no
// byte-order mark.
QByteArray SouborABO(const QStringList &radky);
