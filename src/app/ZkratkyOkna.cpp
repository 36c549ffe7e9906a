/*
 * A filter on the whole application that lets the window's action shortcuts win over line edits.
 * For each ShortcutOverride sent to a widget of this window, JeEditacni and MaAkci decide whether
 * the key is left alone. When the key is not an editing key and an enabled action holds it,
 * DokonciEditor commits and closes an open cell editor, and the event is ignored so that Qt's
 * shortcut lookup reaches the action.
 */
#include "app/ZkratkyOkna.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

ZkratkyOkna::ZkratkyOkna(QWidget *okno) : QObject(okno), m_okno(okno)
{
    // ShortcutOverride goes to the focus widget, not to the window, so only a filter on qApp sees
    // it; the parent makes the window own this object.
    qApp->installEventFilter(this);
}

bool ZkratkyOkna::JeEditacni(QKeyCombination klavesa)
{
    const int k = klavesa.key();
    // Function keys never count as editing, so F1 to F35 reach the actions even inside a line
    // edit, with or without modifiers.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F35)
        return false;
    // The keypad and group-switch bits are dropped, so a keypad arrow counts as the same key as
    // the main one.
    const Qt::KeyboardModifiers s = klavesa.keyboardModifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // Typing, moving and deleting, also with Shift.
    if (!(s & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return true;
    // With Ctrl, Alt or Meta these keys still edit, as Ctrl+Left does (a word back) or
    // Ctrl+Backspace.
    switch (k) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
        return true;
    default:
        break;
    }
    const QKeySequence sekvence(klavesa);
    for (QKeySequence::StandardKey standard : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                               QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
        if (QKeySequence::keyBindings(standard).contains(sekvence))
            return true;
    // The usual ones, whatever the platform's list says.
    const int znak = k;
    // Exact equality, so Ctrl+Shift+Z counts as editing but Ctrl+Alt+C does not.
    const bool ctrl = s == Qt::ControlModifier || s == (Qt::ControlModifier | Qt::ShiftModifier);
    return ctrl && (znak == Qt::Key_C || znak == Qt::Key_V || znak == Qt::Key_X || znak == Qt::Key_Z
                    || znak == Qt::Key_Y || znak == Qt::Key_A);
}

bool ZkratkyOkna::MaAkci(QKeyCombination klavesa) const
{
    const QKeySequence sekvence(klavesa);
    // Direct children only. A disabled action would not fire, and a widget-scoped one answers only
    // on its own widget, so both are skipped.
    for (QAction *akce : m_okno->findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
        if (!akce->isEnabled() || akce->shortcutContext() == Qt::WidgetShortcut
            || akce->shortcutContext() == Qt::WidgetWithChildrenShortcut)
            continue;
        if (akce->shortcuts().contains(sekvence))
            return true;
    }
    return false;
}

void ZkratkyOkna::DokonciEditor(QWidget *fokus)
{
    // The walk goes up from the focus widget. An editor is the widget whose parent is the viewport
    // of an item view.
    for (QWidget *w = fokus; w; w = w->parentWidget()) {
        auto *pohled = qobject_cast<QAbstractItemView *>(w->parentWidget() ? w->parentWidget()->parentWidget()
                                                                            : nullptr);
        if (!pohled || w->parentWidget() != pohled->viewport())
            continue;
        // `w` is an editor the view opened in its viewport.
        QAbstractItemDelegate *delegat = pohled->itemDelegateForIndex(pohled->currentIndex());
        // With no delegate nothing is committed and the editor stays open.
        if (!delegat)
            return;
        // Commit comes before close. Closing first would discard the text. NoHint leaves the
        // current cell where it is.
        emit delegat->commitData(w);
        emit delegat->closeEditor(w, QAbstractItemDelegate::NoHint);
        return;
    }
}

bool ZkratkyOkna::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride || !objekt->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(objekt);
    // Dialogs are windows of their own, so their line edits keep every key.
    if (widget->window() != m_okno)
        return false;
    auto *klavesa = static_cast<QKeyEvent *>(event);
    const QKeyCombination kombinace = klavesa->keyCombination();
    // Key_unknown comes, for example, with a modifier pressed alone.
    if (kombinace.key() == Qt::Key_unknown || JeEditacni(kombinace) || !MaAkci(kombinace))
        return false;
    // Not claimed: the window's shortcut runs, on the committed table.
    DokonciEditor(QApplication::focusWidget());
    // The ignored override lets Qt try the shortcuts. Returning true keeps the focus widget from
    // claiming the key.
    klavesa->ignore();
    return true;
}
