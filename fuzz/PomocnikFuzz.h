#pragma once
// Shared by the fuzz targets: a file in RAM for readers that take a file
// name, texts made from the raw input, and the checks that turn a broken
// promise into a crash libFuzzer reports.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

class TabulkaPlateb;
class VelmoraChyba;

namespace PomocnikFuzz {

// A folder of this process under /dev/shm (or the temporary folder), made
// on first use and removed at exit.
QString Slozka();

// Writes the input to `nazev` inside Slozka() and gives its path.
QString ZapisSoubor(const char *nazev, const std::uint8_t *data, std::size_t velikost);

// Aborts with `popis` (and `detail`) when `podminka` is false.
void Over(bool podminka, const char *popis, const QString &detail = QString());

// A reader's message: Czech, not empty, naming `zdroj`.
void OverZpravu(const VelmoraChyba &chyba, const QString &zdroj);

// What every reader must leave: amounts in the normal form with the process's
// decimal separator, and nothing from /etc/passwd unless the input held it.
void OverTabulku(const TabulkaPlateb &tabulka, const QByteArray &vstup);

// Loads once more with `nacti`; aborts unless rows and message are those of
// the first load, `tabulka` and `zprava`.
void OverShodu(const TabulkaPlateb &tabulka, const QString &zprava,
               const std::function<void(TabulkaPlateb &)> &nacti);

// Decimal comma or point, picked by the input so both are covered.
void NastavFormat(std::size_t vyber);

// The input as UTF-16 code units, unpaired surrogates and all.
QString JakoUtf16(const std::uint8_t *data, std::size_t velikost);

} // namespace PomocnikFuzz
