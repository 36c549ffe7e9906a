/*
 * Declares the read-only table model over its own copy of a list of journal entries. The Sloupec
 * enumerators number the columns in display order, and PocetSloupcu is the column count.
 */
#pragma once
#include "journal/ZaznamDeniku.h"

#include <QAbstractTableModel>
#include <QList>

// The journal's batches for a table: read-only; Qt::UserRole gives the value
// to sort by.
class ModelDavek : public QAbstractTableModel
{
    Q_OBJECT

public:
    // PocetSloupcu must stay last, because columnCount returns it.
    enum Sloupec { Cas, Zpusob, Stav, CisloDavky, Prikazu, Celkem, Splatnost, Soubor, PocetSloupcu };

    explicit ModelDavek(QList<ZaznamDeniku> zaznamy, QObject *rodic = nullptr);

    int rowCount(const QModelIndex &rodic = {}) const override;
    int columnCount(const QModelIndex &rodic = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int sekce, Qt::Orientation smer, int role = Qt::DisplayRole) const override;

    // No bounds check: radek must be a valid row of this model.
    const ZaznamDeniku &Zaznam(int radek) const { return m_zaznamy[radek]; }

private:
    QList<ZaznamDeniku> m_zaznamy;
};
