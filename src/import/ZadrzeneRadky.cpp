/*
 * Rows are packed by BlokyRadku as they are added; PredejDo moves them out and resets the list to
 * empty.
 */
#include "import/ZadrzeneRadky.h"

#include "table/TabulkaPlateb.h"

void ZadrzeneRadky::Pridej(const BunkyUtf8 &bunky)
{
    m_radky.push_back(m_bloky.Sloz(bunky));
}

void ZadrzeneRadky::PredejDo(TabulkaPlateb &tabulka)
{
    tabulka.PridejRadky(std::move(m_radky));
    m_radky = {};
}
