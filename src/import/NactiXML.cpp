#include "import/NactiXML.h"

#include "import/ChybaSouboru.h"
#include "import/CtenarXML.h"
#include "import/RozdeleniXML.h"

#include <QFile>
#include <QThread>

void NactiXML(const QString &soubor, TabulkaPlateb &tabulka, qint64 naDvakratOd)
{
    QFile f;
    ChybaSouboru::OtevriProCteni(f, soubor);
    // A document never yields much more text than it has bytes, unless
    // entities blow it up.
    const qint64 nejviceTextu = f.size() + (qint64(1) << 20);

    if (f.size() >= naDvakratOd && QThread::idealThreadCount() > 1
        && NactiXMLNaDvakrat(f, soubor, nejviceTextu, tabulka))
        return;

    f.unsetError();
    if (!f.seek(0))
        ChybaSouboru::NelzeCist(soubor, f);
    CtenarXML ctenar(soubor, nejviceTextu);
    ctenar.Cti(f);
    if (f.error() != QFileDevice::NoError)
        ChybaSouboru::NelzeCist(soubor, f);
    ctenar.HlasChybuDokumentu();
    f.close();
    ctenar.Radky().PredejDo(tabulka);
}
