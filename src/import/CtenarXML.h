#pragma once
#include "import/ZadrzeneRadky.h"

#include <QString>

class QFile;

// Reads an XML order file in one pass with expat's plain (not
// namespace-aware) parser, building one row per `zaznam` child of the
// document element. The rows are held back until the whole document has
// proved well-formed.
class CtenarXML
{
public:
    explicit CtenarXML(const QString &soubor) : m_soubor(soubor) {}

    // Reads `f` from where it stands to its end. Throws VelmoraChyba, in
    // Czech and naming the file (and the line and column where the document
    // is at fault), when the file cannot be read, the document is not
    // well-formed, or it asks for what the reader refuses: an external entity,
    // an entity that cannot be expanded, expansion beyond the parser's guard,
    // an encoding that cannot be read.
    void Cti(QFile &f);

    ZadrzeneRadky &Radky() { return m_radky; }

private:
    QString m_soubor;
    ZadrzeneRadky m_radky;
};
