// The warnings before export over a large batch (check digits, bank codes,
// repeated payments), and the loading of the bank-code list.
//
//   bench_varovani [rows] [vse]   (default 1000000; best of three runs)
//
// The rows are valid accounts of several banks, every 1000th with a withdrawn
// bank code and every 500th repeating the row before it: the usual batch.
// With "vse" every row has a warning (a withdrawn code, every other row a
// repeat too): the worst case, a text per row.

#include "abo/VarovaniExportu.h"
#include "accounts/SeznamKoduBank.h"
#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {
// The processor time of this process: on a loaded machine the wall clock
// counts the other programs' turns too.
double CasProcesoru()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void Napln(TabulkaPlateb &tabulka, int pocet, bool vse)
{
    const QString ucty[] = {QStringLiteral("19-2000145399"), QStringLiteral("178124-4159"),
                            QStringLiteral("6469422005"), QStringLiteral("206420-8592580884")};
    const QString kody[] = {QStringLiteral("0800"), QStringLiteral("0710"), QStringLiteral("2010"),
                            QStringLiteral("3030")};
    TabulkaPlateb::Davka davka(tabulka);
    for (int i = 0; i < pocet; ++i) {
        const int j = (vse ? i % 2 == 1 : i % 500 == 499) ? i - 1 : i; // a repeat of the row before
        const int r = tabulka.PridejRadek();
        tabulka.NastavBunku(1, r, ucty[j % 4]);
        tabulka.NastavBunku(2, r, vse || i % 1000 == 999 ? QStringLiteral("4000") : kody[j % 4]);
        tabulka.NastavBunku(3, r, QString::number(100 + j % 100000) + QStringLiteral(",50"));
        tabulka.NastavBunku(4, r, QString::number(2026000000 + j));
        tabulka.NastavBunku(5, r, QStringLiteral("308"));
        tabulka.NastavBunku(7, r, QStringLiteral("Faktura č. %1").arg(j));
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplikace(argc, argv);
    FormatCisel::Nastav(u',', QChar(0x00A0));
    const int pocet = argc > 1 ? QByteArray(argv[1]).toInt() : 1'000'000;
    const bool vse = argc > 2 && QByteArray(argv[2]) == "vse";

    // The list: the resource's bytes read and parsed, as at the first use.
    qint64 nejlepsiSeznam = -1;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer hodiny;
        hodiny.start();
        QFile soubor(QStringLiteral(":/data/kody_bank_CR.csv"));
        if (!soubor.open(QIODevice::ReadOnly))
            return 1;
        const std::optional<SeznamKoduBank> s = SeznamKoduBank::Rozeber(soubor.readAll());
        const qint64 ns = hodiny.nsecsElapsed();
        if (!s || s->Pocet() != 47)
            return 1;
        if (nejlepsiSeznam < 0 || ns < nejlepsiSeznam)
            nejlepsiSeznam = ns;
    }
    std::printf("bank-code list: 47 codes parsed in %.3f ms (best of 20)\n", double(nejlepsiSeznam) / 1e6);

    // The list in force as the programs find it at start: a file beside the
    // program (opened, read, parsed) and none in the data folder.
    QTemporaryDir program, data;
    {
        QFile zdroj(QStringLiteral(":/data/kody_bank_CR.csv"));
        QFile cil(program.filePath(QStringLiteral("kody_bank_CR.csv")));
        if (!zdroj.open(QIODevice::ReadOnly) || !cil.open(QIODevice::WriteOnly) || cil.write(zdroj.readAll()) < 0)
            return 1;
    }
    qint64 nejlepsiNacteni = -1;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer hodiny;
        hodiny.start();
        const NacteniSeznamuKoduBank n = SeznamKoduBank::Nacti(program.path(), data.path());
        const qint64 ns = hodiny.nsecsElapsed();
        if (n.seznam.Pocet() != 47 || n.seznam.Puvod() != SeznamKoduBank::Zdroj::VedleProgramu)
            return 1;
        if (nejlepsiNacteni < 0 || ns < nejlepsiNacteni)
            nejlepsiNacteni = ns;
    }
    std::printf("bank-code list in force from a file beside the program: %.3f ms (best of 20)\n",
                double(nejlepsiNacteni) / 1e6);

    TabulkaPlateb tabulka;
    Napln(tabulka, pocet, vse);
    const SeznamKoduBank &seznam = SeznamKoduBank::Vestaveny();
    qint64 nejlepsi = -1;
    double nejlepsiProcesor = -1;
    qsizetype nalezu = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer hodiny;
        hodiny.start();
        const double procesor = CasProcesoru();
        const QList<VarovaniRadku> v = NajdiVarovani(tabulka, seznam);
        const qint64 ms = hodiny.elapsed();
        const double msProcesoru = (CasProcesoru() - procesor) * 1000;
        nalezu = v.size();
        if (nejlepsi < 0 || ms < nejlepsi)
            nejlepsi = ms;
        if (nejlepsiProcesor < 0 || msProcesoru < nejlepsiProcesor)
            nejlepsiProcesor = msProcesoru;
    }
    std::printf("warnings: %d rows, %lld rows with a warning, %lld ms, processor %.0f ms (best of 3)\n", pocet,
                (long long)nalezu, (long long)nejlepsi, nejlepsiProcesor);
    return 0;
}
