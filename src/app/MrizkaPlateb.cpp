#include "app/MrizkaPlateb.h"

#include "app/CislaRadku.h"
#include "app/HistorieTabulky.h"
#include "app/SirkySloupcu.h"
#include "import/KopieRadku.h"
#include "import/PresneRadky.h"
#include "table/TabulkaPlateb.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <map>
#include <memory>

namespace {
void Spust(QAction *akce)
{
    if (akce)
        akce->trigger();
}

bool JePohyb(int klavesa)
{
    switch (klavesa) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}
} // namespace

MrizkaPlateb::MrizkaPlateb(TabulkaPlateb &tabulka, QWidget *parent) : QTableView(parent), m_tabulka(tabulka)
{
    setModel(&m_tabulka);
    setGridStyle(Qt::DotLine);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);

    QHeaderView *sloupce = horizontalHeader();
    sloupce->setSectionsMovable(false);
    sloupce->setSectionResizeMode(QHeaderView::Interactive);
    sloupce->setHighlightSections(false);
    // Drawn widths are the least; titles and the longest values get what
    // they need under the user's font. The message column takes the rest.
    sloupce->setStretchLastSection(true);

    QHeaderView *cisla = verticalHeader();
    new CislaRadku(cisla, &m_tabulka);
    cisla->setSectionResizeMode(QHeaderView::Fixed);
    cisla->setSectionsMovable(false);
    RozmeryPodlePisma();

    cisla->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cisla, &QWidget::customContextMenuRequested, this, [this, cisla](const QPoint &kde) {
        // A right click on the number of a row outside the selection picks
        // that row, as a left click would; inside it keeps the selection.
        const int radek = cisla->logicalIndexAt(kde);
        if (radek >= 0 && !selectionModel()->rowIntersectsSelection(radek, {}))
            selectRow(radek);
        UkazMenu(cisla->mapToGlobal(kde));
    });
}

void MrizkaPlateb::NastavAkce(const Akce &akce)
{
    m_akce = akce;
}

void MrizkaPlateb::PrejdiNaRadek(int radek)
{
    const QModelIndex aktualni = currentIndex();
    PrejdiNa(radek, aktualni.isValid() ? aktualni.column() : 0);
}

void MrizkaPlateb::UkazRadky(int prvni, int posledni)
{
    const int sloupec = qMax(0, currentIndex().column());
    const QModelIndex od = m_tabulka.index(prvni - 1, sloupec);
    const QModelIndex po = m_tabulka.index(posledni - 1, sloupec);
    if (!od.isValid() || !po.isValid())
        return;
    // Rows just appended: the scroll range must know them before the move.
    updateGeometries();
    scrollTo(po);
    scrollTo(od);
}

void MrizkaPlateb::PrejdiNa(int radek, int sloupec)
{
    const QModelIndex cil = m_tabulka.index(radek - 1, sloupec);
    if (!cil.isValid())
        return;
    selectionModel()->setCurrentIndex(cil, QItemSelectionModel::ClearAndSelect);
    scrollTo(cil);
}

bool MrizkaPlateb::VybranyCeleRadky() const
{
    const QItemSelection vyber = selectionModel()->selection();
    if (vyber.isEmpty())
        return false;
    return std::all_of(vyber.cbegin(), vyber.cend(), [this](const QItemSelectionRange &u) {
        return u.left() == 0 && u.right() == m_tabulka.columnCount() - 1;
    });
}

std::vector<int> MrizkaPlateb::RadkyVyberu() const
{
    std::vector<int> radky;
    for (const QItemSelectionRange &u : selectionModel()->selection()) {
        for (int r = u.top(); r <= u.bottom(); ++r)
            radky.push_back(r + 1);
    }
    return radky;
}

int MrizkaPlateb::SmazVybraneRadky()
{
    std::vector<int> radky = RadkyVyberu();
    if (radky.empty())
        return 0;
    const int prvni = *std::min_element(radky.cbegin(), radky.cend());
    const QModelIndex aktualni = currentIndex();
    const int sloupec = aktualni.isValid() ? aktualni.column() : 0;
    const int odebrano = m_historie ? m_historie->OdeberRadky(QStringLiteral("Smazání řádků"), std::move(radky))
                                    : m_tabulka.OdeberRadky(std::move(radky));
    // The row that moved up into the first gap is where the user goes on.
    if (m_tabulka.PocetZaznamu() > 0)
        PrejdiNa(std::min(prvni, m_tabulka.PocetZaznamu()), sloupec);
    return odebrano;
}

int MrizkaPlateb::VymazVybraneBunky()
{
    // The selected fields of each row as a bit mask; each changed row once.
    std::map<int, quint8> pole;
    for (const QItemSelectionRange &u : selectionModel()->selection()) {
        quint8 maska = 0;
        for (int s = u.left(); s <= u.right(); ++s)
            maska |= quint8(1u << s);
        for (int r = u.top(); r <= u.bottom(); ++r)
            pole[r + 1] |= maska;
    }
    int zmeneno = 0;
    std::vector<std::pair<int, QByteArray>> nove;
    for (const auto &[radek, maska] : pole) {
        QByteArray bajty;
        for (int s = 1; s <= TabulkaPlateb::PocetSloupcu; ++s) {
            if (!(maska & (1u << (s - 1))) || m_tabulka.Bunka(s, radek).isEmpty())
                continue;
            bajty = TabulkaPlateb::RadekSPolem(bajty.isNull() ? m_tabulka.RadekUtf8(radek) : QByteArrayView(bajty),
                                               s, u"");
            ++zmeneno;
        }
        if (!bajty.isNull())
            nove.emplace_back(radek, std::move(bajty));
    }
    if (m_historie) {
        m_historie->ZmenRadky(QStringLiteral("Vymazání obsahu buněk"), std::move(nove));
    } else {
        m_tabulka.VymenRadky(nove);
    }
    return zmeneno;
}

void MrizkaPlateb::UkonciUpravu()
{
    if (state() != EditingState)
        return;
    QWidget *editor = indexWidget(currentIndex());
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void MrizkaPlateb::KopirujVyber() const
{
    const QItemSelection vyber = selectionModel()->selection();
    if (vyber.isEmpty())
        return;
    int horni = m_tabulka.PocetZaznamu();
    int dolni = -1;
    for (const QItemSelectionRange &u : vyber) {
        horni = std::min(horni, u.top());
        dolni = std::max(dolni, u.bottom());
    }
    // The selected fields of each row as a bit mask, rows in table order.
    std::vector<quint8> pole(std::size_t(dolni - horni + 1), 0);
    for (const QItemSelectionRange &u : vyber) {
        quint8 maska = 0;
        for (int s = u.left(); s <= u.right(); ++s)
            maska |= quint8(1u << s);
        for (int r = u.top(); r <= u.bottom(); ++r)
            pole[std::size_t(r - horni)] |= maska;
    }
    std::vector<VybranyRadek> radky;
    for (std::size_t i = 0; i < pole.size(); ++i) {
        if (pole[i] != 0)
            radky.push_back({horni + int(i) + 1, pole[i]});
    }
    // The order lines for any program, the exact cells for this one.
    auto *data = new QMimeData;
    data->setText(RadkyProSchranku(m_tabulka, radky));
    data->setData(QLatin1String(FormatPresnychRadku), PresneRadkyProSchranku(VybranePolozky(m_tabulka, radky)));
    QGuiApplication::clipboard()->setMimeData(data);
}

QMenu *MrizkaPlateb::VytvorMenu(QWidget *rodic) const
{
    auto *menu = new QMenu(rodic);
    menu->setObjectName(QStringLiteral("MenuGrid1"));
    for (QAction *akce : {m_akce.kopirovat, m_akce.vlozit})
        if (akce)
            menu->addAction(akce);
    menu->addSeparator();
    for (QAction *akce : {m_akce.vymazatBunky, m_akce.smazatRadky})
        if (akce)
            menu->addAction(akce);
    return menu;
}

void MrizkaPlateb::UkazMenu(const QPoint &kde)
{
    std::unique_ptr<QMenu> menu(VytvorMenu(this));
    menu->exec(kde);
}

void MrizkaPlateb::contextMenuEvent(QContextMenuEvent *event)
{
    QPoint kde = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse && currentIndex().isValid())
        kde = viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft());
    UkazMenu(kde);
}

void MrizkaPlateb::keyPressEvent(QKeyEvent *event)
{
    const int klavesa = event->key();
    const Qt::KeyboardModifiers modifikatory = event->modifiers() & ~Qt::KeypadModifier;

    // Ctrl+Tab leaves the grid along the window's focus order (Tab itself
    // moves between cells); an open editor keeps what was typed.
    if ((klavesa == Qt::Key_Tab || klavesa == Qt::Key_Backtab) && (modifikatory & Qt::ControlModifier)) {
        const bool vpred = klavesa == Qt::Key_Tab && !(modifikatory & Qt::ShiftModifier);
        if (state() == EditingState)
            setFocus(Qt::OtherFocusReason); // the editor commits as it loses focus
        QFrame::focusNextPrevChild(vpred);
        event->accept();
        return;
    }
    // Keys of an open editor never reach here; these act on the grid.
    if (state() != EditingState) {
        if ((klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) && modifikatory == Qt::NoModifier) {
            if (currentIndex().isValid())
                edit(currentIndex(), EditKeyPressed, event);
            event->accept();
            return;
        }
        if (klavesa == Qt::Key_Delete && modifikatory == Qt::NoModifier) {
            Spust(VybranyCeleRadky() ? m_akce.smazatRadky : m_akce.vymazatBunky);
            event->accept();
            return;
        }
        if (klavesa == Qt::Key_Backspace && modifikatory == Qt::NoModifier) {
            Spust(m_akce.vymazatBunky);
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Copy)) {
            Spust(m_akce.kopirovat);
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags MrizkaPlateb::selectionCommand(const QModelIndex &index,
                                                                   const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags prikaz = QTableView::selectionCommand(index, event);
    // With Ctrl held, Qt moves the current cell and leaves the highlight
    // behind (to add far cells by Ctrl+Space). Typing goes to the current
    // cell, so here the highlight moves with it; Ctrl+Shift extends the
    // selection as Shift does.
    if (index.isValid() && event && event->type() == QEvent::KeyPress && prikaz == QItemSelectionModel::NoUpdate
        && selectionMode() == ExtendedSelection) {
        const auto *klavesa = static_cast<const QKeyEvent *>(event);
        if (JePohyb(klavesa->key()) && (klavesa->modifiers() & Qt::ControlModifier)) {
            if ((klavesa->modifiers() & Qt::ShiftModifier) && klavesa->key() != Qt::Key_Backtab)
                return QItemSelectionModel::SelectCurrent;
            return QItemSelectionModel::ClearAndSelect;
        }
    }
    return prikaz;
}

void MrizkaPlateb::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The delegate ends an edit by Enter with this hint (Tab with
    // EditNextItem, Esc with RevertModelCache): the cell below becomes
    // current, as in any spreadsheet; the last row stays. The delegate
    // closes the editor later than the key, so the move starts from the
    // edited cell, and only while it is still the current one.
    const QModelIndex upravena = editor ? indexAt(editor->geometry().center()) : QModelIndex();
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache && upravena.isValid() && upravena == currentIndex()
        && upravena.row() + 1 < model()->rowCount())
        PrejdiNa(upravena.row() + 2, upravena.column());
}

void MrizkaPlateb::RozmeryPodlePisma()
{
    SirkySloupcu::Nastav(this);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void MrizkaPlateb::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // The desktop's font, or a style sheet's, which reaches the grid only
    // when it is polished: values must show whole, never cut to "…".
    if (event->type() == QEvent::FontChange)
        RozmeryPodlePisma();
}
