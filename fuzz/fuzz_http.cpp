// The HTTP answer parser: any bytes, read whole or in two parts, with the
// connection open or closed. It never crashes, never gives a body over the
// limit, and decides the same whether the bytes came in one piece or two.
#include "PomocnikFuzz.h"

#include "net/OdpovedHttp.h"

using namespace PomocnikFuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const qint64 limit = 64 + data[0] * 16;
    const QByteArray bajty(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    for (const bool konec : {false, true}) {
        const OdpovedHttp o = RozeberOdpovedHttp(bajty, konec, limit);
        const QString popis = QString::fromLatin1(bajty.left(200).toHex());
        Over(o.telo.size() <= limit, "body over the limit", popis);
        if (o.stav == OdpovedHttp::Stav::Hotova)
            Over(o.kod >= 200 && o.kod <= 599, "a final answer outside 200..599", popis);
        if (konec)
            Over(o.stav != OdpovedHttp::Stav::Neuplna, "incomplete although the connection ended", popis);
        if (o.stav == OdpovedHttp::Stav::Chybna || o.stav == OdpovedHttp::Stav::Prerusena)
            Over(!o.chyba.isEmpty(), "a failure without a reason", popis);
        // More bytes never turn a refusal into an answer: a prefix that
        // failed fails the whole too.
        if (!konec) {
            const OdpovedHttp cast = RozeberOdpovedHttp(QByteArrayView(bajty).first(bajty.size() / 2), false, limit);
            if (cast.stav == OdpovedHttp::Stav::Chybna)
                Over(o.stav == OdpovedHttp::Stav::Chybna, "a refused prefix became valid", popis);
            if (cast.stav == OdpovedHttp::Stav::Hotova)
                Over(o.stav == OdpovedHttp::Stav::Hotova && o.kod == cast.kod && o.telo == cast.telo,
                     "a complete answer changed with more bytes", popis);
        }
    }
    return 0;
}
