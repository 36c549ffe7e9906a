#pragma once
#include <QDialog>

struct NalezStraze;
class QPushButton;

// The guard's question before a save or a send. The orders seen before may
// be fifty lines: they scroll in a text field, so the answer buttons stay on
// the screen at any font size. "Zpět" is the default, as is Esc.
class DialogStrazeDavek : public QDialog
{
    Q_OBJECT

public:
    DialogStrazeDavek(QWidget *rodic, const NalezStraze &nalez, bool kOdeslani, const QString &titulek);

    // True when the user chose to go on.
    static bool Potvrd(QWidget *rodic, const NalezStraze &nalez, bool kOdeslani, const QString &titulek);

    // Everything the dialog says, as one text.
    QString Text() const { return m_text; }

private:
    QString m_text;
};
