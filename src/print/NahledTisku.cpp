/*
 * Shows a modal print preview of a DokladDavky on a high-resolution QPrinter set to the printout's
 * page layout, sized to most of the screen. Whenever the dialog asks for its pages, the lambda
 * draws the document with TiskDokladu and shows a VelmoraChyba to the user instead of letting it
 * escape.
 */
#include "print/NahledTisku.h"

#include "common/VelmoraChyba.h"
#include "common/Zpravy.h"
#include "print/DokladDavky.h"
#include "print/TiskDokladu.h"

#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QWidget>
#include <QPrinter>

void UkazNahledTisku(QWidget *vlastnik, const DokladDavky &doklad)
{
    QPrinter tiskarna(QPrinter::HighResolution);
    tiskarna.setPageLayout(TiskDokladu::RozvrzeniStrany());
    tiskarna.setDocName(QStringLiteral("Příkaz k úhradě – hromadný"));
    tiskarna.setCreator(QStringLiteral("Velmora FIO"));
    QPrintPreviewDialog nahled(&tiskarna, vlastnik);
    nahled.setObjectName(QStringLiteral("NahledTisku"));
    // Qt's own size shows a landscape page as a thumbnail: take most of the screen.
    if (const QScreen *obrazovka = (vlastnik ? vlastnik->screen() : QGuiApplication::primaryScreen())) {
        const QSize plocha = obrazovka->availableGeometry().size();
        nahled.resize(plocha.width() * 4 / 5, plocha.height() * 4 / 5);
    }
    // doklad is captured by reference, which holds because exec blocks until the dialog closes.
    QObject::connect(&nahled, &QPrintPreviewDialog::paintRequested, &nahled, [&doklad](QPrinter *cil) {
        // Thousands of orders take a few seconds to lay out.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            TiskDokladu(doklad).Kresli(*cil);
        } catch (const VelmoraChyba &chyba) {
            // The cursor is restored on both paths; only VelmoraChyba is caught here.
            QGuiApplication::restoreOverrideCursor();
            ZpravaChyba(chyba.Zprava());
            return;
        }
        QGuiApplication::restoreOverrideCursor();
    });
    nahled.exec();
}
