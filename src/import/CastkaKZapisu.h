#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// An amount cell as an order file holds it so that the file's reader gives
// back the same cell, or at least the same amount: the cell itself where the
// reader's normalisation keeps it or keeps its value, else the value in the
// plain form -digits.dd. No value when neither comes back (a text the table
// does not read as an amount, or reads otherwise than a file does).
std::optional<QByteArray> CastkaKZapisu(QByteArrayView bunka);

// The value the table gives an amount cell, in hellers; no value for a text
// the table does not count as an amount (an ambiguous 1.500, a text of no
// amount's form, 10^13 crowns or more).
std::optional<qint64> HodnotaCastky(QByteArrayView bunka);
