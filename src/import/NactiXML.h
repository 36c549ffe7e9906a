#pragma once
#include <QString>

class TabulkaPlateb;

// Appends one row per `zaznam` child of the document element, read in one
// pass whatever the file's size. Nothing is appended unless
// the whole file is well-formed XML; every failure throws VelmoraChyba naming
// the file (and the line and column where known).
void NactiXML(const QString &soubor, TabulkaPlateb &tabulka);
