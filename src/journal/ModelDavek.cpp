/*
 * Presents a fixed list of journal entries as a flat, read-only table, one row per entry in the
 * list's order, with the columns of Sloupec. Display and tooltip roles share one switch of
 * formatted text. Qt::UserRole returns the raw time, count, hellers and date for sorting, and the
 * other columns fall back to their display text.
 */
#include "journal/ModelDavek.h"

#include "common/FormatCisel.h"

ModelDavek::ModelDavek(QList<ZaznamDeniku> zaznamy, QObject *rodic)
    : QAbstractTableModel(rodic), m_zaznamy(std::move(zaznamy))
{
}

int ModelDavek::rowCount(const QModelIndex &rodic) const
{
    // Flat table: any valid parent has no children.
    return rodic.isValid() ? 0 : int(m_zaznamy.size());
}

int ModelDavek::columnCount(const QModelIndex &rodic) const
{
    return rodic.isValid() ? 0 : PocetSloupcu;
}

QVariant ModelDavek::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_zaznamy.size())
        return {};
    const ZaznamDeniku &z = m_zaznamy[index.row()];
    // Order count and total align right; every other column aligns left.
    if (role == Qt::TextAlignmentRole)
        return index.column() == Prikazu || index.column() == Celkem ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // Sort keys are raw values: a total sorts as its integer hellers, not as its formatted string.
    if (role == Qt::UserRole) {
        switch (index.column()) {
        case Cas:
            return z.cas;
        case Prikazu:
            return z.prikazu;
        case Celkem:
            return z.celkemHalere;
        case Splatnost:
            return z.splatnost;
        default:
            // Text columns sort by what they display.
            return data(index, Qt::DisplayRole);
        }
    }
    // A tooltip gets the same text as the cell.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Cas:
        // Day, month and hour carry no leading zeros; minutes and seconds always have two digits.
        return z.cas.toString(QStringLiteral("d.M.yyyy H:mm:ss"));
    case Zpusob:
        return z.TextZpusobu();
    case Stav:
        return z.TextStavu();
    case CisloDavky:
        return z.cisloDavky;
    case Prikazu:
        return QString::number(z.prikazu);
    case Celkem:
        return FormatCisel::FormatujHalere(z.celkemHalere, true);
    case Splatnost:
        // An entry without a valid due date shows an empty cell.
        return z.splatnost.isValid() ? z.splatnost.toString(QStringLiteral("d.M.yyyy")) : QString();
    case Soubor:
        return z.soubor;
    default:
        return {};
    }
}

QVariant ModelDavek::headerData(int sekce, Qt::Orientation smer, int role) const
{
    // Vertical headers and other roles keep the base class defaults.
    if (smer != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(sekce, smer, role);
    switch (sekce) {
    case Cas:
        return QStringLiteral("Datum a čas");
    case Zpusob:
        return QStringLiteral("Uloženo / odesláno");
    case Stav:
        return QStringLiteral("Stav");
    case CisloDavky:
        return QStringLiteral("Číslo dávky");
    case Prikazu:
        return QStringLiteral("Příkazů");
    case Celkem:
        return QStringLiteral("Celkem (Kč)");
    case Splatnost:
        return QStringLiteral("Splatnost");
    case Soubor:
        return QStringLiteral("Soubor");
    default:
        return {};
    }
}
