#pragma once
#include <QChar>
#include <QString>

class QLocale;

// The process's number format: decimal and grouping separators. The window
// program fills it from the regional settings (again on every change), the
// command-line program from the environment's locale, tests set it directly.
// Everything that reads or writes amounts asks here.
class FormatCisel
{
public:
    static QChar Desetinny();

    static void Nastav(QChar desetinny, QChar tisice);
    static void NastavZLocale(const QLocale &locale);

    // The number with two decimals after the decimal separator, rounded, a
    // leading "-" when negative: "0.00", or "#,##0.00" with grouping.
    static QString Formatuj(double hodnota, bool seskupit);
    // The same for an exact amount in hellers (no rounding at all).
    static QString FormatujHalere(qint64 halere, bool seskupit);
};
