#pragma once
#include "import/ZadrzeneRadky.h"

#include <QString>

class QFile;

// Reads an XML order file with expat's plain (not namespace-aware) parser,
// building one row per `zaznam` child of the document element; a file of
// the common plain form goes a faster road first (RychleCteniXML.h). The
// rows are held back until the whole document has proved well-formed.
class CtenarXML
{
public:
    explicit CtenarXML(const QString &soubor) : m_soubor(soubor) {}

    // Reads `f` from its start to its end. Throws VelmoraChyba, in
    // Czech and naming the file (and the line and column where the document
    // is at fault), when the file cannot be read, the document is not
    // well-formed, or it asks for what the reader refuses: an external entity,
    // an entity that cannot be expanded, expansion beyond the parser's guard,
    // an encoding that cannot be read.
    void Cti(QFile &f);
    // Expat's road alone, from where `f` stands: the same rows and messages.
    void CtiPresExpat(QFile &f);

    ZadrzeneRadky &Radky() { return m_radky; }

private:
    QString m_soubor;
    ZadrzeneRadky m_radky;
};
