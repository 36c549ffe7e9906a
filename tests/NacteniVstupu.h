#pragma once
// Shared by the bad-input tests: a reader of outside input chosen by its
// name, and a scratch folder in RAM.

#include "table/TabulkaPlateb.h"
#include "common/VelmoraChyba.h"
#include "import/NactiCSV.h"
#include "import/NactiJSON.h"
#include "import/NactiXML.h"
#include "import/VlozText.h"

#include <QDir>
#include <QString>

#include "PomocnikSouboru.h"

enum class Konec { Ok, Chyba, Prazdny };

struct Vysledek
{
    Konec konec = Konec::Ok;
    QString zprava;

    bool Chyba() const { return konec == Konec::Chyba; }
};

// `cteni`: xml, json, csv (the file readers) or vloz (the file's text pasted).
inline Vysledek Nacti(const QString &cteni, const QString &cesta, TabulkaPlateb &tabulka)
{
    Vysledek v;
    try {
        if (cteni == u"xml") {
            NactiXML(cesta, tabulka);
        } else if (cteni == u"json") {
            NactiJSON(cesta, tabulka);
        } else if (cteni == u"csv") {
            if (NactiCSV(cesta, tabulka))
                v.konec = Konec::Prazdny;
        } else if (cteni == u"vloz") {
            if (VlozText(QString::fromUtf8(Precti(cesta)), tabulka))
                v.konec = Konec::Prazdny;
        } else {
            qFatal("unknown reader %s", qPrintable(cteni));
        }
    } catch (const VelmoraChyba &chyba) {
        v.konec = Konec::Chyba;
        v.zprava = chyba.Zprava();
    }
    return v;
}

// A QTemporaryDir template in RAM where there is one: large inputs are
// written and every settings save ends with a sync to disk.
inline QString SablonaSlozkyVPameti()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/velmora-XXXXXX")
                                                     : QDir::tempPath() + QStringLiteral("/velmora-XXXXXX");
}
