#include "print/NahledTisku.h"

#include "common/VelmoraChyba.h"
#include "common/Zpravy.h"
#include "print/DokladDavky.h"
#include "print/TiskDokladu.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

void UkazNahledTisku(QWidget *vlastnik, const DokladDavky &doklad)
{
    QPrinter tiskarna(QPrinter::HighResolution);
    tiskarna.setPageLayout(TiskDokladu::RozvrzeniStrany());
    tiskarna.setDocName(QStringLiteral("Příkaz k úhradě – hromadný"));
    tiskarna.setCreator(QStringLiteral("Velmora FIO"));
    QPrintPreviewDialog nahled(&tiskarna, vlastnik);
    nahled.setObjectName(QStringLiteral("NahledTisku"));
    QObject::connect(&nahled, &QPrintPreviewDialog::paintRequested, &nahled, [&doklad](QPrinter *cil) {
        try {
            TiskDokladu(doklad).Kresli(*cil);
        } catch (const VelmoraChyba &chyba) {
            ZpravaChyba(chyba.Zprava());
        }
    });
    nahled.exec();
}
