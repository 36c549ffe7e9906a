#pragma once
// The window benches' batch: one account, amounts and symbols that vary,
// a message with diacritics, as a typical order file gives them.

#include "app/Thlavni.h"
#include "table/TabulkaPlateb.h"

#include <QApplication>

inline void PridejRadkyOkna(TabulkaPlateb &tabulka, int radku)
{
    TabulkaPlateb::Davka davka(tabulka);
    for (int i = 0; i < radku; ++i)
        tabulka.PridejRadek({QStringLiteral("19-2000145399"), QStringLiteral("0800"),
                             QString::number(1000 + i % 9000) + QStringLiteral(",50"),
                             QString::number(2026000000 + i), QStringLiteral("0308"), QString(),
                             QStringLiteral("Faktura č. %1, zálohy").arg(i)});
}

// The counter and the total caught up, and the window drawn.
inline void ObnovOkno(Thlavni &hlavni)
{
    hlavni.ObnovPocitadlo();
    hlavni.ObnovCastkuCelkem();
    QApplication::processEvents();
}
