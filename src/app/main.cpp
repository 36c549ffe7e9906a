#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "common/PrekladQt.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>

int main(int argc, char *argv[])
{
    // The user's folders (settings of an installed program, the program's own
    // files) are named after the application, the same for both programs.
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraFIO"));
    // Qt 6 scales to the screen's pixel density by itself.
    QApplication aplikace(argc, argv);
    // The user's data folder (the journal) is the same for both programs.
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraFIO"));
    NactiPrekladQt(aplikace);
    // The icon of the desktop entry, for the window and the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.velmora.VelmoraFIO"));
    QIcon ikona;
    for (const QString &velikost : QDir(QStringLiteral(":/ikony")).entryList(QDir::Dirs))
        ikona.addFile(QStringLiteral(":/ikony/%1/cz.velmora.VelmoraFIO.png").arg(velikost));
    aplikace.setWindowIcon(ikona);
    FormatCisel::NastavZLocale(QLocale::system());

    Thlavni hlavni;
    hlavni.show();
    hlavni.NabidniObnovu();
    return aplikace.exec();
}
