/*
 * Feeds a parser from a QIODevice through underflow, refilling one 1 MiB buffer per call. Along
 * the way it records any read error, whether only white space has appeared, and the file offset of
 * the first NUL.
 */
#include "import/ProudSouboru.h"

#include <QFileDevice>

#include <cstring>

ProudSouboru::ProudSouboru(QIODevice &soubor) : m_soubor(soubor), m_buffer(std::size_t(1) << 20) {}

ProudSouboru::int_type ProudSouboru::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    const qint64 n = m_soubor.read(m_buffer.data(), qint64(m_buffer.size()));
    // A read of zero bytes ends the stream without an error of its own, so the file's error state
    // is consulted too.
    if (n <= 0) {
        const auto *soubor = qobject_cast<const QFileDevice *>(&m_soubor);
        m_chybaCteni = n < 0 || (soubor && soubor->error() != QFileDevice::NoError);
        return traits_type::eof();
    }
    char *zacatek = m_buffer.data();
    char *konec = zacatek + n;
    if (m_poziceNuly < 0) {
        if (const void *nula = std::memchr(zacatek, 0, std::size_t(n)))
            m_poziceNuly = m_precteno + (static_cast<const char *>(nula) - zacatek);
    }
    m_precteno += n;
    if (m_prvni) {
        m_prvni = false;
        if (n >= 3 && std::memcmp(zacatek, "\xEF\xBB\xBF", 3) == 0)
            zacatek += 3;
    }
    for (const char *p = zacatek; m_jenMezery && p != konec; ++p)
        m_jenMezery = *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r';
    setg(zacatek, zacatek, konec);
    // A first piece holding only the three-byte mark leaves nothing, so the next piece is read.
    if (zacatek == konec)
        return underflow();
    return traits_type::to_int_type(*gptr());
}
