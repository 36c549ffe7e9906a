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
// The same for the whole BMP at once: entry u is Bajt1250(u).
const unsigned char *Tabulka1250Bmp();

// Appends the bytes of the composed line and CR LF.
void PridejRadek1250(QByteArray &cil, QStringView radek);

// The whole file: every line composed and followed by CR LF, the last one too; no
// byte-order mark.
QByteArray SouborABO(const QStringList &radky);
