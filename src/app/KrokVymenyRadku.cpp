/*
 * Undo step holding the other version of each changed row, paired with its row number. VymenRadky
 * exchanges these versions with the table's, so one call serves both undo and redo.
 */
#include "app/KrokVymenyRadku.h"

#include "table/TabulkaPlateb.h"

KrokVymenyRadku::KrokVymenyRadku(TabulkaPlateb &tabulka, const bool &bezUcinku, const QString &nazev,
                                 std::vector<std::pair<int, QByteArray>> &&radky)
    : KrokTabulky(tabulka, bezUcinku, nazev), m_radky(std::move(radky))
{
    for (const auto &radek : m_radky)
        m_bajty += radek.second.size() + ReziRadku;
}

qint64 KrokVymenyRadku::Velikost() const
{
    return m_bajty;
}

int KrokVymenyRadku::Radek() const
{
    return m_radky.empty() ? 0 : m_radky.front().first;
}

KrokTabulky *KrokVymenyRadku::Presun()
{
    // The new step recounts its size from the moved rows.
    return new KrokVymenyRadku(m_tabulka, m_bezUcinku, text(), std::move(m_radky));
}

void KrokVymenyRadku::Vrat()
{
    m_tabulka.VymenRadky(m_radky);
}

void KrokVymenyRadku::Proved()
{
    m_tabulka.VymenRadky(m_radky);
}
