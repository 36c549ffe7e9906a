#pragma once
#include <QStyledItemDelegate>

// Cell editor of the payment grid. It hands every keystroke to the model at
// once, so that the running total follows the typing, while the cursor, the
// selection and the undo history of the editor stay as in any line edit; Esc
// puts the text the cell had before editing back.
class EditorBunky : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

signals:
    // The cell's text has changed in the editor and is already in the model.
    void TextZmenen();
    // An edit of row `radek` (1..N) has ended; `puvodni` is the row as it
    // was when the editor opened, in the table's own form.
    void UpravaDokoncena(int radek, const QByteArray &puvodni);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};
