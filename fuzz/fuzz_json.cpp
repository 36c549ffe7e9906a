// The JSON order file reader on any bytes: invalid JSON appends nothing; a
// record that cannot be read ends the load with a message naming the file.
#include "PomocnikFuzz.h"

#include "table/TabulkaPlateb.h"
#include "common/VelmoraChyba.h"
#include "import/CtenarJSON.h"
#include "import/NactiJSON.h"

#include <QFile>

using namespace PomocnikFuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t velikost)
{
    NastavFormat(velikost);
    const QString cesta = ZapisSoubor("vstup.json", data, velikost);
    const QByteArray vstup = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(velikost));
    TabulkaPlateb tabulka;
    QString zprava;
    try {
        NactiJSON(cesta, tabulka);
    } catch (const VelmoraChyba &chyba) {
        zprava = chyba.Zprava();
        OverZpravu(chyba, cesta);
        if (chyba.Zprava().contains(QStringLiteral("není platný JSON")))
            Over(tabulka.PocetZaznamu() == 0, "rows from a text that is no JSON", chyba.Zprava());
        else
            Over(chyba.Zprava().contains(QStringLiteral("záznam ")), "a record's error without its number",
                 chyba.Zprava());
    }
    // Rows come from the top-level array only, one per element.
    Over(tabulka.PocetZaznamu() <= vstup.count(',') + 1,
         "more rows than elements");
    OverTabulku(tabulka, vstup);
    // simdjson's road decides only what nlohmann's road decides the same way.
    OverShodu(tabulka, zprava, [&](TabulkaPlateb &pomalu) {
        QFile f(cesta);
        Over(f.open(QIODevice::ReadOnly), "the input cannot be opened again");
        CtenarJSON ctenar(cesta);
        PrectiJsonPresNlohmann(f, cesta, ctenar);
        ctenar.Radky().PredejDo(pomalu);
        if (ctenar.ChybaZaznamu())
            throw VelmoraChyba(*ctenar.ChybaZaznamu());
    });
    return 0;
}
