#include "table/TextNaCislo.h"

#include "common/FormatCisel.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The filtered text in ASCII ("." as the separator) when it has the form
// -?digits[.digits] with at least one digit; otherwise nothing.
bool Filtruj(QStringView text, std::string &cislo)
{
    const char16_t oddelovac = FormatCisel::Desetinny().unicode();
    cislo.clear();
    bool oddelovacUz = false;
    bool cislice = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            cislo.push_back(char(u));
            cislice = true;
        } else if (u == u'-') {
            if (!cislo.empty())
                return false; // a minus that is not in front
            cislo.push_back('-');
        } else if (u == oddelovac) {
            if (oddelovacUz)
                return false;
            oddelovacUz = true;
            cislo.push_back('.');
        }
    }
    return cislice;
}

bool JeNula(QStringView text)
{
    return text.isEmpty() || (text.size() == 1 && text[0] == u'0');
}

} // namespace

double TextNaCislo(QStringView text)
{
    if (JeNula(text))
        return 0;
    thread_local std::string cislo;
    if (!Filtruj(text, cislo))
        return 0;
    double hodnota = 0;
    const auto [konec, chyba] = std::from_chars(cislo.data(), cislo.data() + cislo.size(), hodnota);
    if (chyba != std::errc() || konec != cislo.data() + cislo.size() || !std::isfinite(hodnota))
        return 0;
    return hodnota;
}

std::optional<qint64> TextNaHalere(QStringView text)
{
    if (JeNula(text))
        return 0;
    thread_local std::string cislo;
    if (!Filtruj(text, cislo))
        return 0;
    const bool zaporne = cislo.front() == '-';
    const std::size_t tecka = cislo.find('.');
    const std::string cela = cislo.substr(zaporne ? 1 : 0, (tecka == std::string::npos ? cislo.size() : tecka) - (zaporne ? 1 : 0));
    const std::string zlomek = tecka == std::string::npos ? std::string() : cislo.substr(tecka + 1);

    const std::size_t prvni = cela.find_first_not_of('0');
    const std::string vyznamne = prvni == std::string::npos ? std::string() : cela.substr(prvni);
    if (vyznamne.size() > 13) {
        // A number that the floating-point reading cannot take counts as 0
        // there, so it must here too.
        if (TextNaCislo(text) == 0)
            return 0;
        return std::nullopt;
    }

    qint64 halere = 0;
    for (char c : vyznamne)
        halere = halere * 10 + (c - '0');
    for (std::size_t i = 0; i < 2; ++i)
        halere = halere * 10 + (i < zlomek.size() ? zlomek[i] - '0' : 0);
    if (zlomek.size() > 2 && zlomek[2] >= '5')
        ++halere;
    if (halere >= qint64(1'000'000'000'000'000)) // 10^13 crowns after rounding up
        return std::nullopt;
    return zaporne ? -halere : halere;
}
