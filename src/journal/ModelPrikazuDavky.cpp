/*
 * Shows the orders of one batch as a flat, read-only table, each row one PrikazDavky in the
 * vector's order. Nastav replaces the whole vector inside a model reset, so attached views reread
 * everything. A line that is not an order keeps its row, showing only its number and a notice.
 * Qt::UserRole gives numeric sort keys.
 */
#include "journal/ModelPrikazuDavky.h"

#include "common/FormatCisel.h"

void ModelPrikazuDavky::Nastav(std::vector<PrikazDavky> prikazy)
{
    // The reset brackets the swap, so views never pair old rows with the new row count.
    beginResetModel();
    m_prikazy = std::move(prikazy);
    endResetModel();
}

int ModelPrikazuDavky::rowCount(const QModelIndex &rodic) const
{
    return rodic.isValid() ? 0 : int(m_prikazy.size());
}

int ModelPrikazuDavky::columnCount(const QModelIndex &rodic) const
{
    return rodic.isValid() ? 0 : PocetSloupcu;
}

QVariant ModelPrikazuDavky::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= m_prikazy.size())
        return {};
    const PrikazDavky &p = m_prikazy[std::size_t(index.row())];
    // Only the account column aligns left; the numbers align right.
    if (role == Qt::TextAlignmentRole)
        return index.column() == Ucet ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::UserRole) {
        switch (index.column()) {
        case Radek:
            // Row numbers are one-based: row 0 shows 1.
            return index.row() + 1;
        case Castka:
            return qint64(p.halere);
        case VariabilniSymbol:
            // The variable symbol sorts as an unsigned integer, so 9 sorts before 10.
            return quint64(p.variabilniSymbol);
        default:
            return data(index, Qt::DisplayRole);
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    // A line without the item form shows its number and a notice in the account column; the other
    // cells stay empty.
    if (!p.citelny)
        return index.column() == Radek ? QVariant(index.row() + 1)
             : index.column() == Ucet  ? QVariant(QStringLiteral("(řádek nemá tvar příkazu)"))
                                       : QVariant();
    switch (index.column()) {
    case Radek:
        return index.row() + 1;
    case Ucet:
        return p.Ucet();
    case Castka:
        return FormatCisel::FormatujHalere(p.halere, true);
    case VariabilniSymbol:
        // A zero variable symbol shows an empty cell.
        return p.variabilniSymbol ? QVariant(QString::number(p.variabilniSymbol)) : QVariant();
    default:
        return {};
    }
}

QVariant ModelPrikazuDavky::headerData(int sekce, Qt::Orientation smer, int role) const
{
    if (smer != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(sekce, smer, role);
    switch (sekce) {
    case Radek:
        return QStringLiteral("Řádek");
    case Ucet:
        return QStringLiteral("Účet příjemce");
    case Castka:
        return QStringLiteral("Částka (Kč)");
    case VariabilniSymbol:
        return QStringLiteral("Variabilní symbol");
    default:
        return {};
    }
}
