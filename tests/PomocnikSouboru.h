#pragma once
// Shared by the tests that write their own files and read back what the
// program left.

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes a whole file; a test that cannot write its fixture cannot run.
inline void Zapis(const QString &cesta, const QByteArray &obsah)
{
    QFile f(cesta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(obsah) != obsah.size())
        qFatal("cannot write %s", qPrintable(cesta));
}

// The file's bytes, or a text no test expects when it cannot be read.
inline QByteArray Precti(const QString &cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<nelze přečíst>");
    return f.readAll();
}
