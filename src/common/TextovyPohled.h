#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>

// A text as a run of code units, UTF-16 (char16_t) or valid UTF-8 (char), so
// that the fixed-width helpers work on the table's UTF-8 bytes as they work on
// a QString, without converting one into the other. Widths count code points.

template <typename Jednotka>
struct TextovyPohled
{
    const Jednotka *zacatek = nullptr;
    const Jednotka *konec = nullptr;

    qsizetype Jednotek() const { return konec - zacatek; }
    bool Prazdny() const { return zacatek == konec; }
};

using PohledUtf16 = TextovyPohled<char16_t>;
using PohledUtf8 = TextovyPohled<char>;

inline PohledUtf16 Pohled(QStringView text)
{
    return {text.utf16(), text.utf16() + text.size()};
}

inline PohledUtf8 Pohled(QByteArrayView utf8)
{
    return {utf8.data(), utf8.data() + utf8.size()};
}

// The unit as a number: code points below 0x80 are one unit in both forms.
inline unsigned Jednotka(char16_t u) { return u; }
inline unsigned Jednotka(char u) { return static_cast<unsigned char>(u); }

// The next code point; moves `p` past it. A lone surrogate is its own code
// point; UTF-8 must be valid.
inline char32_t DalsiZnak(const char16_t *&p, const char16_t *konec)
{
    const char16_t u = *p++;
    if (QChar::isHighSurrogate(u) && p != konec && QChar::isLowSurrogate(*p))
        return QChar::surrogateToUcs4(u, *p++);
    return u;
}

inline char32_t DalsiZnak(const char *&p, const char * /*konec*/)
{
    const auto b = static_cast<unsigned char>(*p++);
    if (b < 0x80)
        return b;
    const auto dalsi = [&p] { return char32_t(static_cast<unsigned char>(*p++) & 0x3F); };
    if (b < 0xE0)
        return (char32_t(b & 0x1F) << 6) | dalsi();
    if (b < 0xF0) {
        const char32_t z = char32_t(b & 0x0F) << 12;
        const char32_t a = dalsi() << 6;
        return z | a | dalsi();
    }
    const char32_t z = char32_t(b & 0x07) << 18;
    const char32_t a = dalsi() << 12;
    const char32_t c = dalsi() << 6;
    return z | a | c | dalsi();
}

// Where the code point that starts at `p` ends.
inline const char16_t *ZaZnakem(const char16_t *p, const char16_t *konec)
{
    return QChar::isHighSurrogate(*p) && p + 1 != konec && QChar::isLowSurrogate(p[1]) ? p + 2 : p + 1;
}

inline const char *ZaZnakem(const char *p, const char *konec)
{
    const auto b = static_cast<unsigned char>(*p);
    const int delka = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    return std::min(p + delka, konec);
}

// Without code points below 33 (spaces and control characters) at either end.
template <typename J>
TextovyPohled<J> Oriznuty(TextovyPohled<J> text)
{
    while (text.zacatek != text.konec && Jednotka(*text.zacatek) < 33)
        ++text.zacatek;
    while (text.konec != text.zacatek && Jednotka(text.konec[-1]) < 33)
        --text.konec;
    return text;
}

// The first `pocet` code points; `delka` gets how many there are of them
// (fewer when the text is shorter).
template <typename J>
TextovyPohled<J> Prvnich(TextovyPohled<J> text, qsizetype pocet, qsizetype &delka)
{
    const J *p = text.zacatek;
    delka = 0;
    while (p != text.konec && delka < pocet) {
        p = ZaZnakem(p, text.konec);
        ++delka;
    }
    return {text.zacatek, p};
}

// Every code point of the text, in order, to `vystup.Znak`.
template <typename Vystup, typename J>
void PripojZnaky(Vystup &vystup, TextovyPohled<J> text)
{
    for (const J *p = text.zacatek; p != text.konec;)
        vystup.Znak(DalsiZnak(p, text.konec));
}

// Padded on the left with "0", or on the right with spaces, to `sirka` code
// points; a longer text keeps its first `sirka`.
template <typename Vystup, typename J>
void PripojNulyVlevo(Vystup &vystup, TextovyPohled<J> text, qsizetype sirka)
{
    qsizetype delka = 0;
    const TextovyPohled<J> prvni = Prvnich(text, sirka, delka);
    vystup.Opakuj('0', sirka - delka);
    PripojZnaky(vystup, prvni);
}

template <typename Vystup, typename J>
void PripojMezeryVpravo(Vystup &vystup, TextovyPohled<J> text, qsizetype sirka)
{
    qsizetype delka = 0;
    PripojZnaky(vystup, Prvnich(text, sirka, delka));
    vystup.Opakuj(' ', sirka - delka);
}

// The plain output into a QString: every code point as it is.
struct VystupQString
{
    QString &cil;

    void Znak(char32_t znak)
    {
        if (znak > 0xFFFF) {
            cil += QChar(QChar::highSurrogate(znak));
            cil += QChar(QChar::lowSurrogate(znak));
        } else {
            cil += QChar(char16_t(znak));
        }
    }
    void Opakuj(char znak, qsizetype pocet)
    {
        if (pocet > 0)
            cil.resize(cil.size() + pocet, QLatin1Char(znak));
    }
};
