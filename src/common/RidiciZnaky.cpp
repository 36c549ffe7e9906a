#include "common/RidiciZnaky.h"

namespace {

// Printable ASCII, nearly every character, needs no further look.
inline bool JeTisknutelneAscii(char16_t u)
{
    return u - 0x20u < 0x5Fu;
}

} // namespace

void NahradRidiciZnaky(QString &text)
{
    // Look first: most texts hold none, and writing would detach a shared copy.
    const qsizetype n = text.size();
    const QChar *d = text.constData();
    qsizetype i = 0;
    bool nadPlanem = false;
    bool nalezen = false;
    for (; i < n; ++i) {
        const char16_t u = d[i].unicode();
        if (JeTisknutelneAscii(u))
            continue;
        if (QChar::isHighSurrogate(u) && i + 1 < n && d[i + 1].isLowSurrogate()) {
            if (JeRidiciZnak(QChar::surrogateToUcs4(u, d[i + 1].unicode()))) {
                nalezen = nadPlanem = true;
                break;
            }
            ++i;
        } else if (JeRidiciZnak(u)) {
            nalezen = true;
            // Keep looking for a pair, which changes the length.
        }
    }
    if (!nalezen)
        return;
    if (!nadPlanem) {
        for (QChar &c : text)
            if (JeRidiciZnak(c.unicode()))
                c = u' ';
        return;
    }
    QString vysledek;
    vysledek.reserve(n);
    for (i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (c.isHighSurrogate() && i + 1 < n && d[i + 1].isLowSurrogate()) {
            if (JeRidiciZnak(QChar::surrogateToUcs4(c, d[i + 1])))
                vysledek += u' ';
            else
                vysledek.append(d + i, 2);
            ++i;
        } else {
            vysledek += JeRidiciZnak(c.unicode()) ? QChar(u' ') : c;
        }
    }
    text = std::move(vysledek);
}
