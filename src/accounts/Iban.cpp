/*
 * Builds a Czech IBAN from an account field and a bank code, and formats an IBAN for print.
 */
#include "accounts/Iban.h"

#include "accounts/CteniUctu.h"

QString IbanUctu(QStringView ucet, QStringView kodBanky)
{
    const std::optional<CastiUctu> casti = PrectiUcet(ucet);
    const std::optional<int> kod = PrectiKodBanky(kodBanky);
    if (!casti || !kod || ZkontrolujCislice(*casti) != KontrolaCislic::Plati)
        return {};

    // Width 4, 6 and 10 with zero fill give a fixed 20-digit BBAN, so the result is always 2 + 2 +
    // 20 = 24 characters.
    const QString bban = QStringLiteral("%1%2%3")
                             .arg(*kod, 4, 10, QLatin1Char('0'))
                             .arg(casti->predcisli, 6, 10, QLatin1Char('0'))
                             .arg(casti->zaklad, 10, 10, QLatin1Char('0'));
    // The check digits make BBAN + "CZ" + digits, letters as 10..35, give 1
    // modulo 97: C = 12, Z = 35, with "00" in place of the digits.
    int zbytek = 0;
    // The BBAN holds only digits, so subtracting '0' gives each digit's value and the remainder
    // stays below 97.
    for (const QChar c : bban + QStringLiteral("123500"))
        zbytek = (zbytek * 10 + (c.unicode() - u'0')) % 97;
    // Subtracting the remainder from 98 makes the whole number give 1 modulo 97; a remainder of 20
    // gives check digits "78", one of 95 gives "03".
    return QStringLiteral("CZ%1").arg(98 - zbytek, 2, 10, QLatin1Char('0')) + bban;
}

QString IbanProTisk(QStringView iban)
{
    QString tisk;
    // The reserve covers every inserted space, of which there are (size − 1) / 4; an empty input
    // gives the empty text.
    tisk.reserve(iban.size() + iban.size() / 4);
    for (qsizetype i = 0; i < iban.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            tisk += u' ';
        tisk += iban[i];
    }
    return tisk;
}
