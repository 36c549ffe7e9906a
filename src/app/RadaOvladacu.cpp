#include "app/RadaOvladacu.h"

#include <QWidget>

void RadaOvladacu::Pridej(QWidget *ovladac, const QRect &navrh)
{
    m_mista.append({ovladac, navrh});
}

QRect RadaOvladacu::Rozmisti() const
{
    QRect vse;
    int predchozi = -1; // drawn right edge of the control before
    int vpravo = -1;    // its right edge as placed
    for (const Misto &m : m_mista) {
        const QSize potreba = m.ovladac->sizeHint();
        int x = m.navrh.x();
        if (predchozi >= 0) {
            // A wide gap (the one that sets groups apart) gives way first.
            const int mezera = qMin(m.navrh.x() - predchozi, NejvetsiMezera);
            x = qMax(x, vpravo + mezera);
        }
        const QRect kam(x, m.navrh.y(), qMax(m.navrh.width(), potreba.width()),
                        qMax(m.navrh.height(), potreba.height()));
        m.ovladac->setGeometry(kam);
        predchozi = m.navrh.x() + m.navrh.width();
        vpravo = kam.x() + kam.width();
        vse |= kam;
    }
    return vse;
}
