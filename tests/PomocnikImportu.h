#pragma once
// Shared by the reader tests: the table as rows of cell texts, and the
// reader fixtures.

#include "app/TabulkaPlateb.h"

#include <QList>
#include <QStringList>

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
