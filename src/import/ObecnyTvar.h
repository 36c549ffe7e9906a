#pragma once
#include <QString>

// A JSON number that is no integer, as a cell text: its general form with up
// to 15 significant digits and the process's decimal separator, with an
// exponent ("E") for values of 10^15 and more or below 10^-5.
// `bezExponentu` writes those in plain digits too (for amounts, whose
// normalisation would drop the exponent).
QString ObecnyTvar(double hodnota, bool bezExponentu);
