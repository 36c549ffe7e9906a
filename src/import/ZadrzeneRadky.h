#pragma once
#include "common/TPolozka.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

class TabulkaPlateb;

// Rows read from a document that must prove whole before any of them reaches
// the table. Held compactly, in UTF-8 in large blocks with a small record per
// row, because a file of a million records must not cost a string per cell.
class ZadrzeneRadky
{
public:
    // The seven cells of a row, in the order of the columns 1..7.
    using Bunky = std::array<QStringView, TPolozka::PocetPoli>;
    using BunkyUtf8 = std::array<QByteArrayView, TPolozka::PocetPoli>;

    void Pridej(const Bunky &bunky);
    void Pridej(const BunkyUtf8 &bunky);

    // Appends every row to the table in one batch and forgets them.
    void PredejDo(TabulkaPlateb &tabulka);

private:
    struct Radek
    {
        std::uint32_t blok;
        std::uint32_t zacatek;
        std::array<std::uint32_t, TPolozka::PocetPoli> delky; // in bytes
    };

    // A block with room for `bajtu` more bytes; a row never spans two.
    QByteArray &Misto(qsizetype bajtu);

    std::vector<QByteArray> m_bloky;
    std::deque<Radek> m_radky;
};
