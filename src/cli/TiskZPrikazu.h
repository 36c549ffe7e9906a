#pragma once
#include <QString>

class QDate;
class TabulkaPlateb;
struct TINI;

// `print`'s PDF, for velmora-abo-tisk: the document of a checked batch
// written with Qt's graphical part, which main() starts for this command.
// Throws VelmoraChyba.
void TiskniPdfZPrikazu(const QString &soubor, const TabulkaPlateb &tabulka, const TINI &ini, const QDate &datum);
