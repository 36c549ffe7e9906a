#pragma once
#include <QString>

class TabulkaPlateb;

// Appends the order lines of a tab-separated file (byte-order mark for UTF-8
// or UTF-16, otherwise UTF-8). Gives true when the file holds no line at all,
// which the caller reports to the user. A line with an eighth field throws
// VelmoraChyba after its first seven cells are written; rows before it stay.
bool NactiCSV(const QString &soubor, TabulkaPlateb &tabulka);
