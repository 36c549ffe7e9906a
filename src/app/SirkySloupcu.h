#pragma once
#include <QString>

class QTableView;

// The grid's column widths: each column as wide as its title and as the
// longest value its field holds in the ABO file (so every well-formed value
// shows whole, measured once from the font, never cell by cell), and
// never narrower than its drawn width. The message column is drawn at least
// as wide as its title and takes the width the window has to spare.
namespace SirkySloupcu {

// The longest value of column `sloupec` (1..7) the ABO file carries (the
// amount up to ten billion crowns), as digits 0 to be drawn in the font's
// widest digit; empty for the message column.
QString NejdelsiHodnota(int sloupec);

// Sets every column's width for the view's current font.
void Nastav(QTableView *grid);

} // namespace SirkySloupcu
