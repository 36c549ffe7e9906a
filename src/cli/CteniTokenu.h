#pragma once
#include <QString>

class QIODevice;

// Reads the API token for an upload: from `soubor`, which only its owner may
// read or write, or from `standardni` when `soubor` is "-". Spaces and line
// ends around it are dropped. Throws VelmoraChyba with a Czech reason that
// never quotes the file's content.
QString PrectiToken(const QString &soubor, QIODevice &standardni);
