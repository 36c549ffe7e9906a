#pragma once
// Driving the main window's grid as a user would.
#include "app/Thlavni.h"

#include <QLineEdit>

// Opens the cell editor of row `radek`'s amount and gives it; none when no
// editor opened. A closed editor lingers hidden until it is deleted, so only
// a visible one counts.
inline QLineEdit *OtevriEditorCastky(Thlavni &okno, int radek)
{
    const QModelIndex bunka = okno.Tabulka().index(radek - 1, 2);
    okno.Grid1()->setCurrentIndex(bunka);
    okno.Grid1()->edit(bunka);
    for (QLineEdit *editor : okno.Grid1()->findChildren<QLineEdit *>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}
