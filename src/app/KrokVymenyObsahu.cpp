/*
 * Undo step that swaps the table's whole content with the content it keeps, in the same way for
 * undo and for redo. m_bajty holds the size of both sides, the kept content first. Each swap
 * exchanges the two figures, so Velikost reports whichever content is out of the table at the
 * time.
 */
#include "app/KrokVymenyObsahu.h"

#include <utility>

namespace {
qint64 Bajty(const std::vector<QByteArray> &radky)
{
    qint64 bajty = 0;
    for (const QByteArray &radek : radky)
        bajty += radek.size();
    return bajty;
}
} // namespace

KrokVymenyObsahu::KrokVymenyObsahu(TabulkaPlateb &tabulka, const bool &bezUcinku, const QString &nazev,
                                   TabulkaPlateb::Obsah &&obsah)
    : KrokTabulky(tabulka, bezUcinku, nazev), m_obsah(std::move(obsah))
{
    m_bajty[0] = Bajty(m_obsah.radky) + qint64(m_obsah.radky.size()) * ReziRadku;
    // The table's side counts ReziRadku per record, as the kept side does, so the two figures stay
    // comparable after a swap.
    qint64 tabulky = qint64(m_tabulka.PocetZaznamu()) * ReziRadku;
    for (int r = 1; r <= m_tabulka.PocetZaznamu(); ++r)
        tabulky += m_tabulka.RadekUtf8(r).size();
    m_bajty[1] = tabulky;
}

qint64 KrokVymenyObsahu::Velikost() const
{
    // Only what is out of the table counts: the rows in it are the table's.
    return m_bajty[0];
}

KrokTabulky *KrokVymenyObsahu::Presun()
{
    auto *krok = new KrokVymenyObsahu(m_tabulka, m_bezUcinku, text(), TabulkaPlateb::Obsah{});
    krok->m_obsah = std::move(m_obsah);
    krok->m_bajty[0] = m_bajty[0];
    krok->m_bajty[1] = m_bajty[1];
    return krok;
}

void KrokVymenyObsahu::Vrat()
{
    Vymen();
}

void KrokVymenyObsahu::Proved()
{
    Vymen();
}

void KrokVymenyObsahu::Vymen()
{
    m_tabulka.VymenObsah(m_obsah);
    std::swap(m_bajty[0], m_bajty[1]);
}
