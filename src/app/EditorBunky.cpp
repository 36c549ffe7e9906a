#include "app/EditorBunky.h"

#include "table/TabulkaPlateb.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
const char *const PuvodniText = "velmoraPuvodniText";
const char *const PuvodniRadek = "velmoraPuvodniRadek";

const TabulkaPlateb *Tabulka(const QModelIndex &index)
{
    return qobject_cast<const TabulkaPlateb *>(index.model());
}
} // namespace

QWidget *EditorBunky::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The whole row as it was: the edit becomes one step of the history
    // when the editor closes, whatever the keystrokes in between.
    if (const TabulkaPlateb *tabulka = Tabulka(index); editor && tabulka)
        editor->setProperty(PuvodniRadek, tabulka->RadekUtf8(index.row() + 1).toByteArray());
    if (auto *radek = qobject_cast<QLineEdit *>(editor)) {
        radek->setFrame(false);
        connect(radek, &QLineEdit::textEdited, this, [this, radek] {
            emit const_cast<EditorBunky *>(this)->commitData(radek);
            emit const_cast<EditorBunky *>(this)->TextZmenen();
        });
    }
    return editor;
}

void EditorBunky::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    // Only the first fill counts as the text before editing: later commits
    // of the same editor come from our own keystrokes.
    if (!editor->property(PuvodniText).isValid())
        editor->setProperty(PuvodniText, text);
    // Each keystroke's commit comes back here through the model's change
    // signal. Writing the same text again would move the cursor to the end
    // and wipe the editor's undo history, so only another text is written.
    if (auto *radek = qobject_cast<QLineEdit *>(editor); radek && radek->text() == text)
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void EditorBunky::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    const QVariant puvodni = editor ? editor->property(PuvodniRadek) : QVariant();
    const TabulkaPlateb *tabulka = Tabulka(index);
    // Also an edit that ends as it began: its keystrokes changed the table
    // on the way.
    if (puvodni.isValid() && tabulka && index.isValid())
        emit const_cast<EditorBunky *>(this)->UpravaDokoncena(index.row() + 1, puvodni.toByteArray());
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool EditorBunky::eventFilter(QObject *object, QEvent *event)
{
    auto *radek = qobject_cast<QLineEdit *>(object);
    if (event->type() == QEvent::KeyPress) {
        // Ctrl+Tab is not the next cell but the way out of the grid: it
        // passes through the editor to the grid.
        const auto *klavesa = static_cast<QKeyEvent *>(event);
        if ((klavesa->key() == Qt::Key_Tab || klavesa->key() == Qt::Key_Backtab)
            && (klavesa->modifiers() & Qt::ControlModifier))
            return false;
    }
    if (radek && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        const QString puvodni = radek->property(PuvodniText).toString();
        if (radek->text() != puvodni) {
            radek->setText(puvodni);
            emit commitData(radek);
            emit TextZmenen();
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
