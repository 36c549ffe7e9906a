// Composes and encodes a large batch: the table's rows straight into code
// page 1250 (the command line's road), to a file; then the preview's road
// (lines as text, as the export window shows them). Also times the account
// report.
//
//   bench_abo [items] [output file]      (defaults: 1000000, a temporary file;
//                                          "-" discards the bytes)
//   bench_abo --csv FILE [output file]   the export part of velmora-abo alone:
//                                          FILE is loaded (timed apart), then
//                                          checked, composed and written
//
// Measure peak memory with /usr/bin/time -v (Maximum resident set size).

#include "abo/KontrolaExportu.h"
#include "abo/VytvorABO.h"
#include "abo/ZapisovacABO.h"
#include "accounts/KontrolaUctu.h"
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "import/NactiCSV.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <ctime>

namespace {

// Takes every byte and keeps none: the time without the disk.
class Zahozeni : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 delka) override { return delka; }
};

void Napln(TabulkaPlateb &tabulka, int pocet)
{
    TabulkaPlateb::Davka davka(tabulka);
    for (int i = 0; i < pocet; ++i) {
        const int r = tabulka.PridejRadek();
        tabulka.NastavBunku(1, r, i % 3 ? QStringLiteral("19-123457") : QStringLiteral("2900123456"));
        tabulka.NastavBunku(2, r, QStringLiteral("0800"));
        tabulka.NastavBunku(3, r, QString::number(100 + i % 100000) + QStringLiteral(",50"));
        tabulka.NastavBunku(4, r, QString::number(2026000000 + i));
        tabulka.NastavBunku(5, r, QStringLiteral("308"));
        if (i % 2)
            tabulka.NastavBunku(6, r, QStringLiteral("77"));
        tabulka.NastavBunku(7, r, QStringLiteral("Faktura č. %1 (záloha)").arg(i));
    }
}

double CasProcesoru()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The command line's export of a tab-separated file, the load timed apart
// from the checks, the composing and the writing.
int ExportSouboru(const QString &soubor, const QString &cil)
{
    FormatCisel::Nastav(u',', QChar(0x00A0));
    TabulkaPlateb tabulka;
    QElapsedTimer hodiny;
    hodiny.start();
    double procesor = CasProcesoru();
    NactiCSV(soubor, tabulka);
    std::printf("load: %d rows, %lld ms (processor %.0f ms)\n", tabulka.PocetZaznamu(), (long long)hodiny.elapsed(),
                (CasProcesoru() - procesor) * 1000);

    // The defaults, with the sender's account the export checks ask for.
    TINI hlavicka;
    hlavicka.CisloUctu = QStringLiteral("2900123456");
    hodiny.restart();
    procesor = CasProcesoru();
    const VysledekKontroly kontrola = ZkontrolujExport(tabulka, hlavicka);
    std::printf("export checks: %lld ms (processor %.0f ms)\n", (long long)hodiny.elapsed(),
                (CasProcesoru() - procesor) * 1000);
    if (kontrola.druh != VysledekKontroly::Druh::VsePoradku)
        return 1;

    hodiny.restart();
    procesor = CasProcesoru();
    qint64 bajtu = 0;
    UlozABOAtomicky(cil, [&](ZapisovacABO &zapisovac) {
        ZapisABO(QDate(2026, 12, 13), hlavicka, tabulka, zapisovac);
        zapisovac.Dokonci();
        bajtu = zapisovac.ZapsanoBajtu();
    });
    std::printf("compose + encode + write: %lld ms (processor %.0f ms), %lld bytes\n", (long long)hodiny.elapsed(),
                (CasProcesoru() - procesor) * 1000, (long long)bajtu);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplikace(argc, argv);
    const QStringList argumenty = aplikace.arguments();
    if (argumenty.size() > 2 && argumenty[1] == QLatin1String("--csv"))
        return ExportSouboru(argumenty[2], argumenty.size() > 3 ? argumenty[3]
                                                                 : QDir::temp().filePath(QStringLiteral("velmora_bench_abo.abo")));
    const int pocet = argumenty.size() > 1 ? argumenty[1].toInt() : 1'000'000;
    const QString cesta = argumenty.size() > 2 ? argumenty[2]
                                               : QDir::temp().filePath(QStringLiteral("velmora_bench_abo.abo"));

    TabulkaPlateb tabulka;
    QElapsedTimer hodiny;
    hodiny.start();
    Napln(tabulka, pocet);
    std::printf("table filled: %d rows, %lld ms (not part of the target)\n", pocet, (long long)hodiny.elapsed());

    TINI hlavicka;
    hlavicka.NazevKlienta = QStringLiteral("Pekárna Úsvit");
    hlavicka.CisloUctu = QStringLiteral("2900123456");

    hodiny.restart();
    const VysledekKontroly kontrola = ZkontrolujExport(tabulka, hlavicka);
    std::printf("export checks: %lld ms (%s)\n", (long long)hodiny.elapsed(),
                kontrola.druh == VysledekKontroly::Druh::VsePoradku ? "passed" : qPrintable(kontrola.text));

    const auto sestav = [&](ZapisovacABO &zapisovac) {
        ZapisABO(QDate(2026, 12, 13), hlavicka, tabulka, zapisovac);
        zapisovac.Dokonci();
        return zapisovac.ZapsanoBajtu();
    };
    hodiny.restart();
    const std::clock_t procesor = std::clock();
    qint64 bajtu = 0;
    if (cesta == QLatin1String("-")) {
        Zahozeni zahozeni;
        zahozeni.open(QIODevice::WriteOnly);
        ZapisovacABO zapisovac(zahozeni);
        bajtu = sestav(zapisovac);
    } else {
        UlozABOAtomicky(cesta, [&](ZapisovacABO &zapisovac) { bajtu = sestav(zapisovac); });
    }
    // Processor time beside wall time: on a shared machine the wall clock
    // also counts the other programs' turns.
    std::printf("compose + encode + write: %lld ms (processor %lld ms), %lld bytes\n", (long long)hodiny.elapsed(),
                (long long)((std::clock() - procesor) * 1000 / CLOCKS_PER_SEC), (long long)bajtu);

    hodiny.restart();
    qint64 znaku = 0;
    VytvorABO(QDate(2026, 12, 13), hlavicka, tabulka, [&znaku](const QString &radek) { znaku += radek.size() + 1; });
    std::printf("preview lines (window road): %lld ms, %lld characters\n", (long long)hodiny.elapsed(),
                (long long)znaku);

    hodiny.restart();
    TabulkaPlateb mensi;
    Napln(mensi, 100'000);
    std::printf("report table filled: 100000 rows, %lld ms\n", (long long)hodiny.elapsed());
    hodiny.restart();
    const QString zprava = ZpravaKontrolyUctu(mensi);
    std::printf("account report, 100000 rows: %lld ms, %lld characters\n", (long long)hodiny.elapsed(),
                (long long)zprava.size());

    if (argumenty.size() <= 2)
        QFile::remove(cesta);
    return 0;
}
