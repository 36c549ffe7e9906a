#pragma once
#include <QString>
#include <Qt>

// How the grid shows each column of the payment table (1..7): its title, its
// drawn width and the alignment of its cells. The model answers the view's
// header and alignment questions from here; the view sizes its columns.
namespace SloupceMrizky {

QString Titulek(int sloupec);
int Sirka(int sloupec);
Qt::Alignment Zarovnani(int sloupec);

} // namespace SloupceMrizky
