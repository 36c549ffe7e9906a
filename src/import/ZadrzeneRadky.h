#pragma once
#include "common/TPolozka.h"

#include <QString>
#include <array>
#include <deque>
#include <vector>

class TabulkaPlateb;

// Rows read from a document that must prove whole before any of them reaches
// the table. Held compactly (the texts in large blocks, a small record per
// row) because a file of a million records must not cost a QString per cell.
class ZadrzeneRadky
{
public:
    void Pridej(const TPolozka &polozka);
    qsizetype Pocet() const { return qsizetype(m_radky.size()); }

    // Appends every row to the table in one batch and forgets them.
    void PredejDo(TabulkaPlateb &tabulka);

private:
    struct Radek
    {
        std::size_t blok;
        qsizetype zacatek;
        std::array<qsizetype, TPolozka::PocetPoli> delky;
    };

    std::vector<QString> m_bloky;
    std::deque<Radek> m_radky;
};
