#pragma once
#include <QByteArrayView>
#include <QStringView>

#include <string>

// The forms people write an amount in, read strictly: an optional sign,
// digits (ungrouped, or in groups of three after a space, a no-break space,
// a narrow no-break space or a point), an optional decimal mark ("," or ".")
// with digits after it, an optional ",-" or ".-" ending, and "Kč" or "CZK"
// (any case) before or after, with or without blanks. The text is trimmed of
// code points below 33, of blanks and of U+FEFF first.
enum class TvarCastky {
    Cislo,         // one of the forms
    Nejednoznacna, // 1.500, 1,500, 12.345 Kč: a thousands group or three decimals?
    Jine,          // no amount ("1500+300", "2x500", "100 EUR", empty)
};

// Reads the text; for Cislo and Nejednoznacna `cislo` gets its value as
// "-?digits[.digits]" in ASCII (a Nejednoznacna one with the mark read as a
// decimal mark, as an order file reads it). One pass over the text.
TvarCastky PrectiTvarCastky(QStringView text, std::string &cislo);
TvarCastky PrectiTvarCastky(QByteArrayView utf8, std::string &cislo);
