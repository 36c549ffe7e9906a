/*
 * Parses the whole file and closes it before handing the held rows to the table.
 */
#include "import/NactiXML.h"

#include "import/ChybaSouboru.h"
#include "import/CtenarXML.h"

#include <QFile>

void NactiXML(const QString &soubor, TabulkaPlateb &tabulka)
{
    QFile f;
    ChybaSouboru::OtevriProCteni(f, soubor);
    CtenarXML ctenar(soubor);
    ctenar.Cti(f);
    f.close();
    ctenar.Radky().PredejDo(tabulka);
}
