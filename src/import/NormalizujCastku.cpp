#include "import/NormalizujCastku.h"

#include "table/TextNaCislo.h"
#include "common/FormatCisel.h"
#include "common/TextoveFunkce.h"

#include <QVarLengthArray>

#include <string>

namespace {

using Znaky = QVarLengthArray<char16_t, 64>;

// Rounds the decimal text -?digits[.digits] to two decimals, half away from
// zero, on the digits themselves: no binary rounding, no limit of length.
void ZaokrouhliNaSetiny(QStringView cislo, char16_t oddelovac, Znaky &vysledek)
{
    const bool zaporne = cislo.startsWith(u'-');
    if (zaporne)
        cislo = cislo.sliced(1);
    const qsizetype tecka = cislo.indexOf(QChar(oddelovac));
    const QStringView cela = tecka < 0 ? cislo : cislo.first(tecka);
    const QStringView zlomek = tecka < 0 ? QStringView() : cislo.sliced(tecka + 1);

    // Room for a carry, the whole part without leading zeros (at least one
    // digit), two decimals.
    qsizetype nuly = 0;
    while (nuly < cela.size() && cela[nuly] == u'0')
        ++nuly;
    Znaky cifry;
    cifry.append(u'0');
    for (const QChar c : cela.sliced(nuly))
        cifry.append(c.unicode());
    if (nuly == cela.size())
        cifry.append(u'0');
    for (qsizetype i = 0; i < 2; ++i)
        cifry.append(i < zlomek.size() ? zlomek[i].unicode() : u'0');
    if (zlomek.size() > 2 && zlomek[2] >= u'5') {
        qsizetype i = cifry.size();
        while (cifry[i - 1] == u'9')
            cifry[--i] = u'0';
        ++cifry[i - 1];
    }
    qsizetype prvni = 0;
    while (prvni < cifry.size() - 3 && cifry[prvni] == u'0')
        ++prvni;
    bool nula = true;
    for (qsizetype i = prvni; i < cifry.size(); ++i)
        nula = nula && cifry[i] == u'0';

    if (zaporne && !nula)
        vysledek.append(u'-');
    vysledek.append(cifry.data() + prvni, cifry.size() - prvni - 2);
    vysledek.append(oddelovac);
    vysledek.append(cifry.data() + cifry.size() - 2, 2);
}

void Nula(char16_t oddelovac, Znaky &vysledek)
{
    const char16_t nula[] = {u'0', oddelovac, u'0', u'0'};
    vysledek.append(nula, 4);
}

// The normal form of a trimmed text into `vysledek`.
void Normalizuj(QStringView text, char16_t oddelovac, Znaky &vysledek)
{
    if (text.isEmpty()) {
        Nula(oddelovac, vysledek);
        return;
    }

    // Either mark reads as the decimal one, so that an amount means the same
    // on every system; a point grouping thousands beside a decimal comma
    // then makes two separators, which reads as no number. Spaces go.
    Znaky castka;
    for (const QChar znak : text) {
        const char16_t c = znak.unicode();
        if (c == u'.' || c == u',')
            castka.append(oddelovac);
        else if (c != u' ')
            castka.append(c);
    }

    // TextNaCislo decides what is a number (and what overflows), so that the
    // normalised text and the table's total agree; the digits are then
    // rounded exactly instead of through a double.
    if (TextNaCislo(QStringView(castka.data(), castka.size())) == 0) {
        Nula(oddelovac, vysledek);
        return;
    }
    Znaky cislo;
    for (const char16_t c : castka)
        if (c == oddelovac || c == u'-' || (c >= u'0' && c <= u'9'))
            cislo.append(c);
    ZaokrouhliNaSetiny(QStringView(cislo.data(), cislo.size()), oddelovac, vysledek);
}

bool MensiNez33(char c)
{
    return uchar(c) < 33;
}

} // namespace

QString NormalizujCastku(const QString &text)
{
    return NormalizujCastku(QStringView(text));
}

QString NormalizujCastku(QStringView text)
{
    Znaky vysledek;
    Normalizuj(OrizniPohled(text), FormatCisel::Desetinny().unicode(), vysledek);
    return QString(reinterpret_cast<const QChar *>(vysledek.data()), vysledek.size());
}

void NormalizujCastku(QByteArrayView utf8, std::string &vysledek)
{
    vysledek.clear();
    while (!utf8.isEmpty() && MensiNez33(utf8.front()))
        utf8 = utf8.sliced(1);
    while (!utf8.isEmpty() && MensiNez33(utf8.back()))
        utf8.chop(1);
    const char16_t oddelovac = FormatCisel::Desetinny().unicode();
    bool ascii = oddelovac < 0x80;
    for (qsizetype i = 0; ascii && i < utf8.size(); ++i)
        ascii = uchar(utf8[i]) < 0x80;
    if (!ascii) {
        // Rare (a currency sign, a no-break space, an unusual separator):
        // the text's own road.
        const QByteArray text = NormalizujCastku(QString::fromUtf8(utf8)).toUtf8();
        vysledek.assign(text.constData(), std::size_t(text.size()));
        return;
    }
    Znaky siroke;
    for (const char c : utf8)
        siroke.append(char16_t(uchar(c)));
    Znaky znaky;
    Normalizuj(QStringView(siroke.data(), siroke.size()), oddelovac, znaky);
    for (const char16_t c : znaky)
        vysledek.push_back(char(c));
}
