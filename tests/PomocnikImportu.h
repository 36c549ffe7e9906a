#pragma once
// Shared by the reader tests: the table as rows of cell texts, and the
// reader fixtures.

#include "table/TabulkaPlateb.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

using Radky = QList<QStringList>;

inline Radky Obsah(const TabulkaPlateb &tabulka)
{
    Radky radky;
    for (int r = 1; r <= tabulka.PocetZaznamu(); ++r) {
        QStringList bunky;
        for (int s = 1; s <= TabulkaPlateb::PocetSloupcu; ++s)
            bunky << tabulka.Bunka(s, r);
        radky << bunky;
    }
    return radky;
}

inline QString Data(const char *nazev)
{
    return QStringLiteral(VELMORA_TESTDATA "/import/") + QLatin1String(nazev);
}

// Writes a fixture into `slozka` and gives its path; a test that cannot
// write its fixture cannot run at all.
inline QString ZapisDo(const QTemporaryDir &slozka, const QString &nazev, const QByteArray &obsah)
{
    const QString cesta = slozka.filePath(nazev);
    QFile f(cesta);
    if (!f.open(QIODevice::WriteOnly) || f.write(obsah) != obsah.size())
        qFatal("cannot write %s", qPrintable(cesta));
    return cesta;
}
