#pragma once
#include <QObject>
#include <QKeyCombination>

class QKeyEvent;
class QWidget;

// The window's own shortcuts hold wherever the focus is inside the window.
// A line edit (the date, an open cell editor) claims keys such as Ctrl+E
// ("end of line") before any shortcut sees them; for a key that an enabled
// action of the window has as its shortcut, this filter takes the claim
// back, after an open cell editor has handed its text to the table and
// closed. Editing keys (copy, paste, cut, undo, redo, Delete, Home, End,
// typing and moving) stay with the widget that has the focus.
//
// Any action whose parent is the window and whose shortcut context is the
// window or the application counts; actions added later need nothing here.
class ZkratkyOkna : public QObject
{
    Q_OBJECT

public:
    // Watches the events of the whole application, for the focus inside
    // `okno` only.
    explicit ZkratkyOkna(QWidget *okno);

    // Whether `klavesa` belongs to the widget that has the focus whatever
    // the window's actions say.
    static bool JeEditacni(QKeyCombination klavesa);

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    bool MaAkci(QKeyCombination klavesa) const;
    // An open cell editor holding `fokus`: its text goes to the table and
    // it closes.
    static void DokonciEditor(QWidget *fokus);

    QWidget *m_okno;
};
