#include "cli/ProgramABO.h"
#include "common/FormatCisel.h"

#if defined(VELMORA_S_TISKEM)
#include "cli/TiskZPrikazu.h"

#include <QGuiApplication>
#else
#include "cli/PredaniTisku.h"
#endif

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    // The printout needs fonts and a painter, so `print` alone starts Qt's
    // graphical part, on the offscreen platform: no display is needed. Every
    // other command stays without it.
    std::unique_ptr<QCoreApplication> aplikace;
#if !defined(VELMORA_S_TISKEM)
    // Loading that part would cost every command a few MB and milliseconds:
    // this program hands `print` over to the one that has it.
    if (argc > 1 && std::strcmp(argv[1], "print") == 0) {
        PredejTiskPomocnikovi(argv);
        return ProgramABO::Chyba;
    }
#else
    ProgramABO::NastavTisk(TiskniPdfZPrikazu);
    if (argc > 1 && std::strcmp(argv[1], "print") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's own English notes (a missing runtime folder) would mix into
        // the Czech messages on standard error; its errors still show.
        qInstallMessageHandler(
            [](QtMsgType druh, const QMessageLogContext &kontext, const QString &zprava) {
                if (druh == QtCriticalMsg || druh == QtFatalMsg)
                    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(druh, kontext, zprava)));
            });
        aplikace = std::make_unique<QGuiApplication>(argc, argv);
    }
#endif
    if (!aplikace)
        aplikace = std::make_unique<QCoreApplication>(argc, argv);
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
    QStringList argumenty = aplikace->arguments();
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
