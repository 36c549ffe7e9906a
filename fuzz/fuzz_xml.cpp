// The XML order file reader on any bytes: a whole document loads, anything
// else ends in a message that names the file and leaves the table empty.
#include "PomocnikFuzz.h"

#include "app/TabulkaPlateb.h"
#include "common/VelmoraChyba.h"
#include "import/NactiXML.h"

using namespace PomocnikFuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t velikost)
{
    NastavFormat(velikost);
    const QString cesta = ZapisSoubor("vstup.xml", data, velikost);
    TabulkaPlateb tabulka;
    try {
        NactiXML(cesta, tabulka);
    } catch (const VelmoraChyba &chyba) {
        OverZpravu(chyba, cesta);
        Over(tabulka.PocetZaznamu() == 0, "rows from a document that was refused", chyba.Zprava());
        return 0;
    }
    OverTabulku(tabulka, QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(velikost)));
    return 0;
}
