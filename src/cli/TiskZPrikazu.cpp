/*
 * Writes a checked batch's printout to a PDF file for the print command, and refuses with a
 * VelmoraChyba when the running application has no graphical part.
 */
#include "cli/TiskZPrikazu.h"

#include "common/VelmoraChyba.h"
#include "print/DokladDavky.h"
#include "print/PdfDokladu.h"

#include <QGuiApplication>

void TiskniPdfZPrikazu(const QString &soubor, const TabulkaPlateb &tabulka, const TINI &ini, const QDate &datum)
{
    // Fonts and painting need Qt's graphical part.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw VelmoraChyba(QStringLiteral("Tisk do PDF není v tomto spuštění programu k dispozici."));
    UlozPdfDokladu(soubor, DokladZTabulky(tabulka, ini, datum));
}
