#pragma once
#include <QString>

class TabulkaPlateb;

// Files from this size on are read in two halves at once where the machine
// has two cores.
inline constexpr qint64 NactiJSONNaDvakratOd = qint64(4) << 20;

// Appends one row per element of the file's top-level array. Invalid JSON
// appends nothing; another top-level value, or none, appends nothing and is
// no error. An element that is no object, or a field whose value cannot be
// written as text, ends the load: the rows before it, and that row as far as
// it got, stay in the table. Every failure throws VelmoraChyba.
void NactiJSON(const QString &soubor, TabulkaPlateb &tabulka, qint64 naDvakratOd = NactiJSONNaDvakratOd);
