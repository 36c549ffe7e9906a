#include "abo/Kodovani1250.h"

#include "abo/NormalizaceNFC.h"
#include "common/RidiciZnaky.h"
#include "common/VelmoraChyba.h"

#include <QStringEncoder>

#include <array>

namespace {

// ICU writes 0x1A for a character the code page lacks and leaves out some
// (the default-ignorable ones) entirely; both count as missing here, as does
// a "?" or a control byte given for anything else.
bool PrijatelnyBajt(char32_t znak, QByteArrayView bajty)
{
    if (bajty.size() != 1)
        return false;
    const auto b = static_cast<unsigned char>(bajty[0]);
    return b >= 0x20 && b != 0x7F && (b != '?' || znak == U'?');
}

char32_t PrvniZnak(const QString &text)
{
    if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    return text.isEmpty() ? 0 : text[0].unicode();
}

// What the code page holds directly, looked up as characters come: a batch
// uses a few hundred of the BMP's 65,536, and asking the converter for all of
// them (and the NFC table for those it lacks) cost every exporting process
// about 6 ms.
class Stranka1250
{
public:
    Stranka1250() : m_koder("windows-1250", QStringConverter::Flag::Stateless)
    {
        if (!m_koder.isValid())
            throw VelmoraChyba(
                QStringLiteral("Převod do kódové stránky 1250 (windows-1250) není v této instalaci k dispozici."));
        m_primarni.fill(Neznamy);
    }

    // The byte of a BMP character the code page holds, 0 for any other.
    unsigned char Primarni(char32_t u)
    {
        unsigned char &b = m_primarni[u];
        if (b == Neznamy)
            b = Zakoduj(u);
        return b;
    }

private:
    // Never a byte of the code page's own (those are 0x20 and above).
    static constexpr unsigned char Neznamy = 1;

    unsigned char Zakoduj(char32_t u)
    {
        const QChar znak{char16_t(u)};
        if (znak.isSurrogate() || JeRidiciZnak(u))
            return 0;
        char bajty[8];
        char *konec = m_koder.appendToBuffer(bajty, QStringView(&znak, 1));
        return PrijatelnyBajt(u, QByteArrayView(bajty, konec - bajty)) ? static_cast<unsigned char>(bajty[0]) : 0;
    }

    std::array<unsigned char, 0x10000> m_primarni;
    QStringEncoder m_koder;
};

Stranka1250 &Stranka()
{
    static Stranka1250 stranka;
    return stranka;
}

// The letter the character is built on, as far as the code page holds it
// (ã gives a, ḉ gives ç, a mathematical bold A gives A); else a space.
unsigned char Nahrada(char32_t znak)
{
    for (int hloubka = 0; hloubka < 4; ++hloubka) {
        znak = PrvniZnak(QChar::decomposition(znak));
        if (znak == 0 || znak > 0xFFFF)
            break;
        if (QChar::isLetter(znak))
            if (const unsigned char b = Stranka().Primarni(znak); b != 0)
                return b;
    }
    return ' ';
}

// A character that is left uncomposed after NFC (a combining mark without a
// letter to join) has no letter of its own: a space.
unsigned char BezPrimarniho(char32_t znak)
{
    return JeRidiciZnak(znak) || QChar::isSurrogate(znak) || !JeStalyVNFC(znak) ? ' ' : Nahrada(znak);
}

// Writes the line's bytes from `cil` on; returns the end. One byte per
// character, a surrogate pair being one character. The line must be composed.
char *Koduj(char *cil, QStringView radek)
{
    const char16_t *u = radek.utf16();
    const char16_t *const konec = u + radek.size();
    while (u != konec) {
        const char16_t znak = *u++;
        if (!QChar::isSurrogate(znak)) {
            *cil++ = char(Bajt1250Bmp(znak));
        } else if (QChar::isHighSurrogate(znak) && u != konec && QChar::isLowSurrogate(*u)) {
            *cil++ = char(Bajt1250(QChar::surrogateToUcs4(znak, *u)));
            ++u;
        } else {
            *cil++ = ' ';
        }
    }
    return cil;
}

// The line composed: itself when it is, else a composed copy kept in `slozeny`.
QStringView Slozeny(QStringView radek, QString &slozeny)
{
    if (JeStalyVNFC(radek))
        return radek;
    slozeny = radek.toString().normalized(QString::NormalizationForm_C);
    return slozeny;
}

} // namespace

namespace kodovani1250_detail {

unsigned char Bmp[0x10000];

unsigned char Dopocitej(char16_t u)
{
    unsigned char b = Stranka().Primarni(u);
    if (b == 0)
        b = BezPrimarniho(u);
    Bmp[u] = b;
    return b;
}

} // namespace kodovani1250_detail

unsigned char Bajt1250(char32_t znak)
{
    return znak <= 0xFFFF ? Bajt1250Bmp(char16_t(znak)) : BezPrimarniho(znak);
}

void PridejRadek1250(QByteArray &cil, QStringView puvodni)
{
    QString slozeny;
    const QStringView radek = Slozeny(puvodni, slozeny);
    const qsizetype zacatek = cil.size();
    cil.resize(zacatek + radek.size() + 2);
    char *konec = Koduj(cil.data() + zacatek, radek);
    *konec++ = '\r';
    *konec++ = '\n';
    cil.truncate(konec - cil.data());
}

QByteArray SouborABO(const QStringList &radky)
{
    qsizetype delka = 0;
    for (const QString &radek : radky)
        delka += radek.size() + 2;
    QByteArray soubor;
    soubor.reserve(delka);
    for (const QString &radek : radky)
        PridejRadek1250(soubor, radek);
    return soubor;
}
