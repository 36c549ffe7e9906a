/*
 * Undo step for rows added to or removed from the table; the direction decides whether Proved puts
 * the rows in and Vrat takes them out, or the reverse. While rows are out of the table they live
 * in m_mimo and move in and out through VyjmiRadky and VlozRadky. While they are in the table, the
 * step keeps only their numbers.
 */
#include "app/KrokPresunuRadku.h"

#include "table/TabulkaPlateb.h"

KrokPresunuRadku::KrokPresunuRadku(TabulkaPlateb &tabulka, const bool &bezUcinku, const QString &nazev, Smer smer,
                                   std::vector<int> &&radky, std::vector<QByteArray> &&mimo)
    : KrokTabulky(tabulka, bezUcinku, nazev), m_smer(smer), m_radky(std::move(radky)), m_mimo(std::move(mimo))
{
    if (m_smer == Smer::Pridany) {
        for (const int r : m_radky)
            m_bajty += m_tabulka.RadekUtf8(r).size();
    } else {
        for (const QByteArray &radek : m_mimo)
            m_bajty += radek.size();
    }
}

qint64 KrokPresunuRadku::Velikost() const
{
    // Rows in the table are the table's; the step keeps their numbers.
    const qint64 cisla = qint64(m_radky.size()) * qint64(sizeof(int));
    // Rows held out add their bytes plus ReziRadku each. For example, with a 4-byte int, two rows
    // of 100 and 60 bytes give 8 + 160 + 96 = 264.
    return m_mimo.empty() ? cisla : cisla + m_bajty + qint64(m_mimo.size()) * ReziRadku;
}

int KrokPresunuRadku::Radek() const
{
    return m_radky.empty() ? 0 : m_radky.front();
}

KrokTabulky *KrokPresunuRadku::Presun()
{
    auto *krok = new KrokPresunuRadku(m_tabulka, m_bezUcinku, text(), m_smer, std::move(m_radky), std::move(m_mimo));
    krok->m_bajty = m_bajty;
    return krok;
}

void KrokPresunuRadku::Vrat()
{
    if (m_smer == Smer::Pridany)
        Vyjmi();
    else
        Vloz();
}

void KrokPresunuRadku::Proved()
{
    if (m_smer == Smer::Pridany)
        Vloz();
    else
        Vyjmi();
}

void KrokPresunuRadku::Vyjmi()
{
    m_mimo = m_tabulka.VyjmiRadky(m_radky);
}

void KrokPresunuRadku::Vloz()
{
    m_tabulka.VlozRadky(m_radky, std::move(m_mimo));
    // The move leaves m_mimo in an unspecified state, so it is reset to empty and Velikost again
    // counts only row numbers.
    m_mimo = {};
}
