#pragma once
#include <QString>

#include <cstddef>
#include <string>

// The JSON parser's English error as a Czech detail: "řádek L, sloupec C: "
// and a sentence. Every situation the parser reports has its Czech form;
// anything unforeseen reads as a plain "chybný zápis", so no English text
// reaches the user. `pozice` is the parser's byte count, used where its
// message names no place (`radek` and `sloupec` then come from the caller).
namespace ChybaJSON {

struct Misto
{
    qint64 radek = 0;
    qint64 sloupec = 0;
};

// The place the message names, if any.
bool MistoVeZprave(const std::string &zprava, Misto &misto);

QString Popis(const std::string &zprava, const Misto &misto);

} // namespace ChybaJSON
