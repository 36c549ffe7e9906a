#pragma once
#include <QString>

class QIODevice;

// Throws VelmoraChyba: the file could not be written, with the reason in
// Czech (DuvodChybyZapisu). Call it at once after the failed call, which
// should find errno at 0 before it.
[[noreturn]] void HlasChybuZapisu(const QString &nazev, const QIODevice &zarizeni);
