#pragma once
#include <QString>

class TabulkaPlateb;

// Files from this size on are read in two halves at once where the machine
// has two cores.
inline constexpr qint64 NactiXMLNaDvakratOd = qint64(4) << 20;

// Appends one row per `zaznam` child of the document element. Nothing is
// appended unless the whole file is well-formed XML; every failure throws
// VelmoraChyba naming the file (and the line and column where known).
void NactiXML(const QString &soubor, TabulkaPlateb &tabulka, qint64 naDvakratOd = NactiXMLNaDvakratOd);
