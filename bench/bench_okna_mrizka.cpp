// The grid on a large batch (offscreen): removing a block of whole rows
// selected by their numbers, removing every other row, emptying a column and
// copying the whole table, each by its key as a user presses it.
//   QT_QPA_PLATFORM=offscreen bench_okna_mrizka [ROWS]

#include "app/Thlavni.h"
#include "RadkyOkna.h"
#include "common/FormatCisel.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QItemSelection>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <cstdio>

namespace {
void Napln(Thlavni &hlavni, int radku)
{
    hlavni.Akce_VyprazdnitTabulku->trigger();
    PridejRadkyOkna(hlavni.Tabulka(), radku);
    ObnovOkno(hlavni);
}

// A key press as the grid receives it from the window system.
void Stiskni(MrizkaPlateb *grid, Qt::Key klavesa, Qt::KeyboardModifiers modifikatory = Qt::NoModifier)
{
    QKeyEvent udalost(QEvent::KeyPress, klavesa, modifikatory);
    QApplication::sendEvent(grid, &udalost);
}

void Vyber(MrizkaPlateb *grid, const QItemSelection &vyber)
{
    grid->selectionModel()->select(vyber, QItemSelectionModel::ClearAndSelect);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication aplikace(argc, argv);
    FormatCisel::Nastav(u',', QChar(0x00A0));
    const int radku = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir slozka;
    Thlavni hlavni(slozka.path());
    hlavni.show();
    MrizkaPlateb *grid = hlavni.Grid1();
    const TabulkaPlateb &tabulka = hlavni.Tabulka();
    QElapsedTimer hodiny;

    Napln(hlavni, radku + 10);
    Vyber(grid, QItemSelection(tabulka.index(5, 0), tabulka.index(radku + 4, 6)));
    hodiny.start();
    Stiskni(grid, Qt::Key_Delete);
    QApplication::processEvents();
    std::printf("Delete on %d whole rows in one block: %lld ms (%d rows left)\n", radku, hodiny.elapsed(),
                tabulka.PocetZaznamu());

    Napln(hlavni, radku);
    QItemSelection liche;
    for (int r = 0; r < radku; r += 2)
        liche.select(tabulka.index(r, 0), tabulka.index(r, 6));
    Vyber(grid, liche);
    hodiny.restart();
    Stiskni(grid, Qt::Key_Delete);
    QApplication::processEvents();
    std::printf("Delete on every other row (%d runs): %lld ms (%d rows left)\n", radku / 2, hodiny.elapsed(),
                tabulka.PocetZaznamu());

    Napln(hlavni, radku);
    Vyber(grid, QItemSelection(tabulka.index(0, 2), tabulka.index(radku - 1, 2)));
    hodiny.restart();
    Stiskni(grid, Qt::Key_Delete);
    QApplication::processEvents();
    std::printf("Delete on the amount column of %d rows: %lld ms\n", radku, hodiny.elapsed());

    Napln(hlavni, radku);
    grid->selectAll();
    hodiny.restart();
    Stiskni(grid, Qt::Key_C, Qt::ControlModifier);
    std::printf("Ctrl+C on the whole table: %lld ms (%lld characters)\n", hodiny.elapsed(),
                qint64(QGuiApplication::clipboard()->text().size()));
    return 0;
}
