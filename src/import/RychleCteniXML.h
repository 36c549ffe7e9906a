#pragma once
#include <QString>
#include <QtGlobal>

class QFile;
class SestavovacZaznamuXML;

// The fast road through an XML order file of the plain common form: UTF-8,
// no DOCTYPE, no processing instruction, no entity but the five predefined
// ones, ASCII names. It reads `soubor` from its start in blocks of `blok`
// bytes and gives `sestavovac` the same events, in the same order, that
// expat's handlers would give it for the same document (a text may come in
// other pieces). It decides only what it can decide exactly as expat would:
// false on anything outside that form and on any error, and then
// `sestavovac` holds partial work and the caller reads the file again on
// expat's road, which words the error with its line and column. Throws
// VelmoraChyba when the file cannot be read. A token (a tag, a comment, a
// CDATA section) that is not whole within about two blocks hands over; tests
// pass small blocks to cut documents at many places.
bool PrectiXmlRychle(QFile &soubor, const QString &nazev, SestavovacZaznamuXML &sestavovac,
                     qsizetype blok = qsizetype(1) << 20);
