/*
 * Base of the table undo steps: undo and redo call the subclass's Vrat and Proved only while the
 * shared bezUcinku flag is false.
 */
#include "app/KrokTabulky.h"

KrokTabulky::KrokTabulky(TabulkaPlateb &tabulka, const bool &bezUcinku, const QString &nazev)
    : QUndoCommand(nazev), m_tabulka(tabulka), m_bezUcinku(bezUcinku)
{
}

void KrokTabulky::undo()
{
    if (!m_bezUcinku)
        Vrat();
}

void KrokTabulky::redo()
{
    if (std::exchange(m_prvni, false) || m_bezUcinku)
        return;
    Proved();
}
