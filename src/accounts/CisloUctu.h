#pragma once
#include <QString>
#include <QStringView>

// Czech domestic account numbers: prefix (up to 6 digits), "-", base number
// (up to 10 digits).

// The 17-character form "pppppp-zzzzzzzzzz": both parts zero-padded on the
// left, over-long parts cut to their first characters. A text of 11 to 16
// digits without "-" is read as prefix plus a 10-digit base. The result always
// has 17 characters with "-" at position 7. The input is not trimmed.
QString NormalizujCisloUctu(const QString &cislo);
// The same form appended to `cil`, for loops over large batches.
void PripojCisloUctu(QString &cil, QStringView cislo);

// One report line: "Účet " + the input unchanged + the verdict of the
// check-digit test (weights 10,5,8,4,2,1 and 6,3,7,9,10,5,8,4,2,1 modulo 11).
QString KontrolaCislaUctu(const QString &cislo);
