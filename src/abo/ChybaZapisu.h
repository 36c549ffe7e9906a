#pragma once
#include <QString>

class QIODevice;

// Throws VelmoraChyba: the file could not be written, with the reason in
// Czech and the system's own detail.
[[noreturn]] void HlasChybuZapisu(const QString &nazev, const QIODevice &zarizeni);
