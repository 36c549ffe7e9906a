#pragma once
#include "table/TabulkaPlateb.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class KrokTabulky;
class QUndoStack;

// The undo history of the payment table. Every change of the table goes
// through here as one named step; the history keeps at most NejvicKroku
// steps and NejvicBajtu of rows outside the table, dropping the oldest
// first. The clean state of the stack is "saved": a save, an export or a
// load marks it.
class HistorieTabulky : public QObject
{
    Q_OBJECT

public:
    static constexpr int NejvicKroku = 100;
    static constexpr qint64 NejvicBajtu = qint64(512) << 20;

    explicit HistorieTabulky(TabulkaPlateb &tabulka, QObject *parent = nullptr, int nejvicKroku = NejvicKroku,
                             qint64 nejvicBajtu = NejvicBajtu);
    ~HistorieTabulky() override;

    QUndoStack *Zasobnik() const { return m_zasobnik; }

    // Row `radek` has been changed in place (a cell edit); `puvodni` is its
    // form before. Nothing is recorded when the row is the same.
    void ZaznamenejUpravu(const QString &nazev, int radek, QByteArray &&puvodni);
    // Gives each row number (1..N) its new bytes, as one step.
    void ZmenRadky(const QString &nazev, std::vector<std::pair<int, QByteArray>> &&radky);
    // Removes the rows `radky` (any order; repeats and numbers outside are
    // ignored). Gives how many went.
    int OdeberRadky(const QString &nazev, std::vector<int> radky);
    // Runs `pridani`, which may only append rows; what it appended is one
    // step, also when it ends by an exception (which passes on).
    void Pridej(const QString &nazev, const std::function<void()> &pridani);
    // Empties the table and runs `plneni` on it; the old content is one step
    // back, also when `plneni` ends by an exception (which passes on).
    void Nahrad(const QString &nazev, const std::function<void()> &plneni);

    // Undo and redo of the newest step. Throw VelmoraChyba (and drop the
    // history) when the table was changed around the history, so that no
    // step lands on the wrong rows.
    void Zpet();
    void Znovu();
    // The row the last undo or redo changed (1..N), 0 none.
    int ZmenenyRadek() const { return m_zmenenyRadek; }

    // The table is as saved (or empty), or it holds changes.
    void OznacUlozeno();
    void OznacZmeneno();
    bool JeUlozeno() const;

    // Bytes of rows the history keeps outside the table.
    qint64 Velikost() const;

private:
    void Vloz(KrokTabulky *krok);
    void Omez();
    void HlidejVerzi();

    TabulkaPlateb &m_tabulka;
    QUndoStack *m_zasobnik = nullptr;
    qint64 m_nejvicBajtu;
    bool m_bezUcinku = false;
    quint64 m_verze = 0;
    int m_zmenenyRadek = 0;
};
