#pragma once
// Reading the text of a date picker the way the user typed it. The display
// format is one whose day, month and year are dd or d, MM or M (or a month
// name, MMM or MMMM) and yyyy; the other characters stand as they are.

#include <QDate>
#include <QLocale>
#include <QString>

struct TypovaneDatum
{
    enum class Stav {
        Neuplne, // not yet a date: a part missing or of the wrong length
        Nemozne, // day, month and year all there, but no such day (31.02.)
        Platne,
    };
    Stav stav = Stav::Neuplne;
    QDate datum; // for Platne
    // For Nemozne with a real month: the month's last day (31.02. gives 28.02.).
    QDate nejblizsi;
};

// A day or month of one digit is read as well; a year of two digits is
// 20yy. Month names are those of `jazyk`, in any letter case.
TypovaneDatum CtiTypovaneDatum(const QString &text, const QString &format, const QLocale &jazyk);
