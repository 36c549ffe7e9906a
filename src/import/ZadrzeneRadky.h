#pragma once
#include "table/BlokyRadku.h"
#include "table/TPolozka.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <vector>

class TabulkaPlateb;

// Rows read from a document that must prove whole before any of them reaches
// the table. Each is made at once in the table's own form, so that handing
// them over copies nothing.
class ZadrzeneRadky
{
public:
    // The seven cells of a row in UTF-8, in the order of the columns 1..7.
    using BunkyUtf8 = std::array<QByteArrayView, TPolozka::PocetPoli>;

    void Pridej(const BunkyUtf8 &bunky);

    // Appends every row to the table in one batch and forgets them.
    void PredejDo(TabulkaPlateb &tabulka);

private:
    std::vector<QByteArray> m_radky;
    BlokyRadku m_bloky;
};
