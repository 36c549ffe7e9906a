#include "abo/Kodovani1250.h"

#include "abo/NormalizaceNFC.h"
#include "common/RidiciZnaky.h"
#include "common/VelmoraChyba.h"

#include <QStringEncoder>

#include <array>
#include <memory>

namespace {

using Tabulka = std::array<unsigned char, 0x10000>;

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

// The letter the character is built on, as far as the code page holds it
// (ã gives a, ḉ gives ç, a mathematical bold A gives A); else a space.
unsigned char Nahrada(char32_t znak, const Tabulka &primarni)
{
    for (int hloubka = 0; hloubka < 4; ++hloubka) {
        znak = PrvniZnak(QChar::decomposition(znak));
        if (znak == 0 || znak > 0xFFFF)
            break;
        if (QChar::isLetter(znak) && primarni[znak] != 0)
            return primarni[znak];
    }
    return ' ';
}

std::unique_ptr<Tabulka> SestavTabulku()
{
    QStringEncoder koder("windows-1250", QStringConverter::Flag::Stateless);
    if (!koder.isValid())
        throw VelmoraChyba(QStringLiteral("Převod do kódové stránky 1250 (windows-1250) není v této instalaci k dispozici."));

    // First what the code page holds directly, 0 for the rest.
    auto primarni = std::make_unique<Tabulka>();
    char bajty[8];
    for (char32_t u = 0; u < 0x10000; ++u) {
        const QChar znak{char16_t(u)};
        if (znak.isSurrogate() || JeRidiciZnak(u))
            continue;
        char *konec = koder.appendToBuffer(bajty, QStringView(&znak, 1));
        const QByteArrayView vysledek(bajty, konec - bajty);
        if (PrijatelnyBajt(u, vysledek))
            (*primarni)[u] = static_cast<unsigned char>(bajty[0]);
    }

    // A character that is left uncomposed after NFC (a combining mark without
    // a letter to join) has no letter of its own: a space.
    auto tabulka = std::make_unique<Tabulka>(*primarni);
    for (char32_t u = 0; u < 0x10000; ++u)
        if ((*tabulka)[u] == 0)
            (*tabulka)[u] = JeRidiciZnak(u) || QChar::isSurrogate(u) || !JeStalyVNFC(u) ? ' ' : Nahrada(u, *primarni);
    return tabulka;
}

const Tabulka &Tabulka1250()
{
    static const std::unique_ptr<Tabulka> tabulka = SestavTabulku();
    return *tabulka;
}

unsigned char MimoBmp(char32_t znak)
{
    return JeRidiciZnak(znak) || !JeStalyVNFC(znak) ? ' ' : Nahrada(znak, Tabulka1250());
}

// Writes the line's bytes from `cil` on; returns the end. One byte per
// character, a surrogate pair being one character. The line must be composed.
char *Koduj(char *cil, QStringView radek)
{
    const Tabulka &tabulka = Tabulka1250();
    const char16_t *u = radek.utf16();
    const char16_t *const konec = u + radek.size();
    while (u != konec) {
        const char16_t znak = *u++;
        if (!QChar::isSurrogate(znak)) {
            *cil++ = char(tabulka[znak]);
        } else if (QChar::isHighSurrogate(znak) && u != konec && QChar::isLowSurrogate(*u)) {
            *cil++ = char(MimoBmp(QChar::surrogateToUcs4(znak, *u)));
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

unsigned char Bajt1250(char32_t znak)
{
    return znak <= 0xFFFF ? Tabulka1250()[znak] : MimoBmp(znak);
}

const unsigned char *Tabulka1250Bmp()
{
    return Tabulka1250().data();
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
