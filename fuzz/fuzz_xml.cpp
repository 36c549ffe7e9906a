// The XML order file reader on any bytes: a whole document loads, anything
// else ends in a message that names the file and leaves the table empty.
// Read in two halves at once, it gives exactly what it gives read whole.
#include "PomocnikFuzz.h"

#include "table/TabulkaPlateb.h"
#include "common/VelmoraChyba.h"
#include "import/NactiXML.h"

using namespace PomocnikFuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t velikost)
{
    NastavFormat(velikost);
    const QString cesta = ZapisSoubor("vstup.xml", data, velikost);
    TabulkaPlateb tabulka;
    QString zprava;
    try {
        NactiXML(cesta, tabulka);
        OverTabulku(tabulka, QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(velikost)));
    } catch (const VelmoraChyba &chyba) {
        OverZpravu(chyba, cesta);
        Over(tabulka.PocetZaznamu() == 0, "rows from a document that was refused", chyba.Zprava());
        zprava = chyba.Zprava();
    }

    // In two halves at once, as a large file is read.
    OverShodu(tabulka, zprava, [&cesta](TabulkaPlateb &t) { NactiXML(cesta, t, 0); });
    return 0;
}
