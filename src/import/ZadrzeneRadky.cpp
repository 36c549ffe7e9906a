#include "import/ZadrzeneRadky.h"

#include "app/TabulkaPlateb.h"

namespace {
// Large enough that the block list stays short, small enough that the unused
// tail of the last block does not matter.
constexpr qsizetype VelikostBloku = qsizetype(1) << 20;
} // namespace

void ZadrzeneRadky::Pridej(const TPolozka &polozka)
{
    qsizetype delka = 0;
    for (int s = 1; s <= TPolozka::PocetPoli; ++s)
        delka += polozka.Pole(s).size();

    // A row never spans two blocks; an oversized one gets its own block.
    if (m_bloky.empty() || m_bloky.back().size() + delka > m_bloky.back().capacity()) {
        m_bloky.emplace_back();
        m_bloky.back().reserve(std::max(delka, VelikostBloku));
    }
    QString &blok = m_bloky.back();
    Radek radek{m_bloky.size() - 1, blok.size(), {}};
    for (int s = 1; s <= TPolozka::PocetPoli; ++s) {
        const QString &pole = polozka.Pole(s);
        blok += pole;
        radek.delky[std::size_t(s - 1)] = pole.size();
    }
    m_radky.push_back(radek);
}

void ZadrzeneRadky::PredejDo(TabulkaPlateb &tabulka)
{
    TabulkaPlateb::Davka davka(tabulka);
    std::size_t uvolneno = 0;
    while (!m_radky.empty()) {
        const Radek &radek = m_radky.front();
        // Each block is freed once its rows are in the table, so the copy
        // in the table and the held-back one do not both grow to full size.
        for (; uvolneno < radek.blok; ++uvolneno)
            m_bloky[uvolneno] = QString();
        const QStringView blok(m_bloky[radek.blok]);
        const int r = tabulka.PridejRadek();
        qsizetype pozice = radek.zacatek;
        for (int s = 1; s <= TPolozka::PocetPoli; ++s) {
            const qsizetype delka = radek.delky[std::size_t(s - 1)];
            if (delka > 0)
                tabulka.NastavBunku(s, r, blok.mid(pozice, delka));
            pozice += delka;
        }
        m_radky.pop_front();
    }
    m_bloky.clear();
}
