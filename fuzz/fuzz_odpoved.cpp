// The bank's XML answer to an import: any bytes are read without a crash,
// and what the user is told is built from it without one.
#include "PomocnikFuzz.h"

#include "net/OdpovedImportu.h"
#include "net/VysledekOdeslani.h"

using namespace PomocnikFuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bajty(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<OdpovedImportu> odpoved = CtiOdpovedImportu(bajty);
    if (odpoved)
        Over(odpoved->kodChyby >= 0, "an answer without a code", QString::fromLatin1(bajty.left(200).toHex()));
    const VysledekOdeslani v = VysledekZOdpovedi(200, bajty);
    Over(!v.text.isEmpty(), "no text for the user", QString::fromLatin1(bajty.left(200).toHex()));
    Over(v.Prijato() == (odpoved && (odpoved->kodChyby == 0 || odpoved->kodChyby == 2)),
         "accepted without the bank saying so", QString::fromLatin1(bajty.left(200).toHex()));
    return 0;
}
