#pragma once
#include <QList>
#include <QRect>

class QWidget;

// A row of controls at their drawn places and sizes, which are the minimum:
// a control whose text needs more room grows (under a wider or larger font),
// and the controls right of it move when it would reach them, keeping the
// drawn gap between them (a wide gap only up to NejvetsiMezera).
class RadaOvladacu
{
public:
    static constexpr int NejvetsiMezera = 24;

    void Pridej(QWidget *ovladac, const QRect &navrh);
    // Places every control; gives the rectangle that holds them all.
    QRect Rozmisti() const;

private:
    struct Misto
    {
        QWidget *ovladac;
        QRect navrh;
    };
    QList<Misto> m_mista;
};
