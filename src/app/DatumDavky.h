#pragma once
#include <QDateEdit>

#include <optional>

// The date picker of the batch (DT_Datum). What it shows is what the
// actions get:
// - a click into a part of the date selects that part, so typed digits
//   replace it at once;
// - a year of two digits is read as 20yy when the field is left, on Enter
//   and when an action asks for the date;
// - a day that does not exist (31.02.) is kept as typed: never moved to the
//   month's last day, never swapped for the previous date behind the user's
//   back. The action that asks for the date gets none and says so; coming
//   back into the field shows the nearest date (28.02.) to mend.
class DatumDavky : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatumDavky(QWidget *parent = nullptr);

    // The date the field shows, taken over as the picker's date; no value
    // when the text is no existing date.
    std::optional<QDate> PrevzateDatum();
    // The same without taking it over.
    std::optional<QDate> ZobrazeneDatum() const;

protected:
    QValidator::State validate(QString &text, int &pozice) const override;
    void fixup(QString &text) const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    // Shows the nearest existing date in place of one that does not exist;
    // gives true when it did.
    bool UkazNejblizsi();
};
