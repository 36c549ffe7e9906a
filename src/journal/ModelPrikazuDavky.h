#pragma once
#include "journal/OtiskDavky.h"

#include <QAbstractTableModel>
#include <vector>

// The orders of one batch, in the file's order: read-only; Qt::UserRole gives
// the value to sort by.
class ModelPrikazuDavky : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Sloupec { Radek, Ucet, Castka, VariabilniSymbol, PocetSloupcu };

    explicit ModelPrikazuDavky(QObject *rodic = nullptr) : QAbstractTableModel(rodic) {}

    void Nastav(std::vector<PrikazDavky> prikazy);

    int rowCount(const QModelIndex &rodic = {}) const override;
    int columnCount(const QModelIndex &rodic = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int sekce, Qt::Orientation smer, int role = Qt::DisplayRole) const override;

private:
    std::vector<PrikazDavky> m_prikazy;
};
