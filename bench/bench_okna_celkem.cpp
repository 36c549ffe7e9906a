// A keystroke's total on a large table: ROWS rows loaded into the main
// window, then 100 keystrokes into one amount cell through the grid's real
// cell editor (the editor hands each keystroke to the model, the label is
// refreshed). Prints the full recomputation after the load and the median
// and worst keystroke.
//   QT_QPA_PLATFORM=offscreen bench_okna_celkem [ROWS]

#include "app/Thlavni.h"
#include "common/FormatCisel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
void Klavesa(QWidget *editor, int klavesa, const QString &text)
{
    QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &stisk);
    QKeyEvent uvolneni(QEvent::KeyRelease, klavesa, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &uvolneni);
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
    QApplication::processEvents();
    QElapsedTimer hodiny;
    hodiny.start();
    {
        // The readers' road: rows made from their UTF-8 fields, handed over
        // in one step.
        std::vector<QByteArray> radky;
        radky.reserve(std::size_t(radku));
        for (int i = 0; i < radku; ++i) {
            const QByteArray castka = QByteArray::number(1000 + i % 9000) + (i % 2 ? ",50" : ".25");
            const QByteArray vs = QByteArray::number(2026000000 + i);
            radky.push_back(TabulkaPlateb::SlozRadekUtf8({"19-2000145399", "0800", castka, vs, "0308", "",
                                                          "Faktura \xC4\x8D. 2026, z\xC3\xA1lohy"}));
        }
        hlavni.Tabulka().PridejRadky(std::move(radky));
    }
    const qint64 nacteni = hodiny.restart();
    hlavni.ObnovPocitadlo();
    hlavni.ObnovCastkuCelkem(); // the full recomputation after the load
    const qint64 prepocet = hodiny.restart();
    QApplication::processEvents();
    std::printf("%d rows: load %lld ms, total recomputed in full %lld ms\n", radku, nacteni, prepocet);

    auto *popisek = hlavni.findChild<QLabel *>(QStringLiteral("La_CastkaCelkem"));
    const QModelIndex bunka = hlavni.Tabulka().index(radku / 2, 2);
    hlavni.Grid1()->setCurrentIndex(bunka);
    hlavni.Grid1()->scrollTo(bunka);
    hlavni.Grid1()->edit(bunka);
    QApplication::processEvents();
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : hlavni.Grid1()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    if (!editor) {
        std::printf("no cell editor opened\n");
        return 1;
    }
    editor->selectAll();

    std::vector<double> casy;
    const QString pred = popisek->text();
    for (int k = 0; k < 100; ++k) {
        QElapsedTimer stisk;
        stisk.start();
        // "12.5", four deletions, "7,25", four deletions ...: either mark,
        // and the text stays short.
        static const char *const Vzor[] = {"1", "2",     ".",     "5",     nullptr, nullptr, nullptr, nullptr,
                                           "7", ",",     "2",     "5",     nullptr, nullptr, nullptr, nullptr};
        const char *znak = Vzor[k % 16];
        if (!znak)
            Klavesa(editor, Qt::Key_Backspace, QString());
        else if (*znak == '.' || *znak == ',')
            Klavesa(editor, *znak == '.' ? Qt::Key_Period : Qt::Key_Comma, QString::fromLatin1(znak));
        else
            Klavesa(editor, Qt::Key_0 + (*znak - '0'), QString::fromLatin1(znak));
        QApplication::processEvents(); // the view's repaint of the cell and label
        casy.push_back(double(stisk.nsecsElapsed()) / 1e6);
    }
    std::sort(casy.begin(), casy.end());
    std::printf("100 keystrokes into one amount cell: median %.3f ms, worst %.3f ms (label %s -> %s)\n",
                casy[casy.size() / 2], casy.back(), qPrintable(pred), qPrintable(popisek->text()));
    return 0;
}
