#pragma once
#include <QString>
#include <QtGlobal>
#include <vector>

class TabulkaPlateb;

// One row of a copied selection: its number R (1..N) and its selected fields
// (bit k-1 stands for field k, 1..7).
struct VybranyRadek
{
    int radek = 0;
    quint8 pole = 0;
};

// The selected cells as order lines, as the paste reads them back: one line
// per row in the given order, each ended by LF; the fields of the columns
// from the leftmost to the rightmost one selected in any row, separated by
// tabs, a field not selected in its row left empty. A tab, CR or LF inside a
// cell is written as a space, so that every row stays one line with its
// fields in place. Whole rows come back from the paste as the same rows
// wherever the paste keeps a field as it is (see VlozText).
QString RadkyProSchranku(const TabulkaPlateb &tabulka, const std::vector<VybranyRadek> &radky);
