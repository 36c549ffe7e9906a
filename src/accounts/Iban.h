#pragma once
#include <QString>
#include <QStringView>

// The IBAN of a Czech account: "CZ", two check digits (ISO 7064 mod 97-10),
// the bank code, the 6-digit prefix and the 10-digit base, 24 characters
// without spaces. Empty when the account (read as CteniUctu.h reads it) or
// the bank code has no valid form, or the account fails its check digits.
QString IbanUctu(QStringView ucet, QStringView kodBanky);

// The printed form: groups of four separated by spaces.
QString IbanProTisk(QStringView iban);
