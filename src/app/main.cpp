#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "common/PrekladQt.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    // Qt 6 scales to the screen's pixel density by itself.
    QApplication aplikace(argc, argv);
    // The user's data folder (the journal) is the same for both programs.
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraFIO"));
    NactiPrekladQt(aplikace);
    FormatCisel::NastavZLocale(QLocale::system());

    Thlavni hlavni;
    hlavni.show();
    hlavni.NabidniObnovu();
    return aplikace.exec();
}
