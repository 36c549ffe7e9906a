#include "accounts/CisloUctu.h"

#include "accounts/PripojText.h"
#include "common/TextoveFunkce.h"

#include <array>

namespace {

constexpr int DelkaPredcisli = 6;
constexpr int DelkaZakladu = 10;
constexpr int DelkaNormalniFormy = DelkaPredcisli + 1 + DelkaZakladu;

} // namespace

void PripojCisloUctu(QString &cil, QStringView cislo)
{
    VystupQString vystup{cil};
    PripojCisloUctu(vystup, Pohled(cislo));
}

QString NormalizujCisloUctu(const QString &cislo)
{
    QString vysledek;
    vysledek.reserve(DelkaNormalniFormy);
    PripojCisloUctu(vysledek, cislo);
    return vysledek;
}

QString KontrolaCislaUctu(const QString &cislo)
{
    static constexpr std::array<int, DelkaPredcisli> vahyPredcisli{10, 5, 8, 4, 2, 1};
    static constexpr std::array<int, DelkaZakladu> vahyZakladu{6, 3, 7, 9, 10, 5, 8, 4, 2, 1};

    const QString zacatek = QStringLiteral("Účet ") + cislo;
    if (PocetZnaku(cislo) != DelkaNormalniFormy)
        return zacatek + QStringLiteral(" neodpovídá počet znaků, musí být 17");
    if (!cislo.contains(u'-'))
        return zacatek + QStringLiteral(" nebyl nalezen znak oddělující oba členy čísla účtu");

    // With every other position a digit, the "-" found above is the one at
    // position 7; a character outside the BMP is a non-digit and makes the
    // text longer than 17 units, which the digit test below also catches.
    if (cislo.size() != DelkaNormalniFormy)
        return zacatek + QStringLiteral(" obsahuje nepovolené znaky");
    for (qsizetype i = 0; i < DelkaNormalniFormy; ++i)
        if (i != DelkaPredcisli && (cislo[i] < u'0' || cislo[i] > u'9'))
            return zacatek + QStringLiteral(" obsahuje nepovolené znaky");

    int soucetPredcisli = 0;
    for (int i = 0; i < DelkaPredcisli; ++i)
        soucetPredcisli += (cislo[i].unicode() - u'0') * vahyPredcisli[std::size_t(i)];
    int soucetZakladu = 0;
    bool zakladNulovy = true;
    for (int i = 0; i < DelkaZakladu; ++i) {
        const int cislice = cislo[DelkaPredcisli + 1 + i].unicode() - u'0';
        soucetZakladu += cislice * vahyZakladu[std::size_t(i)];
        zakladNulovy = zakladNulovy && cislice == 0;
    }

    // A base of zeros passes the sums but is no account at all.
    if (!zakladNulovy && soucetPredcisli % 11 == 0 && soucetZakladu % 11 == 0)
        return zacatek + QStringLiteral(" je OK");
    return zacatek + QStringLiteral(" je CHYBNÝ");
}
