#include "import/NormalizujCastku.h"

#include "table/TextNaCislo.h"
#include "common/FormatCisel.h"
#include "common/TextoveFunkce.h"

#include <QVarLengthArray>

namespace {

QString Nula(QChar oddelovac)
{
    return QStringLiteral("0") + oddelovac + QStringLiteral("00");
}

// Rounds the decimal text -?digits[.digits] to two decimals, half away from
// zero, on the digits themselves: no binary rounding, no limit of length.
QString ZaokrouhliNaSetiny(QStringView cislo, QChar oddelovac)
{
    const bool zaporne = cislo.startsWith(u'-');
    if (zaporne)
        cislo = cislo.sliced(1);
    const qsizetype tecka = cislo.indexOf(oddelovac);
    const QStringView cela = tecka < 0 ? cislo : cislo.first(tecka);
    const QStringView zlomek = tecka < 0 ? QStringView() : cislo.sliced(tecka + 1);

    // Room for a carry, the whole part without leading zeros (at least one
    // digit), two decimals.
    qsizetype nuly = 0;
    while (nuly < cela.size() && cela[nuly] == u'0')
        ++nuly;
    QVarLengthArray<char16_t, 48> cifry;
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

    QString vysledek;
    vysledek.reserve(cifry.size() - prvni + 2);
    if (zaporne && !nula)
        vysledek += u'-';
    vysledek += QStringView(cifry.data() + prvni, cifry.size() - prvni - 2);
    vysledek += oddelovac;
    vysledek += QStringView(cifry.data() + cifry.size() - 2, 2);
    return vysledek;
}

} // namespace

QString NormalizujCastku(const QString &text)
{
    return NormalizujCastku(QStringView(text));
}

QString NormalizujCastku(QStringView text)
{
    const QChar oddelovac = FormatCisel::Desetinny();
    text = OrizniPohled(text);
    if (text.isEmpty())
        return Nula(oddelovac);

    // Either mark reads as the decimal one, so that an amount means the same
    // on every system; a point grouping thousands beside a decimal comma
    // then makes two separators, which reads as no number. Spaces go.
    QVarLengthArray<char16_t, 64> castka;
    for (const QChar znak : text) {
        const char16_t c = znak.unicode();
        if (c == u'.' || c == u',')
            castka.append(oddelovac.unicode());
        else if (c != u' ')
            castka.append(c);
    }
    const QStringView pohled(castka.data(), castka.size());

    // TextNaCislo decides what is a number (and what overflows), so that the
    // normalised text and the table's total agree; the digits are then
    // rounded exactly instead of through a double.
    if (TextNaCislo(pohled) == 0)
        return Nula(oddelovac);
    QVarLengthArray<char16_t, 64> cislo;
    for (const char16_t c : castka)
        if (c == oddelovac.unicode() || c == u'-' || (c >= u'0' && c <= u'9'))
            cislo.append(c);
    return ZaokrouhliNaSetiny(QStringView(cislo.data(), cislo.size()), oddelovac);
}
