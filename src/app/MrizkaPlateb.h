#pragma once
#include <QTableView>
#include <vector>

class HistorieTabulky;
class QAction;
class TabulkaPlateb;

// The payment grid (Grid1) as users of any table program expect it: the
// highlight is always where typing goes, Enter edits and then moves down,
// Delete and Backspace empty the selected cells, Delete removes whole
// selected rows, Ctrl+C copies the selection as order lines, Ctrl+Tab leaves
// the grid. The commands that change or copy the table are the main
// window's actions, so they run through its guard; the grid triggers them
// from its keys and its context menu and carries them out when asked.
class MrizkaPlateb : public QTableView
{
    Q_OBJECT

public:
    explicit MrizkaPlateb(TabulkaPlateb &tabulka, QWidget *parent = nullptr);

    struct Akce
    {
        QAction *kopirovat = nullptr;
        QAction *vlozit = nullptr;
        QAction *vymazatBunky = nullptr;
        QAction *smazatRadky = nullptr;
    };
    void NastavAkce(const Akce &akce);
    // Changes of the table made here go through `historie` as undo steps.
    void NastavHistorii(HistorieTabulky *historie) { m_historie = historie; }
    // Ends an open cell editor, keeping what was typed.
    void UkonciUpravu();

    // Makes row R (1..N) current in the current column, selected alone and
    // scrolled into view.
    void PrejdiNaRadek(int radek);

    // Scrolls rows `prvni` to `posledni` (1..N) into view, as many as fit
    // with the first one among them; the current cell stays.
    void UkazRadky(int prvni, int posledni);

    // Whether the selection is made of whole rows only (row header clicks).
    bool VybranyCeleRadky() const;
    // Removes every row that has a selected cell; the row below the first
    // removed one becomes current. Gives how many rows went.
    int SmazVybraneRadky();
    // Empties every selected cell. Gives how many cells changed.
    int VymazVybraneBunky();
    // Puts the selected cells on the clipboard as order lines.
    void KopirujVyber() const;

    // The grid's context menu, filled from the actions; the caller owns it.
    QMenu *VytvorMenu(QWidget *rodic) const;

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Column widths and row heights for the grid's font.
    void RozmeryPodlePisma();
    void PrejdiNa(int radek, int sloupec);
    void UkazMenu(const QPoint &kde);
    std::vector<int> RadkyVyberu() const;

    TabulkaPlateb &m_tabulka;
    HistorieTabulky *m_historie = nullptr;
    Akce m_akce;
};
