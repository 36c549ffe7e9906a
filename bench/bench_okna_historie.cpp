// Undo and redo on a large batch (offscreen): emptying ROWS rows by
// "Vyprázdnit tabulku", then undoing and redoing it; Delete on all rows
// selected by their numbers, then undoing it. Each figure includes the
// grid's refresh and the counter and total labels.
//   QT_QPA_PLATFORM=offscreen bench_okna_historie [ROWS]

#include "app/HistorieTabulky.h"
#include "app/Thlavni.h"
#include "common/FormatCisel.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cstdio>

namespace {
void Napln(Thlavni &hlavni, int radku)
{
    hlavni.Historie()->Pridej(QStringLiteral("plnění"), [&] {
        TabulkaPlateb::Davka davka(hlavni.Tabulka());
        for (int i = 0; i < radku; ++i)
            hlavni.Tabulka().PridejPolozku(TPolozka{QStringLiteral("19-2000145399"), QStringLiteral("0800"),
                                                    QString::number(1000 + i % 9000) + QStringLiteral(",50"),
                                                    QString::number(2026000000 + i), QStringLiteral("0308"), QString(),
                                                    QStringLiteral("Faktura č. %1, zálohy").arg(i)});
    });
    hlavni.ObnovPocitadlo();
    hlavni.ObnovCastkuCelkem();
    QApplication::processEvents();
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
    const auto celkem = tabulka.CelkemHalere();
    std::printf("%d rows\n", radku);
    std::printf("Vyprázdnit tabulku: %lld ms\n", Zmer([&] { hlavni.Akce_VyprazdnitTabulku->trigger(); }));
    std::printf("undo of the emptying: %lld ms (%d rows, total %s)\n",
                Zmer([&] { hlavni.Akce_Zpet->trigger(); }), tabulka.PocetZaznamu(),
                tabulka.CelkemHalere() == celkem ? "exact" : "WRONG");
    std::printf("redo of the emptying: %lld ms\n", Zmer([&] { hlavni.Akce_Znovu->trigger(); }));
    std::printf("undo again: %lld ms; history keeps %lld MB\n", Zmer([&] { hlavni.Akce_Zpet->trigger(); }),
                hlavni.Historie()->Velikost() >> 20);

    hlavni.Grid1()->selectAll();
    const qint64 smazani = Zmer([&] {
        QKeyEvent udalost(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(hlavni.Grid1(), &udalost);
    });
    std::printf("Delete on all %d rows: %lld ms (%d left)\n", radku, smazani, tabulka.PocetZaznamu());
    std::printf("undo of the Delete: %lld ms (%d rows, total %s)\n", Zmer([&] { hlavni.Akce_Zpet->trigger(); }),
                tabulka.PocetZaznamu(), tabulka.CelkemHalere() == celkem ? "exact" : "WRONG");
    std::printf("history: %d steps, %lld MB\n", hlavni.Historie()->Zasobnik()->count(),
                hlavni.Historie()->Velikost() >> 20);
    return 0;
}
