#pragma once
#include "print/DokladDavky.h"

#include <QList>
#include <QPageLayout>
#include <QSizeF>

class QPagedPaintDevice;

// The printout's pages, drawn with QPainter. The layout is reckoned in points
// on the device's printable area, so the same code draws the same pages on a
// QPdfWriter and on a QPrinter (the preview, a real printer): only the scale
// to the device's resolution differs. The page breaks do not depend on font
// metrics, only on the area's height.
class TiskDokladu
{
public:
    explicit TiskDokladu(const DokladDavky &doklad);

    // A4 landscape with the printout's margins: the orders' columns fit on
    // one line.
    static QPageLayout RozvrzeniStrany();

    // How many pages the document takes on a printable area of `plocha` points.
    int PocetStran(const QSizeF &plocha) const;

    // Draws every page on `zarizeni` in its current page layout. Throws
    // VelmoraChyba when the device cannot be painted on.
    void Kresli(QPagedPaintDevice &zarizeni) const;

private:
    // Rows [od, po) on one page; the last page also holds the total and the
    // signature places.
    struct Strana
    {
        qsizetype od = 0;
        qsizetype po = 0;
        bool zaver = false;
    };
    QList<Strana> Strany(double vyska) const;
    double VyskaZahlavi() const;

    const DokladDavky &m_doklad;
};
