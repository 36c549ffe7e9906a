#pragma once
#include <QObject>

class QAbstractItemModel;
class QHeaderView;

// Keeps the row-number column (the grid's vertical header) as wide as the
// largest row number needs in bold, the way the current row's number is
// drawn; never narrower than its drawn 40 pixels.
class CislaRadku : public QObject
{
    Q_OBJECT

public:
    static constexpr int NejmensiSirka = 40;

    CislaRadku(QHeaderView *zahlavi, QAbstractItemModel *model);

    // The width the header needs for `radku` rows.
    int Sirka(int radku) const;

public slots:
    void Obnov();

private:
    QHeaderView *m_zahlavi;
    QAbstractItemModel *m_model;
};
