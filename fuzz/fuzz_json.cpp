// The JSON order file reader on any bytes: invalid JSON appends nothing; a
// record that cannot be read ends the load with a message naming the file.
#include "PomocnikFuzz.h"

#include "table/TabulkaPlateb.h"
#include "common/VelmoraChyba.h"
#include "import/NactiJSON.h"

using namespace PomocnikFuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t velikost)
{
    NastavFormat(velikost);
    const QString cesta = ZapisSoubor("vstup.json", data, velikost);
    const QByteArray vstup = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(velikost));
    TabulkaPlateb tabulka;
    try {
        NactiJSON(cesta, tabulka);
    } catch (const VelmoraChyba &chyba) {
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
    return 0;
}
