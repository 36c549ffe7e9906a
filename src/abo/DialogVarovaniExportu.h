#pragma once
#include "abo/VarovaniExportu.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class SeznamKoduBank;

// The warnings before export in one dialog: a line per row with a finding in
// a scrollable text, "Přesto exportovat" and "Zpět k úpravám"; Enter, Esc and
// closing the dialog go back.
class DialogVarovaniExportu : public QDialog
{
    Q_OBJECT

public:
    DialogVarovaniExportu(QWidget *rodic, const QList<VarovaniRadku> &varovani, const SeznamKoduBank &seznam);

    // Shows the dialog for these warnings; true when the user exports all the
    // same. No warnings: no dialog, true.
    static bool Potvrd(QWidget *rodic, const QList<VarovaniRadku> &varovani, const SeznamKoduBank &seznam);

    QPlainTextEdit *Text() const { return m_text; }
    QPushButton *Exportovat() const { return m_exportovat; }
    QPushButton *Zpet() const { return m_zpet; }

private:
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_exportovat = nullptr;
    QPushButton *m_zpet = nullptr;
};
