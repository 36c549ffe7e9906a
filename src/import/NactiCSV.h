#pragma once
#include <QString>

class QIODevice;
class TabulkaPlateb;

// Appends the order lines of a tab-separated file (byte-order mark for UTF-8
// or UTF-16, otherwise UTF-8). Gives true when the file holds no line at all,
// which the caller reports to the user. A line with an eighth field throws
// VelmoraChyba after its first seven cells are written; rows before it stay.
// A file that cannot be read to its end throws and appends nothing.
bool NactiCSV(const QString &soubor, TabulkaPlateb &tabulka);

// The same from an open device; `soubor` names it in the messages.
bool NactiCSV(QIODevice &zdroj, const QString &soubor, TabulkaPlateb &tabulka);
