/*
 * Renders a DokladDavky into a PDF in memory, with the same page layout and drawing as the print
 * preview, and saves it through UlozSouborAtomicky.
 */
#include "print/PdfDokladu.h"

#include "abo/UlozeniSouboru.h"
#include "print/DokladDavky.h"
#include "print/TiskDokladu.h"

#include <QBuffer>
#include <QPdfWriter>

QByteArray PdfDokladu(const DokladDavky &doklad)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdfWriter(&buffer);
        pdfWriter.setPageLayout(TiskDokladu::RozvrzeniStrany());
        pdfWriter.setTitle(QStringLiteral("Příkaz k úhradě – hromadný"));
        pdfWriter.setCreator(QStringLiteral("Velmora FIO"));
        TiskDokladu(doklad).Kresli(pdfWriter);
    } // the writer finishes the file when it goes
    return pdf;
}

void UlozPdfDokladu(const QString &cesta, const DokladDavky &doklad)
{
    // The whole PDF is built before the file is touched, so if drawing throws, nothing is written.
    UlozSouborAtomicky(cesta, PdfDokladu(doklad));
}
