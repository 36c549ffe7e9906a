#include "cli/ProgramABO.h"
#include "common/FormatCisel.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

int main(int argc, char *argv[])
{
    QCoreApplication aplikace(argc, argv);
    // Amounts follow the environment's locale, as the window program follows
    // the regional settings.
    FormatCisel::NastavZLocale(QLocale::system());

    QFile vstup, vystup, chyby;
    if (!vstup.open(stdin, QIODevice::ReadOnly) || !vystup.open(stdout, QIODevice::WriteOnly)
        || !chyby.open(stderr, QIODevice::WriteOnly))
        return ProgramABO::Chyba;
    ProgramABO program(vstup, vystup, chyby);
    QStringList argumenty = aplikace.arguments();
    argumenty.removeFirst();
    const int stav = program.Spust(argumenty);
    vystup.flush();
    chyby.flush();
    if (vystup.error() != QFile::NoError)
        return ProgramABO::Chyba;
    return stav;
}
