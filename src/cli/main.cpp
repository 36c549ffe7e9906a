#include "cli/ProgramABO.h"
#include "common/FormatCisel.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The same user's folders as the window program's.
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraFIO"));
    QCoreApplication aplikace(argc, argv);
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
    return stav;
}
