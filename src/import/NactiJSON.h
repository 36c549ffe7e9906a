#pragma once
#include <QString>

class TabulkaPlateb;

// Appends one row per element of the file's top-level array. Invalid JSON
// appends nothing; another top-level value, or none, appends nothing and is
// no error. An element that is no object, or a field whose value cannot be
// written as text, ends the load: the rows before it, and that row as far as
// it got, stay in the table. Every failure throws VelmoraChyba.
void NactiJSON(const QString &soubor, TabulkaPlateb &tabulka);
