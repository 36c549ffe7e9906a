#pragma once
#include <QString>

class QFile;
class TabulkaPlateb;

// A large JSON order file read as two texts at once, one on each core: the
// top-level array up to a comma between two objects near the middle, closed
// by "]", and the rest, opened by "[". The first text is valid only if that
// comma separates elements of the top-level array (inside a string or a
// nested value, it never closes); then both texts together say exactly what
// the whole says.
//
// Appends the rows and returns true when both were read without any error;
// otherwise appends nothing and returns false, and the caller reads the file
// whole, which also gives the right message for an error.
bool NactiJSONNaDvakrat(QFile &f, const QString &soubor, TabulkaPlateb &tabulka);
