/*
 * Turns a failed write into a thrown VelmoraChyba whose Czech message names the file, in native
 * separators, and gives the reason from DuvodChybyZapisu.
 */
#include "abo/ChybaZapisu.h"

#include "common/DuvodChyby.h"
#include "common/VelmoraChyba.h"

#include <QDir>

#include <cerrno>

void HlasChybuZapisu(const QString &nazev, const QIODevice &zarizeni)
{
    const int cislo = errno; // called at once after the failed call
    throw VelmoraChyba(QStringLiteral("Soubor „%1“ nelze uložit: %2.")
                           .arg(QDir::toNativeSeparators(nazev), DuvodChybyZapisu(zarizeni, cislo)));
}
