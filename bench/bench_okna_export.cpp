// Window paths on a large batch (offscreen): the export window opening, the
// account check report, a load into the main window and a keystroke's total.
//   QT_QPA_PLATFORM=offscreen bench_okna_export [ROWS]

#include "abo/EditorABO.h"
#include "abo/Texportabo.h"
#include "accounts/KontrolaUctu.h"
#include "app/Thlavni.h"
#include "RadkyOkna.h"
#include "common/FormatCisel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication aplikace(argc, argv);
    FormatCisel::Nastav(u',', QChar(0x00A0));
    const int radku = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir slozka;

    Thlavni hlavni(slozka.path());
    hlavni.show();
    QElapsedTimer hodiny;
    hodiny.start();
    PridejRadkyOkna(hlavni.Tabulka(), radku);
    ObnovOkno(hlavni);
    std::printf("load %d rows into the main window: %lld ms\n", radku, hodiny.restart());

    hlavni.ObnovCastkuCelkem();
    std::printf("total over the table (one keystroke): %lld ms\n", hodiny.restart());

    {
        Texportabo okno(&hlavni, QDate(2026, 12, 13), hlavni.Ini(), hlavni.Tabulka());
        okno.show();
        QApplication::processEvents();
        std::printf("export window open and painted: %lld ms (%d lines)\n", hodiny.restart(),
                    okno.SynEdit1()->blockCount());
    }
    hodiny.restart();
    {
        const QString zprava = ZpravaKontrolyUctu(hlavni.Tabulka());
        const qint64 slozeni = hodiny.restart();
        // The report window as ZobrazText builds it.
        QPlainTextEdit pole;
        pole.resize(450, 250);
        pole.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        pole.setReadOnly(true);
        pole.setPlainText(zprava);
        pole.show();
        QApplication::processEvents();
        std::printf("account report: composed %lld ms, shown %lld ms\n", slozeni, hodiny.restart());
    }
    return 0;
}
