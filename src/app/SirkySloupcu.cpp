#include "app/SirkySloupcu.h"

#include "table/SloupceMrizky.h"
#include "table/TabulkaPlateb.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace SirkySloupcu {

QString NejdelsiHodnota(int sloupec)
{
    switch (sloupec) {
    case 1: return QStringLiteral("000000-0000000000"); // prefix and base
    case 2: return QStringLiteral("0000");
    // Up to ten billion crowns, to the heller: larger amounts, far beyond a
    // batch, still export but show cut.
    case 3: return QStringLiteral("0000000000,00");
    case 4: return QStringLiteral("0000000000");
    case 5: return QStringLiteral("0000");
    case 6: return QStringLiteral("0000000000");
    default: return {};
    }
}

namespace {
// A cell's text between the margins the view draws around it.
int SirkaTextu(const QTableView *grid, QString vzor)
{
    const QFontMetrics miry(grid->font());
    QChar cislice = u'0';
    int nejsirsi = 0;
    for (char16_t c = u'0'; c <= u'9'; ++c) {
        if (miry.horizontalAdvance(QChar(c)) > nejsirsi) {
            nejsirsi = miry.horizontalAdvance(QChar(c));
            cislice = QChar(c);
        }
    }
    vzor.replace(u'0', cislice);
    const int okraj = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return miry.horizontalAdvance(vzor) + 2 * okraj + 1 + grid->showGrid();
}
} // namespace

void Nastav(QTableView *grid)
{
    QHeaderView *sloupce = grid->horizontalHeader();
    for (int s = 1; s <= TabulkaPlateb::PocetSloupcu; ++s) {
        const QString vzor = NejdelsiHodnota(s);
        int sirka = sloupce->sectionSizeHint(s - 1);
        // The message column, last, stretches over the rest: the header keeps
        // a stretched section at least as wide as it was set, so it is set
        // to its title alone, or a vertical scroll bar would push the grid
        // into a horizontal one.
        if (!vzor.isEmpty())
            sirka = std::max({sirka, SloupceMrizky::Sirka(s), SirkaTextu(grid, vzor)});
        grid->setColumnWidth(s - 1, sirka);
    }
}

} // namespace SirkySloupcu
