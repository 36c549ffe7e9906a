#pragma once
#include <QString>

// One payment item; field k (1..7) is column k of the payment table.
struct TPolozka
{
    QString CisloUctu;
    QString SmerovyKod;
    QString Castka;
    QString VariabilniSymbol;
    QString KonstantniSymbol;
    QString SpecifickySymbol;
    QString Zprava;

    static constexpr int PocetPoli = 7;

    // Field by its table column 1..7.
    QString &Pole(int sloupec);
    const QString &Pole(int sloupec) const;

    bool operator==(const TPolozka &) const = default;
};
