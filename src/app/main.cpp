#include "app/Thlavni.h"
#include "common/FormatCisel.h"
#include "common/PrekladQt.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    // Qt 6 scales to the screen's pixel density by itself.
    QApplication aplikace(argc, argv);
    // The user's own files (an updated bank-code list) live in the same data
    // folder for both programs.
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraFIO"));
    NactiPrekladQt(aplikace);
    FormatCisel::NastavZLocale(QLocale::system());

    Thlavni hlavni;
    hlavni.show();
    return aplikace.exec();
}
