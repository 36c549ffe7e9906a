/*
 * Turns a double into cell text by having std::to_chars write it in scientific notation with 15
 * significant digits. That text is split into a sign, a digit string and a decimal exponent. The
 * digits are then laid out again, either with an E exponent or in plain digits with the process's
 * decimal separator.
 */
#include "import/ObecnyTvar.h"

#include "common/FormatCisel.h"

#include <charconv>
#include <cstdlib>
#include <string>

QString ObecnyTvar(double hodnota, bool bezExponentu)
{
    // Negative zero compares equal too, so both zeros give a bare "0".
    if (hodnota == 0)
        return QStringLiteral("0");
    char buf[40];
    const auto zapsano = std::to_chars(buf, buf + sizeof buf, hodnota, std::chars_format::scientific, 14);
    const std::string text(buf, zapsano.ptr); // "-1.23450000000000e+03"
    const bool zaporne = text.front() == '-';
    const std::size_t e = text.find('e');
    std::string cifry = text.substr(zaporne ? 1 : 0, e - (zaporne ? 1 : 0));
    cifry.erase(1, 1); // the point after the first digit
    const int exponent = std::atoi(text.c_str() + e + 1);
    // Trailing zeros go, keeping at least the first digit: 1500 leaves digits 15.
    while (cifry.size() > 1 && cifry.back() == '0')
        cifry.pop_back();

    const QString oddelovac(FormatCisel::Desetinny());
    QString vysledek = zaporne ? QStringLiteral("-") : QString();
    // Exponents of 15 and up or below -5 take the E form: 1.5e20 gives 1,5E20 with a comma
    // separator.
    if (!bezExponentu && (exponent >= 15 || exponent < -5)) {
        vysledek += QLatin1Char(cifry[0]);
        if (cifry.size() > 1)
            vysledek += oddelovac + QLatin1String(cifry.data() + 1, qsizetype(cifry.size() - 1));
        return vysledek + QStringLiteral("E") + QString::number(exponent);
    }
    // 0.00123 has digits 123 and exponent -3, so two zeros follow "0," to give 0,00123.
    if (exponent < 0)
        return vysledek + QStringLiteral("0") + oddelovac + QString(-exponent - 1, u'0')
               + QLatin1String(cifry.data(), qsizetype(cifry.size()));
    const std::size_t cela = std::size_t(exponent) + 1;
    // 1500 has digits 15 and exponent 3, so four whole digits: 15 padded with two zeros.
    if (cifry.size() <= cela)
        return vysledek + QLatin1String(cifry.data(), qsizetype(cifry.size()))
               + QString(qsizetype(cela - cifry.size()), u'0');
    // 1234.5 has digits 12345 and four whole digits: 1234, the separator, then 5.
    return vysledek + QLatin1String(cifry.data(), qsizetype(cela)) + oddelovac
           + QLatin1String(cifry.data() + cela, qsizetype(cifry.size() - cela));
}
