#pragma once
#include <QString>
#include <QStringView>

// Shared text operations. Lengths and widths count characters (code points),
// so a letter outside the Basic Multilingual Plane counts once.

// The 40 accented letters of Czech and its neighbours as plain letters.
QString OdstranDiakritiku(const QString &text);

// Number of code points in the text.
qsizetype PocetZnaku(const QString &text);
// The first `pocet` code points of the text.
QString PrvniZnaky(const QString &text, qsizetype pocet);
// The text without characters below code 33 at either end.
QString Orizni(const QString &text);
QStringView OrizniPohled(QStringView text);
