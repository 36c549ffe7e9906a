// The XML order file reader on any bytes: a whole document loads, anything
// else ends in a message that names the file and leaves the table empty.
// A crash, a hang (libFuzzer's -timeout) or runaway memory (-rss_limit_mb)
// is a finding.
#include "PomocnikFuzz.h"

#include "table/TabulkaPlateb.h"
#include "common/VelmoraChyba.h"
#include "import/NactiXML.h"

#include <expat.h>

using namespace PomocnikFuzz;

namespace {

// No English sentence of the parser reaches the user.
void OverCestinu(const QString &zprava)
{
    for (int kod = 1; kod < 64; ++kod)
        if (const XML_LChar *anglicky = XML_ErrorString(static_cast<XML_Error>(kod)))
            Over(!zprava.contains(QLatin1String(anglicky)), "the parser's English text in the message", zprava);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t velikost)
{
    NastavFormat(velikost);
    const QString cesta = ZapisSoubor("vstup.xml", data, velikost);
    TabulkaPlateb tabulka;
    try {
        NactiXML(cesta, tabulka);
        OverTabulku(tabulka, QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(velikost)));
    } catch (const VelmoraChyba &chyba) {
        OverZpravu(chyba, cesta);
        OverCestinu(chyba.Zprava());
        Over(tabulka.PocetZaznamu() == 0, "rows from a document that was refused", chyba.Zprava());
    }
    return 0;
}
