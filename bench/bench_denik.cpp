// The journal at a million rows: reading the batch from its bytes (SHA-256,
// the item lines, sorting the fingerprints), writing it into an empty
// journal, and guarding a batch against a journal of ten such batches.
//
//   bench_denik [ROWS]   (default 1,000,000; best of three)

#include "journal/Denik.h"
#include "journal/OtiskDavky.h"
#include "journal/StrazDavek.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// A batch of `radku` orders; `posun` makes the variable symbols of one batch
// differ from another's.
QByteArray Davka(int radku, int posun)
{
    QByteArray abo = "UHL1131226Pekarna Usvit       0000000000001001\r\n1 1501 001001 2010\r\n"
                     "2 000000-2900123456 000000000000000 131226\r\n";
    abo.reserve(qsizetype(radku) * 110 + 200);
    char radek[128];
    for (int i = 0; i < radku; ++i) {
        const int n = std::snprintf(radek, sizeof radek,
                                    "%06d-%010d %015d %010d 0008000308 0000000077 AV:Faktura cislo %d\r\n", i % 1000,
                                    1000000 + i, 100 + i % 100000, posun * 10000000 + i, i);
        abo.append(radek, n);
    }
    return abo + "3 +\r\n5 +\r\n";
}

template <typename F>
double Nejlepsi(F &&f)
{
    double nejlepsi = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        nejlepsi = std::min(nejlepsi, t.nsecsElapsed() / 1e6);
    }
    return nejlepsi;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplikace(argc, argv);
    const int radku = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    QTemporaryDir slozka;
    const QByteArray abo = Davka(radku, 0);
    std::printf("batch: %d rows, %.1f MB\n", radku, abo.size() / 1e6);

    OtiskDavky otisk;
    const double cteni = Nejlepsi([&] { otisk = OtiskZBajtu(abo); });
    std::printf("read back from the bytes (SHA-256, items, sort): %.1f ms\n", cteni);

    int n = 0;
    const double zapis = Nejlepsi([&] {
        Denik denik(slozka.filePath(QStringLiteral("prazdny-%1.sqlite").arg(n++)));
        if (!denik.ZapisUlozeni(otisk, QStringLiteral("a.abo")))
            std::printf("write failed: %s\n", qPrintable(denik.Chyba()));
    });
    std::printf("open an empty journal and write the batch: %.1f ms\n", zapis);
    std::printf("journaling in all: %.1f ms\n", cteni + zapis);

    Denik denik(slozka.filePath(QStringLiteral("deset.sqlite")));
    for (int i = 1; i <= 10; ++i)
        denik.ZapisUlozeni(OtiskZBajtu(Davka(radku, i)), QStringLiteral("b.abo"));
    // A new batch, then one that repeats every order of the tenth.
    for (const int posun : {11, 10}) {
        const OtiskDavky kontrolovana = OtiskZBajtu(Davka(radku, posun));
        qint64 shod = 0;
        const double straz = Nejlepsi([&] {
            const auto nalez = denik.Zkontroluj(kontrolovana);
            shod = nalez ? nalez->shodCelkem : -1;
        });
        std::printf("guard against ten batches of %d rows: %.1f ms (%lld orders seen before)\n", radku, straz,
                    static_cast<long long>(shod));
    }
    return 0;
}
