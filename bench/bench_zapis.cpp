// Saving ROWS rows as an order file of each kind: the check of the rows that
// could not come back, then the atomic save; the file's size.
//   bench_zapis [ROWS]

#include "common/FormatCisel.h"
#include "import/ZapisovacObjednavky.h"
#include "table/TabulkaPlateb.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Decimal comma, the same mark as the ",50" the amounts below are built with.
    FormatCisel::Nastav(u',', QChar(0x00A0));
    // One million rows by default; atoi gives 0 for text that is no number, leaving the table
    // empty.
    const int radku = argc > 1 ? std::atoi(argv[1]) : 1000000;
    TabulkaPlateb tabulka;
    {
        // All rows go in inside the Davka's scope, which ends before any timing starts.
        TabulkaPlateb::Davka davka(tabulka);
        // Row i = 0 has amount "1000,50" and symbol 2026000000; amounts repeat every 9000 rows.
        for (int i = 0; i < radku; ++i)
            tabulka.PridejRadek({QStringLiteral("19-2000145399"), QStringLiteral("0800"),
                                 QString::number(1000 + i % 9000) + QStringLiteral(",50"),
                                 QString::number(2026000000 + i), QStringLiteral("0308"), QString(),
                                 QStringLiteral("Faktura č. %1, zálohy <&>").arg(i)});
    }
    QTemporaryDir slozka;
    for (const DruhObjednavky druh : {DruhObjednavky::CSV, DruhObjednavky::JSON, DruhObjednavky::XML}) {
        const ZapisovacObjednavky zapisovac(druh);
        const QString soubor = slozka.filePath(QStringLiteral("davka.") + ZapisovacObjednavky::Pripona(druh));
        QElapsedTimer hodiny;
        hodiny.start();
        const std::size_t problemu = zapisovac.Problemy(tabulka).size();
        // restart returns the check's time and starts over, so the save time below leaves the
        // check out.
        const qint64 kontrola = hodiny.restart();
        zapisovac.Uloz(tabulka, soubor);
        const qint64 ulozeni = hodiny.elapsed();
        std::printf("%s, %d rows: check %lld ms (%zu rows named), save %lld ms, %lld MB\n",
                    qPrintable(ZapisovacObjednavky::Pripona(druh)), radku, kontrola, problemu, ulozeni,
                    QFileInfo(soubor).size() >> 20);
    }
    return 0;
}
