#pragma once
#include <QLatin1String>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// The form of the ABO lines: the marks that open the frame's lines, and the
// columns of the lines whose fields stand at fixed places (the item line and
// the group header). The composer writes by them; the check of an edited
// text and the printout read the lines back by them.

// How the lines around the items begin.
namespace RamecABO {
inline constexpr QLatin1String HlavickaSouboru("UHL1");
inline constexpr QLatin1String HlavickaUcetnihoSouboru("1 ");
inline constexpr QLatin1String KonecSkupiny("3 +");
inline constexpr QLatin1String KonecSouboru("5 +");
} // namespace RamecABO

// One field of a line: its first column (from 0) and its width.
struct SloupecABO
{
    qsizetype od;
    qsizetype sirka;

    constexpr qsizetype Za() const { return od + sirka; }
    QStringView V(QStringView radek) const { return radek.sliced(od, sirka); }
};

// The item line: account, amount in hellers, variable symbol, "00" with the
// bank code and the constant symbol, specific symbol, message, one space
// between. The first six fields have fixed columns; the specific symbol is
// ten digits or a lone space, and the message a lone space or "AV:" and the
// text.
namespace RadekPolozkyABO {
inline constexpr SloupecABO Ucet{0, 17};
inline constexpr SloupecABO Castka{Ucet.Za() + 1, 15};
inline constexpr SloupecABO VariabilniSymbol{Castka.Za() + 1, 10};
inline constexpr SloupecABO Nuly{VariabilniSymbol.Za() + 1, 2};
inline constexpr SloupecABO SmerovyKod{Nuly.Za(), 4};
inline constexpr SloupecABO KonstantniSymbol{SmerovyKod.Za(), 4};
inline constexpr qsizetype SpecifickySymbolOd = KonstantniSymbol.Za() + 1;
inline constexpr qsizetype SirkaSpecifickehoSymbolu = 10;
inline constexpr QLatin1String ZnackaZpravy("AV:");
// The message's characters after "AV:".
inline constexpr qsizetype DelkaZpravy = 35;
// The longest line: a specific symbol and a whole message.
inline constexpr qsizetype NejdelsiRadek =
    SpecifickySymbolOd + SirkaSpecifickehoSymbolu + 1 + ZnackaZpravy.size() + DelkaZpravy;
} // namespace RadekPolozkyABO

// The group header: "2 ", the sender's account, the total in hellers, the
// due date as ddmmyy, one space between.
namespace RadekSkupinyABO {
inline constexpr QLatin1String Znacka("2 ");
inline constexpr SloupecABO Ucet{Znacka.size(), RadekPolozkyABO::Ucet.sirka};
inline constexpr SloupecABO Celkem{Ucet.Za() + 1, RadekPolozkyABO::Castka.sirka};
inline constexpr SloupecABO Datum{Celkem.Za() + 1, 6};
inline constexpr qsizetype Delka = Datum.Za();
} // namespace RadekSkupinyABO

// The fields of a line that has the item form, as views into it.
struct PolozkaTextuABO
{
    QStringView ucet;             // "pppppp-zzzzzzzzzz"
    qint64 halere = 0;
    QStringView variabilni;       // ten digits
    QStringView kodBanky;         // four digits
    QStringView konstantni;       // four digits
    QStringView specificky;       // ten digits; empty for the lone space
    std::optional<QStringView> zprava; // the text after "AV:", as it stands
};

// The group's end or the file's end, blanks around allowed: no item follows.
bool JeKonecSkupinyABO(QStringView radek);

// Nothing for a line without the item form.
std::optional<PolozkaTextuABO> PrectiPolozkuABO(QStringView radek);

// Digits only, at least one.
bool JsouCislice(QStringView text);
// "pppppp-zzzzzzzzzz": the normal form of an account number.
bool JeNormalniUcet(QStringView text);
