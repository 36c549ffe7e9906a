#pragma once
#include <QString>

class QFile;
class TabulkaPlateb;

// A large XML order file read as two documents at once, one on each core:
// the first half closed by the document element's end tag, and the second
// half opened by the file's own prolog and start tag. The halves meet right
// after a `</zaznam>` near the middle. The first half is well-formed only if
// that point lies between records of the document element; then both halves
// together say exactly what the whole says.
//
// Appends the rows and returns true when both halves were read without any
// error; otherwise appends nothing and returns false, and the caller reads
// the file whole, which also gives the right message for an error.
bool NactiXMLNaDvakrat(QFile &f, const QString &soubor, qint64 nejviceTextu, TabulkaPlateb &tabulka);
