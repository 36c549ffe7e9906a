#include "cli/ProgramABO.h"
#include "common/FormatCisel.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // The same user's folders as the window program's.
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraFIO"));
    QCoreApplication aplikace(argc, argv);
    // The user's data folder (the journal) is the same for both programs.
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraFIO"));
    // Amounts follow the environment's locale, as the window program follows
    // the regional settings.
    FormatCisel::NastavZLocale(QLocale::system());

    // Output goes straight to the descriptors: a failing write (a full disk
    // behind a redirection) is seen where it happens, not in a late flush.
    QFile vstup, vystup, chyby;
    if (!vstup.open(stdin, QIODevice::ReadOnly)
        || !vystup.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered)
        || !chyby.open(fileno(stderr), QIODevice::WriteOnly | QIODevice::Unbuffered))
        return ProgramABO::Chyba;
    ProgramABO program(vstup, vystup, chyby);
    QStringList argumenty = aplikace.arguments();
    argumenty.removeFirst();
    const int stav = program.Spust(argumenty);
#if defined(__SANITIZE_ADDRESS__)
    return stav;
#else
    // Everything is written (unbuffered descriptors, a committed file). A
    // million rows handed back one by one would cost a good part of the
    // run; the system takes the memory back at once.
    std::_Exit(stav);
#endif
}
