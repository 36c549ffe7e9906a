#pragma once
#include <QUndoCommand>

class TabulkaPlateb;

// One undoable change of the payment table. Every step is recorded after
// the table has changed, so its first redo (the one QUndoStack::push calls)
// does nothing; later ones apply it again. While `bezUcinku` holds, undo and
// redo only move through the history (the history rebuilds itself that way
// when it drops its oldest steps).
class KrokTabulky : public QUndoCommand
{
public:
    KrokTabulky(TabulkaPlateb &tabulka, const bool &bezUcinku, const QString &nazev);

    void undo() final;
    void redo() final;

    // The bytes of rows the step keeps (an estimate of its memory).
    virtual qint64 Velikost() const = 0;
    // The row to show after the step is undone or redone (1..N), 0 none.
    virtual int Radek() const = 0;
    // A step with this one's content, which this one gives up: the history
    // carries its newest steps over when it drops the oldest.
    virtual KrokTabulky *Presun() = 0;

protected:
    virtual void Vrat() = 0;
    virtual void Proved() = 0;
    // Estimated bytes of one kept row beside its text.
    static constexpr qint64 ReziRadku = 48;

    TabulkaPlateb &m_tabulka;
    const bool &m_bezUcinku;

private:
    bool m_prvni = true;
};
