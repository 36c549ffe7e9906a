#pragma once
#include <QString>
#include <QStringView>

#include "common/TextovyPohled.h"

// Czech domestic account numbers: prefix (up to 6 digits), "-", base number
// (up to 10 digits).

// The 17-character form "pppppp-zzzzzzzzzz" of the text before any "/":
// both parts zero-padded on the left, over-long parts cut to their first
// characters. A text of 11 to 16
// digits without "-" is read as prefix plus a 10-digit base. The result always
// has 17 characters with "-" at position 7. The input is not trimmed.
QString NormalizujCisloUctu(const QString &cislo);
// The same form appended to `cil`, for loops over large batches.
void PripojCisloUctu(QString &cil, QStringView cislo);
// The same form, code point by code point, to any output of TextovyPohled.h
// (the ABO composer writes it straight from the table's UTF-8 bytes).
template <typename Vystup, typename J>
void PripojCisloUctu(Vystup &vystup, TextovyPohled<J> cislo);

// One report line: "Účet " + the input unchanged + the verdict of the
// check-digit test (weights 10,5,8,4,2,1 and 6,3,7,9,10,5,8,4,2,1 modulo 11).
QString KontrolaCislaUctu(const QString &cislo);

template <typename Vystup, typename J>
void PripojCisloUctu(Vystup &vystup, TextovyPohled<J> cislo)
{
    constexpr qsizetype DelkaPredcisli = 6;
    constexpr qsizetype DelkaZakladu = 10;
    const auto sloz = [&vystup](TextovyPohled<J> predcisli, TextovyPohled<J> zaklad) {
        PripojNulyVlevo(vystup, predcisli, DelkaPredcisli);
        vystup.Znak(U'-');
        PripojNulyVlevo(vystup, zaklad, DelkaZakladu);
    };
    // A "/" ends the account: what follows is the bank code, which has its
    // own column (the export checks that the two agree).
    cislo.konec = std::find(cislo.zacatek, cislo.konec, J('/'));
    const J *pomlcka = std::find(cislo.zacatek, cislo.konec, J('-'));
    if (pomlcka != cislo.konec)
        return sloz({cislo.zacatek, pomlcka}, {pomlcka + 1, cislo.konec});

    // Prefix and base written together: the base is always the last ten
    // digits, so cutting the text to its first ten would give another account.
    const qsizetype delka = cislo.Jednotek(); // digits only, so units are characters
    const bool jenCislice = std::all_of(cislo.zacatek, cislo.konec, [](J c) { return c >= J('0') && c <= J('9'); });
    if (delka > DelkaZakladu && delka < DelkaPredcisli + 1 + DelkaZakladu && jenCislice)
        return sloz({cislo.zacatek, cislo.konec - DelkaZakladu}, {cislo.konec - DelkaZakladu, cislo.konec});

    sloz({cislo.zacatek, cislo.zacatek}, cislo);
}
