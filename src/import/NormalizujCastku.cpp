#include "import/NormalizujCastku.h"

#include "app/TextNaCislo.h"
#include "common/FormatCisel.h"
#include "common/TextoveFunkce.h"

#include <string>

namespace {

QString Nula()
{
    return QStringLiteral("0") + FormatCisel::Desetinny() + QStringLiteral("00");
}

// Rounds the decimal text -?digits[.digits] to two decimals, half away from
// zero, on the digits themselves: no binary rounding, no limit of length.
QString ZaokrouhliNaSetiny(const std::string &cislo)
{
    const bool zaporne = !cislo.empty() && cislo.front() == '-';
    const std::size_t zacatek = zaporne ? 1 : 0;
    const std::size_t tecka = cislo.find('.');
    std::string cela = cislo.substr(zacatek, (tecka == std::string::npos ? cislo.size() : tecka) - zacatek);
    const std::string zlomek = tecka == std::string::npos ? std::string() : cislo.substr(tecka + 1);

    std::string cifry = cela.empty() ? std::string("0") : cela;
    for (std::size_t i = 0; i < 2; ++i)
        cifry.push_back(i < zlomek.size() ? zlomek[i] : '0');
    if (zlomek.size() > 2 && zlomek[2] >= '5') {
        std::size_t i = cifry.size();
        while (i > 0 && cifry[i - 1] == '9')
            cifry[--i] = '0';
        if (i == 0)
            cifry.insert(cifry.begin(), '1');
        else
            ++cifry[i - 1];
    }
    const std::size_t prvni = std::min(cifry.find_first_not_of('0'), cifry.size() - 3);
    cifry.erase(0, prvni);
    const bool nula = cifry.find_first_not_of('0') == std::string::npos;

    QString vysledek;
    vysledek.reserve(qsizetype(cifry.size()) + 2);
    if (zaporne && !nula)
        vysledek += u'-';
    vysledek += QLatin1String(cifry.data(), qsizetype(cifry.size() - 2));
    vysledek += FormatCisel::Desetinny();
    vysledek += QLatin1String(cifry.data() + cifry.size() - 2, 2);
    return vysledek;
}

} // namespace

QString NormalizujCastku(const QString &text)
{
    const QChar oddelovac = FormatCisel::Desetinny();
    QString castka = Orizni(text);
    if (castka.isEmpty())
        return Nula();
    // Either mark reads as the decimal one, so that an amount means the same
    // on every system; a point grouping thousands beside a decimal comma
    // then makes two separators, which reads as no number.
    for (QChar &c : castka)
        if (c == u'.' || c == u',')
            c = oddelovac;
    castka.remove(u' ');

    // TextNaCislo decides what is a number (and what overflows), so that
    // the normalised text and the table's total agree; the digits are then
    // rounded exactly instead of through a double.
    if (TextNaCislo(castka) == 0)
        return Nula();
    std::string cislo;
    cislo.reserve(std::size_t(castka.size()));
    for (const QChar c : castka) {
        if (c == oddelovac)
            cislo.push_back('.');
        else if (c == u'-' || (c >= u'0' && c <= u'9'))
            cislo.push_back(char(c.unicode()));
    }
    return ZaokrouhliNaSetiny(cislo);
}
