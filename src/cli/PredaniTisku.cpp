/*
 * Replaces this process with velmora-abo-tisk through execv, with the same arguments.
 */
#include "cli/PredaniTisku.h"

#include <cstdio>
#include <string>

#if defined(__linux__)
#include <unistd.h>
#endif

void PredejTiskPomocnikovi(char *argv[])
{
#if defined(__linux__)
    // Our own folder, never the search path: what runs is the program
    // installed with this one.
    char cesta[4096];
    // readlink does not end the text with a zero, so the returned length bounds the copy.
    const ssize_t delka = readlink("/proc/self/exe", cesta, sizeof cesta - 1);
    if (delka > 0) {
        std::string slozka(cesta, std::size_t(delka));
        slozka.erase(slozka.rfind('/') + 1);
        for (const char *kde : {"velmora-abo-tisk", "../libexec/velmora-fio/velmora-abo-tisk"}) {
            const std::string pomocnik = slozka + kde;
            // execv returns only on failure, and then the next place is tried. On success nothing
            // after it runs.
            execv(pomocnik.c_str(), argv);
        }
    }
    std::fprintf(stderr, "Tisk do PDF není k dispozici: program velmora-abo-tisk u tohoto programu chybí "
                         "nebo nejde spustit.\n");
#else
    (void)argv;
    std::fprintf(stderr, "Tisk do PDF není v tomto spuštění programu k dispozici.\n");
#endif
}
