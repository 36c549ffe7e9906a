#pragma once
#include <QWidget>

class MrizkaPlateb;
class QLabel;
class QToolButton;
class TabulkaPlateb;

// The strip under the grid (PanelDolni): the buttons that move the current
// row, the counter "R z N" and the running total, which is the group total
// the ABO file will carry.
class PanelDolni : public QWidget
{
    Q_OBJECT

public:
    PanelDolni(TabulkaPlateb &tabulka, MrizkaPlateb *grid, QWidget *rodic);

    // The counter and the buttons after the current row or the rows changed.
    void ObnovPocitadlo();
    // The total after an amount changed.
    void ObnovCastkuCelkem();
    // The total of an emptied table.
    void VynulujCastku();

public slots:
    void NaZacatek();
    void Vzad();
    void Vpred();
    void NaKonec();

private:
    static QString NulovyCelkem();
    void UmistiCelkem();

    TabulkaPlateb &m_tabulka;
    MrizkaPlateb *m_grid;
    QLabel *m_pocitadlo = nullptr;
    QLabel *m_castkaCelkem = nullptr;
    QToolButton *m_naZacatek = nullptr;
    QToolButton *m_vzad = nullptr;
    QToolButton *m_vpred = nullptr;
    QToolButton *m_naKonec = nullptr;
};
