#include "abo/NormalizaceNFC.h"

#include "common/TextUtf8.h"

#include <QChar>
#include <QList>

#include <memory>
#include <vector>

namespace {

constexpr char32_t PocetZnaku = 0x110000;

// One bit per code point, set for the unstable ones.
class Nestale
{
public:
    Nestale() : m_bity((PocetZnaku + 63) / 64, 0)
    {
        // Planes 0 to 2 and the special-purpose plane 14 hold every combining
        // mark and every canonical decomposition; the others hold none.
        for (char32_t u = 0; u < PocetZnaku; ++u) {
            if (u == 0x30000)
                u = 0xE0000;
            if (u == 0xE1000)
                break;
            if (QChar::combiningClass(u) != 0)
                Oznac(u);
            if (QChar::decompositionTag(u) != QChar::Canonical)
                continue;
            const QString rozklad = QChar::decomposition(u);
            const QString sam = QString::fromUcs4(&u, 1);
            if (sam.normalized(QString::NormalizationForm_C) != sam) {
                Oznac(u); // never in a composed text (a singleton, an excluded pair)
                continue;
            }
            // A primary composite: its second part combines with what precedes
            // it, even where its combining class is 0 (some vowel signs).
            const QList<uint> casti = rozklad.toUcs4();
            if (casti.size() == 2)
                Oznac(casti[1]);
        }
        // Hangul vowels and final consonants compose with the syllable before.
        for (char32_t u = 0x1161; u <= 0x1175; ++u)
            Oznac(u);
        for (char32_t u = 0x11A8; u <= 0x11C2; ++u)
            Oznac(u);
    }

    bool Nestaly(char32_t u) const { return u < PocetZnaku && (m_bity[u / 64] >> (u % 64) & 1); }

private:
    void Oznac(char32_t u) { m_bity[u / 64] |= quint64(1) << (u % 64); }

    std::vector<quint64> m_bity;
};

const Nestale &TabulkaNestalych()
{
    static const Nestale tabulka;
    return tabulka;
}

} // namespace

bool JeStalyVNFC(char32_t znak)
{
    // Everything below the combining diacritics is stable.
    return znak < 0x300 || !TabulkaNestalych().Nestaly(znak);
}

bool JeStalyVNFC(QStringView text)
{
    const char16_t *p = text.utf16();
    const char16_t *const konec = p + text.size();
    for (; p != konec; ++p) {
        const char16_t u = *p;
        if (u < 0x300)
            continue;
        if (QChar::isHighSurrogate(u) && p + 1 != konec && QChar::isLowSurrogate(p[1])) {
            if (!JeStalyVNFC(QChar::surrogateToUcs4(u, p[1])))
                return false;
            ++p;
        } else if (!JeStalyVNFC(char32_t(u))) {
            return false;
        }
    }
    return true;
}

bool JeStalyUtf8VNFC(QByteArrayView utf8)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *const konec = p + utf8.size();
    const auto pokracovani = [&](int n) {
        if (konec - p <= n)
            return false;
        for (int i = 1; i <= n; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        return true;
    };
    // Most fields are nothing but ASCII.
    for (p = ZaAscii(p, konec); p != konec; p = ZaAscii(p, konec)) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
        } else if (b >= 0xC2 && b < 0xCC) { // U+0080 to U+02FF: stable
            if (!pokracovani(1))
                return false;
            p += 2;
        } else if (b >= 0xCC && b < 0xE0) {
            if (!pokracovani(1) || !JeStalyVNFC(char32_t(b & 0x1F) << 6 | (p[1] & 0x3F)))
                return false;
            p += 2;
        } else if (b >= 0xE0 && b < 0xF0) {
            if (!pokracovani(2))
                return false;
            const char32_t u = char32_t(b & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            // Overlong forms and surrogates are not valid UTF-8.
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF) || !JeStalyVNFC(u))
                return false;
            p += 3;
        } else if (b >= 0xF0 && b < 0xF5) {
            if (!pokracovani(3))
                return false;
            const char32_t u = char32_t(b & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12
                | char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
            if (u < 0x10000 || u > 0x10FFFF || !JeStalyVNFC(u))
                return false;
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

QString SlozNFC(const QString &text)
{
    if (JeStalyVNFC(text))
        return text;
    return text.normalized(QString::NormalizationForm_C);
}
