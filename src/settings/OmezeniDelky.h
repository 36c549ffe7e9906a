#pragma once
// Limits what the user can type into a one-line edit to `limit` characters
// without cutting a longer text put there by the program: such a text may
// shrink but never grow. QLineEdit::setMaxLength would cut it on display.

#include <QValidator>

class QLineEdit;

class OmezeniDelky : public QValidator
{
    Q_OBJECT

public:
    OmezeniDelky(int limit, QLineEdit *pole);

    State validate(QString &vstup, int &pozice) const override;

    // Puts `text` into the edit in full. Use it in place of setText(): Qt
    // undoes a refused edit only after an accepted state, so the validator
    // must accept the longer text before it arrives.
    static void NastavText(QLineEdit *pole, const QString &text);

private:
    int m_limit;
    qsizetype m_delka = 0; // characters of the text the edit holds now
};
