#pragma once
#include <QByteArrayView>
#include <QStringView>
#include <optional>

// Tolerant reading of an amount text: keeps only "-", digits and the process's
// decimal separator, and gives 0 for anything that still is no number.
double TextNaCislo(QStringView text);

// The same reading, exact, in whole hellers rounded half away from zero.
// Gives no value when the amount has 10^13 crowns or more, which the 15-digit
// fields of the ABO file cannot hold.
std::optional<qint64> TextNaHalere(QStringView text);
// The same reading of an amount held in UTF-8 (a cell of the table's rows).
std::optional<qint64> TextNaHalere(QByteArrayView utf8);
