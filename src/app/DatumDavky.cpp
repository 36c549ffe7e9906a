#include "app/DatumDavky.h"

#include "common/CteniData.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

DatumDavky::DatumDavky(QWidget *parent) : QDateEdit(parent)
{
    lineEdit()->installEventFilter(this);
}

std::optional<QDate> DatumDavky::ZobrazeneDatum() const
{
    const TypovaneDatum t = CtiTypovaneDatum(text(), displayFormat(), locale());
    if (t.stav != TypovaneDatum::Stav::Platne || t.datum < minimumDate() || t.datum > maximumDate())
        return std::nullopt;
    return t.datum;
}

std::optional<QDate> DatumDavky::PrevzateDatum()
{
    const std::optional<QDate> datum = ZobrazeneDatum();
    // Set even when equal: the text then shows the year in full.
    if (datum)
        setDate(*datum);
    return datum;
}

QValidator::State DatumDavky::validate(QString &text, int &pozice) const
{
    // Qt's own reading would move 31.02. to 28.02. while the user types.
    if (CtiTypovaneDatum(text, displayFormat(), locale()).stav == TypovaneDatum::Stav::Nemozne)
        return QValidator::Intermediate;
    return QDateEdit::validate(text, pozice);
}

void DatumDavky::fixup(QString &text) const
{
    // Nor when the field is left.
    if (CtiTypovaneDatum(text, displayFormat(), locale()).stav == TypovaneDatum::Stav::Nemozne)
        return;
    QDateEdit::fixup(text);
}

void DatumDavky::focusOutEvent(QFocusEvent *event)
{
    if (PrevzateDatum() || CtiTypovaneDatum(text(), displayFormat(), locale()).stav != TypovaneDatum::Stav::Nemozne) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // Qt would put the previous date back; the text stays as typed instead,
    // for the user to see and the next action to refuse.
    lineEdit()->event(event);
    QWidget::focusOutEvent(event);
}

bool DatumDavky::UkazNejblizsi()
{
    // Qt keeps no date that does not exist and would put the previous one
    // back at the first move inside the field. The user coming back to mend
    // the day sees the nearest date instead, before the move.
    const TypovaneDatum t = CtiTypovaneDatum(text(), displayFormat(), locale());
    if (t.stav != TypovaneDatum::Stav::Nemozne)
        return false;
    setDate(t.nejblizsi.isValid() ? t.nejblizsi : date());
    return true;
}

void DatumDavky::focusInEvent(QFocusEvent *event)
{
    const bool opraveno = UkazNejblizsi();
    QDateEdit::focusInEvent(event);
    if (opraveno)
        setSelectedSection(QDateTimeEdit::DaySection);
}

void DatumDavky::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!PrevzateDatum()
            && CtiTypovaneDatum(text(), displayFormat(), locale()).stav == TypovaneDatum::Stav::Nemozne) {
            event->ignore();
            return;
        }
    } else if (event->text().isEmpty() || !event->text().front().isPrint()) {
        UkazNejblizsi(); // a move to another part of the date
    }
    QDateEdit::keyPressEvent(event);
}

bool DatumDavky::eventFilter(QObject *objekt, QEvent *event)
{
    // A click puts the cursor into a part of the date; selecting that part
    // lets the digits typed next replace it (Qt ignores digits typed into a
    // full part).
    if (objekt == lineEdit() && event->type() == QEvent::MouseButtonPress)
        UkazNejblizsi();
    if (objekt == lineEdit() && event->type() == QEvent::MouseButtonRelease && !lineEdit()->hasSelectedText()
        && currentSection() != QDateTimeEdit::NoSection)
        setSelectedSection(currentSection());
    return QDateEdit::eventFilter(objekt, event);
}
