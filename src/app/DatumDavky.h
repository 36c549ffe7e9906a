#pragma once
#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

// The date of the batch (DT_Datum): a line with a fixed mask (day, month
// and year in the system's order) and a button that opens a calendar.
// What the line shows is what the actions get, and it shows only what the
// user typed or picked:
// - a click into a part of the date selects that part, so the digits typed
//   next replace it; the cursor then moves on to the next part;
// - a day or month that does not exist (31.02., 15.13.) stays as typed; the
//   action that asks for the date gets none and says so, every time;
// - a year of two digits is read as 20yy, and a date that exists is shown
//   in full (14.12.2026) when the line is left, on Enter and when an action
//   takes it.
class DatumDavky : public QWidget
{
    Q_OBJECT

public:
    explicit DatumDavky(QWidget *parent = nullptr);

    // The order of day, month and year: a format of dd, MM and yyyy with
    // other characters between them (the system's short format). Any other
    // format gives dd.MM.yyyy.
    void NastavFormat(const QString &format);
    // The system's short date format with leading zeros and a four-digit year.
    static QString FormatSystemu();
    const QString &Format() const { return m_format; }

    // Shows `datum` in full.
    void NastavDatum(const QDate &datum);
    // The date the line shows; no value while it shows no existing date
    // (a part missing, a day or month that does not exist).
    std::optional<QDate> ZobrazeneDatum() const;
    // The same, shown in full when there is one.
    std::optional<QDate> PrevzateDatum();
    // What the line shows, an empty place of the mask as "_".
    QString Text() const;

    QLineEdit *Pole() const { return m_pole; }
    QToolButton *TlacitkoKalendare() const { return m_kalendar; }
    // The calendar's popup, while open.
    QCalendarWidget *Kalendar() const { return m_vyber; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void OtevriKalendar();

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    struct Cast
    {
        int zacatek;
        int delka;
    };
    // The part of the date that holds position `pozice` of the line.
    const Cast *CastNa(int pozice) const;
    // The text of the line with each part stripped of the mask's empty
    // places; empty when a part has a gap inside.
    QString CistyText() const;

    QString m_format;
    std::vector<Cast> m_casti;
    QLineEdit *m_pole = nullptr;
    QToolButton *m_kalendar = nullptr;
    QCalendarWidget *m_vyber = nullptr;
};
