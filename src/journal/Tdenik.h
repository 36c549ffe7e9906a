#pragma once
#include <QDialog>

class Denik;
class ModelDavek;
class ModelPrikazuDavky;
class QLabel;
class QSortFilterProxyModel;
class QTableView;

// "Odeslané a uložené dávky": the journal, newest first, with the orders of
// the selected batch below. Read-only; every column sorts.
class Tdenik : public QDialog
{
    Q_OBJECT

public:
    Tdenik(QWidget *vlastnik, Denik &denik);

    QTableView *Davky() const { return m_davky; }
    QTableView *Prikazy() const { return m_prikazy; }

protected:
    void changeEvent(QEvent *udalost) override;

private:
    void VyberZmenen();
    // Row heights and column widths for the tables' font.
    void RadkyPodlePisma();

    Denik &m_denik;
    ModelDavek *m_modelDavek = nullptr;
    QSortFilterProxyModel *m_razeni = nullptr;
    ModelPrikazuDavky *m_modelPrikazu = nullptr;
    QSortFilterProxyModel *m_razeniPrikazu = nullptr;
    QTableView *m_davky = nullptr;
    QTableView *m_prikazy = nullptr;
    QLabel *m_popisPrikazu = nullptr;
};
