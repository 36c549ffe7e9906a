#pragma once
// Whether the preview editor's margin shows the green mark of a changed line,
// read from what the editor paints.
#include "abo/EditorABO.h"

#include <QImage>
#include <QTextBlock>

// `radek` counts from 1; the line must be in view.
inline bool ZnackaZmeny(EditorABO &editor, int radek)
{
    const QImage obraz = editor.grab().toImage();
    const QTextCursor kurzor(editor.document()->findBlockByNumber(radek - 1));
    const int y = editor.viewport()->geometry().top() + editor.cursorRect(kurzor).center().y();
    const int levy = editor.contentsRect().left();
    for (int x = levy; x < levy + editor.SirkaOkraje(); ++x)
        if (obraz.pixelColor(x, y) == QColor(0, 160, 0))
            return true;
    return false;
}
