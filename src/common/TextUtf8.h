#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstring>

// UTF-8 bytes and text, both ways, as a cell keeps them: a U+FEFF at the
// start is a character like any other (QString::fromUtf8 would take it for
// a byte-order mark and drop it); invalid sequences read as U+FFFD.
QString TextZUtf8(QByteArrayView utf8);

// Valid UTF-8 as it is; anything else through its text (U+FFFD for each
// invalid sequence) into `opravene`. Gives a view of valid UTF-8 either way.
QByteArrayView PlatneUtf8(QByteArrayView utf8, QByteArray &opravene);

// Where the first eight-byte run from `p` that holds a byte above ASCII
// begins (or the last few bytes): the usual field is ASCII, looked at eight
// bytes at a time.
template <typename Z>
const Z *ZaAscii(const Z *p, const Z *konec)
{
    static_assert(sizeof(Z) == 1);
    for (; konec - p >= 8; p += 8) {
        quint64 osm;
        std::memcpy(&osm, p, 8);
        if (osm & 0x8080808080808080u)
            break;
    }
    return p;
}

// A code point in UTF-8 at `cil` (one to four bytes); gives how many.
inline int ZnakDoUtf8(char32_t znak, char *cil)
{
    if (znak < 0x80) {
        cil[0] = char(znak);
        return 1;
    }
    if (znak < 0x800) {
        cil[0] = char(0xC0 | (znak >> 6));
        cil[1] = char(0x80 | (znak & 0x3F));
        return 2;
    }
    if (znak < 0x10000) {
        cil[0] = char(0xE0 | (znak >> 12));
        cil[1] = char(0x80 | ((znak >> 6) & 0x3F));
        cil[2] = char(0x80 | (znak & 0x3F));
        return 3;
    }
    cil[0] = char(0xF0 | (znak >> 18));
    cil[1] = char(0x80 | ((znak >> 12) & 0x3F));
    cil[2] = char(0x80 | ((znak >> 6) & 0x3F));
    cil[3] = char(0x80 | (znak & 0x3F));
    return 4;
}
