#include "app/Thlavni.h"
#include "common/FormatCisel.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    // Qt 6 scales to the screen's pixel density by itself.
    QApplication aplikace(argc, argv);
    FormatCisel::NastavZLocale(QLocale::system());

    Thlavni hlavni;
    hlavni.show();
    return aplikace.exec();
}
