// Loads a generated order file of each kind into the payment table.
//
//   bench_import <csv|xml|json> [rows] [file] [--zaklad]   (default: 1000000 rows)
//
// The file is generated first (not timed), in a temporary folder unless a
// file is named; a named file that exists is read as it is, so that a
// profile can show the reading alone (or the load alone of the file an
// export was timed on). --zaklad also times, after the load,
// what the reader cannot go below on this machine: filling the table with the
// same rows directly, and (XML) expat's bare pass over the file, without a
// handler, fed the way the reader feeds it.
// Run one kind per process and measure peak memory with /usr/bin/time -v
// (Maximum resident set size); the target is three times the file size
// plus 100 MB.

#include "table/TabulkaPlateb.h"
#include "common/FormatCisel.h"
#include "import/NactiCSV.h"
#include "import/NactiJSON.h"
#include "import/NactiXML.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

#include <expat.h>

namespace {

// CPU seconds of the process: on a shared machine the wall clock also counts
// the other processes' turns.
double CasProcesoru()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Platba
{
    QByteArray ucet, kod, castka, vs, ks, ss, zprava;
};

Platba Vzor(int i)
{
    static const char *const kody[] = {"0800", "0100", "0300", "2010", "5500"};
    return {i % 3 ? QByteArray("19-") + QByteArray::number(1000000000 + i) : QByteArray::number(2900000000LL + i),
            kody[i % 5],
            QByteArray::number(100 + i % 100000) + (i % 2 ? ".50" : ",00"),
            QByteArray::number(2026000000 + i),
            "0308",
            i % 4 ? QByteArray() : QByteArray::number(i % 1000),
            "Platba za fakturu č. " + QByteArray::number(i) + " – služby"};
}

// Writes the file in pieces so that generating it costs no memory of note.
void Generuj(const QString &cesta, const QByteArray &druh, int pocet)
{
    QFile f(cesta);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(cesta));
    QByteArray kus;
    auto vyprazdni = [&](bool vzdy) {
        if (vzdy || kus.size() > (1 << 20)) {
            f.write(kus);
            kus.truncate(0);
        }
    };
    if (druh == "csv")
        kus += "CisloUctu\tSmerovyKod\tCastka\tVariabilniSymbol\tKonstantniSymbol\tSpecifickySymbol\tZprava\r\n";
    else if (druh == "xml")
        kus += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<objednavka>\n";
    else
        kus += "[\n";
    for (int i = 0; i < pocet; ++i) {
        const Platba p = Vzor(i);
        if (druh == "csv") {
            kus += p.ucet + '\t' + p.kod + '\t' + p.castka + '\t' + p.vs + '\t' + p.ks + '\t' + p.ss + '\t'
                   + p.zprava + "\r\n";
        } else if (druh == "xml") {
            kus += "  <zaznam><CisloUctu>" + p.ucet + "</CisloUctu><SmerovyKod>" + p.kod
                   + "</SmerovyKod><Castka>" + p.castka + "</Castka><VariabilniSymbol>" + p.vs
                   + "</VariabilniSymbol><KonstantniSymbol>" + p.ks + "</KonstantniSymbol><SpecifickySymbol>"
                   + p.ss + "</SpecifickySymbol><Zprava>" + p.zprava + "</Zprava></zaznam>\n";
        } else {
            // Amounts as numbers, as a program exporting JSON would write them.
            QByteArray castka = p.castka;
            castka.replace(',', '.');
            kus += "  {\"CisloUctu\": \"" + p.ucet + "\", \"SmerovyKod\": \"" + p.kod + "\", \"Castka\": " + castka
                   + ", \"VariabilniSymbol\": \"" + p.vs + "\", \"KonstantniSymbol\": \"" + p.ks
                   + "\", \"SpecifickySymbol\": \"" + p.ss + "\", \"Zprava\": \"" + p.zprava + "\"}"
                   + (i + 1 < pocet ? ",\n" : "\n");
        }
        vyprazdni(false);
    }
    kus += druh == "csv" ? "" : druh == "xml" ? "</objednavka>\n" : "]\n";
    vyprazdni(true);
}

// The table filled with the rows of the file, without any reading.
double ZakladTabulky(int pocet)
{
    const double zacatek = CasProcesoru();
    TabulkaPlateb tabulka;
    TabulkaPlateb::Davka davka(tabulka);
    for (int i = 0; i < pocet; ++i) {
        const Platba p = Vzor(i);
        const int r = tabulka.PridejRadek();
        int s = 0;
        for (const QByteArray *pole : {&p.ucet, &p.kod, &p.castka, &p.vs, &p.ks, &p.ss, &p.zprava}) {
            ++s;
            if (!pole->isEmpty())
                tabulka.NastavBunku(s, r, QString::fromUtf8(*pole));
        }
    }
    return CasProcesoru() - zacatek;
}

double ZakladXml(const QString &cesta)
{
    const double zacatek = CasProcesoru();
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(cesta));
    XML_Parser parser = XML_ParserCreate(nullptr);
    constexpr int Blok = 1 << 20;
    for (;;) {
        void *blok = XML_GetBuffer(parser, Blok);
        const qint64 n = blok ? f.read(static_cast<char *>(blok), Blok) : -1;
        if (n < 0 || XML_ParseBuffer(parser, int(n), n == 0) != XML_STATUS_OK)
            qFatal("bare expat pass failed");
        if (n == 0)
            break;
    }
    XML_ParserFree(parser);
    return CasProcesoru() - zacatek;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplikace(argc, argv);
    const QStringList argumenty = aplikace.arguments();
    const QByteArray druh = argumenty.size() > 1 ? argumenty[1].toLatin1() : QByteArray();
    const int pocet = argumenty.size() > 2 ? argumenty[2].toInt() : 1'000'000;
    if (druh != "csv" && druh != "xml" && druh != "json") {
        std::fprintf(stderr, "usage: bench_import <csv|xml|json> [rows] [file]\n");
        return 2;
    }
    FormatCisel::Nastav(u',', QChar(0x00A0));

    QTemporaryDir slozka;
    const QString cesta = argumenty.size() > 3
                              ? argumenty[3]
                              : slozka.filePath(QStringLiteral("objednavka.") + QString::fromLatin1(druh));
    const bool generovany = !QFileInfo::exists(cesta);
    if (generovany)
        Generuj(cesta, druh, pocet);
    const double mb = double(QFileInfo(cesta).size()) / (1024 * 1024);

    TabulkaPlateb tabulka;
    QElapsedTimer hodiny;
    hodiny.start();
    const double cpuZacatek = CasProcesoru();
    if (druh == "csv")
        NactiCSV(cesta, tabulka);
    else if (druh == "xml")
        NactiXML(cesta, tabulka);
    else
        NactiJSON(cesta, tabulka);
    const double sekundy = double(hodiny.nsecsElapsed()) / 1e9;
    const double cpu = CasProcesoru() - cpuZacatek;

    // A file of another origin (bench/cli.sh's) has other amounts.
    if (tabulka.PocetZaznamu() != pocet || (generovany && tabulka.Bunka(3, 2) != QStringLiteral("101,50")))
        qFatal("wrong result: %d rows", tabulka.PocetZaznamu());
    std::printf("%s: %d rows, file %.1f MB, loaded in %.3f s (CPU %.3f s); memory target 3 x file + 100 MB "
                "= %.0f MB\n",
                druh.constData(), pocet, mb, sekundy, cpu, 3 * mb + 100);

    if (argumenty.contains(QStringLiteral("--zaklad"))) {
        tabulka.ZrusRadky();
        std::printf("  baseline (CPU): table filled directly %.3f s", ZakladTabulky(pocet));
        if (druh == "xml")
            std::printf(", bare expat pass %.3f s", ZakladXml(cesta));
        std::printf("\n");
    }
    return 0;
}
