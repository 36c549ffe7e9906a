// Undo and redo on a large batch (offscreen): emptying ROWS rows by
// "Vyprázdnit tabulku", then undoing and redoing it; Delete on all rows
// selected by their numbers, then undoing it. Each figure includes the
// grid's refresh and the counter and total labels.
//   QT_QPA_PLATFORM=offscreen bench_okna_historie [ROWS]

#include "app/HistorieTabulky.h"
#include "app/StrazObnovy.h"
#include "app/Thlavni.h"
#include "RadkyOkna.h"
#include "common/FormatCisel.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cstdio>

namespace {
// The rows go in through the history as one step named "plnění", and the counter and total labels
// are then brought up to date.
void Napln(Thlavni &hlavni, int radku)
{
    hlavni.Historie()->Pridej(QStringLiteral("plnění"), [&] { PridejRadkyOkna(hlavni.Tabulka(), radku); });
    ObnovOkno(hlavni);
}

template<typename F>
qint64 Zmer(F &&akce)
{
    QElapsedTimer hodiny;
    hodiny.start();
    akce();
    QApplication::processEvents();
    return hodiny.elapsed();
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication aplikace(argc, argv);
    FormatCisel::Nastav(u',', QChar(0x00A0));
    const int radku = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir slozka;
    Thlavni hlavni(slozka.path());
    hlavni.show();
    const TabulkaPlateb &tabulka = hlavni.Tabulka();

    Napln(hlavni, radku);
    // The total is taken once after the fill; presne compares the table against it after each undo
    // to confirm the rows came back with the same sum.
    const auto celkem = tabulka.CelkemHalere();
    const auto presne = [&] { return tabulka.CelkemHalere() == celkem ? "exact" : "WRONG"; };
    std::printf("%d rows\n", tabulka.PocetZaznamu());
    qint64 ms = Zmer([&] { hlavni.Akce_VyprazdnitTabulku->trigger(); });
    std::printf("Vyprázdnit tabulku: %lld ms (%d rows left)\n", ms, tabulka.PocetZaznamu());
    ms = Zmer([&] { hlavni.Akce_Zpet->trigger(); });
    std::printf("undo of the emptying: %lld ms (%d rows, total %s)\n", ms, tabulka.PocetZaznamu(), presne());
    ms = Zmer([&] { hlavni.Akce_Znovu->trigger(); });
    std::printf("redo of the emptying: %lld ms (%d rows)\n", ms, tabulka.PocetZaznamu());
    // This second undo brings the rows back, so the recovery file and the Delete below both work
    // on the full table.
    ms = Zmer([&] { hlavni.Akce_Zpet->trigger(); });
    // Shifting right by 20 divides by 1 048 576, turning the history's size into whole megabytes.
    std::printf("undo again: %lld ms; the history keeps %lld MB of rows\n", ms, hlavni.Historie()->Velikost() >> 20);

    ms = Zmer([&] { hlavni.Obnova()->ZapisHned(); });
    std::printf("recovery file of %d rows written: %lld ms\n", tabulka.PocetZaznamu(), ms);

    hlavni.Grid1()->selectAll();
    ms = Zmer([&] {
        // Only a key press is sent, straight to the grid, as the window system would deliver it.
        QKeyEvent udalost(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(hlavni.Grid1(), &udalost);
    });
    std::printf("Delete on all rows: %lld ms (%d left)\n", ms, tabulka.PocetZaznamu());
    ms = Zmer([&] { hlavni.Akce_Zpet->trigger(); });
    std::printf("undo of the Delete: %lld ms (%d rows, total %s)\n", ms, tabulka.PocetZaznamu(), presne());
    // The step count is read from the history's undo stack after the fill, the emptying, its undos
    // and redo, and the Delete.
    std::printf("history: %d steps, %lld MB of rows\n", hlavni.Historie()->Zasobnik()->count(),
                hlavni.Historie()->Velikost() >> 20);
    return 0;
}
