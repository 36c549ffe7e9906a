#pragma once
#include "import/ZadrzeneRadky.h"

#include <QString>

class QIODevice;

// Builds the rows of an XML order file while the stream reader walks it: one
// row per `zaznam` child of the document element, held back until the
// document has proved well-formed.
class CtenarXML
{
public:
    // `nejviceTextu`: characters the document may yield in all; entities
    // that expand beyond it refuse the document.
    CtenarXML(const QString &soubor, qint64 nejviceTextu) : m_soubor(soubor), m_nejviceTextu(nejviceTextu) {}

    // Reads the document to its end or to the first error. Throws
    // VelmoraChyba when the reader refuses what it met (an external entity,
    // an entity in a field that cannot be expanded, runaway expansion); the
    // parser's own error waits for HlasChybuDokumentu(), so that a failing
    // device can be reported first.
    void Cti(QIODevice &zarizeni);
    // Throws VelmoraChyba if the document was not well-formed.
    void HlasChybuDokumentu() const;
    bool Platny() const { return m_chybaDokumentu.isEmpty(); }

    ZadrzeneRadky &Radky() { return m_radky; }

private:
    QString m_soubor;
    qint64 m_nejviceTextu;
    ZadrzeneRadky m_radky;
    QString m_chybaDokumentu;
};
