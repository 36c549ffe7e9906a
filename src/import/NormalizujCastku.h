#pragma once
#include <QString>
#include <QByteArrayView>
#include <QStringView>

#include <string>

// The amount as every import path writes it: an optional "-", digits, the
// process's decimal separator and exactly two decimals, no grouping. Both "."
// and "," are read as the decimal mark, whatever the system uses; text that
// is no number gives zero. Never fails.
QString NormalizujCastku(const QString &text);
QString NormalizujCastku(QStringView text);
// The same on UTF-8 bytes, with the same result, written into `vysledek`
// (its room is kept, so a reader normalising row after row allocates
// nothing). Invalid UTF-8 reads as the text would decode.
void NormalizujCastku(QByteArrayView utf8, std::string &vysledek);
