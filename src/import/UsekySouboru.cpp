/*
 * Hands the pieces on in order through QIODevice::read. Small requests are served from a
 * one-megabyte read-ahead buffer, and large ones are copied straight from the pieces. A file piece
 * is read from the shared file at its offset plus the bytes already handed on. After one failed
 * read, every later read returns -1.
 */
#include "import/UsekySouboru.h"

#include "import/SdilenySoubor.h"

#include <cstring>

UsekySouboru::UsekySouboru(SdilenySoubor &soubor, std::vector<Usek> useky)
    : m_soubor(soubor), m_useky(std::move(useky))
{
    // Unbuffered because the class keeps its own read-ahead, so QIODevice holds no second copy.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

namespace {
constexpr qint64 VelikostZasoby = qint64(1) << 20;
}

qint64 UsekySouboru::readData(char *data, qint64 maxlen)
{
    if (m_chyba)
        return -1;
    if (m_zasobaOd == m_zasobaDo) {
        // A request of a quarter megabyte (262144 bytes) or more skips the buffer.
        if (maxlen >= VelikostZasoby / 4)
            return Presun(data, maxlen);
        m_zasoba.resize(std::size_t(VelikostZasoby));
        const qint64 n = Presun(m_zasoba.data(), VelikostZasoby);
        if (n <= 0)
            return n;
        m_zasobaOd = 0;
        m_zasobaDo = n;
    }
    const qint64 n = qMin(maxlen, m_zasobaDo - m_zasobaOd);
    std::memcpy(data, m_zasoba.data() + m_zasobaOd, std::size_t(n));
    m_zasobaOd += n;
    return n;
}

qint64 UsekySouboru::Presun(char *data, qint64 maxlen)
{
    qint64 predano = 0;
    while (predano < maxlen && m_usek < m_useky.size()) {
        const Usek &usek = m_useky[m_usek];
        const qint64 delka = usek.text.isEmpty() ? usek.delka : usek.text.size();
        // A text piece's length is its own size; delka counts only for file pieces.
        const qint64 n = qMin(maxlen - predano, delka - m_vUseku);
        if (n > 0) {
            if (!usek.text.isEmpty()) {
                std::memcpy(data + predano, usek.text.constData() + m_vUseku, std::size_t(n));
            } else if (m_soubor.Precti(usek.od + m_vUseku, data + predano, n) != n) {
                m_chyba = true;
                setErrorString(QStringLiteral("soubor se během čtení změnil nebo jej nelze číst"));
                return -1;
            }
            predano += n;
            m_vUseku += n;
        }
        if (m_vUseku == delka) {
            ++m_usek;
            m_vUseku = 0;
        }
    }
    return predano;
}
