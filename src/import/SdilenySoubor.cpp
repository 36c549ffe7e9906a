/*
 * Reads a run of bytes at an offset while holding the lock, so one call's seek and reads never mix
 * with another call's.
 */
#include "import/SdilenySoubor.h"

#include <QFile>

qint64 SdilenySoubor::Precti(qint64 pozice, char *kam, qint64 kolik)
{
    const std::lock_guard zamek(m_zamek);
    if (!m_soubor.seek(pozice))
        return -1;
    qint64 precteno = 0;
    while (precteno < kolik) {
        const qint64 n = m_soubor.read(kam + precteno, kolik - precteno);
        if (n < 0)
            return -1;
        // A read of zero bytes is the file's end: the count so far is returned, possibly short.
        if (n == 0)
            break;
        precteno += n;
    }
    return precteno;
}
