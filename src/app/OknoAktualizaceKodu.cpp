/*
 * Runs the bank-code update synchronously for the caller. A local event loop waits for Dokonceno
 * while a busy progress dialog offers Zrus, and the result then becomes an information or warning
 * message.
 */
#include "app/OknoAktualizaceKodu.h"

#include "common/Zpravy.h"
#include "net/AktualizaceKoduBank.h"

#include <QEventLoop>
#include <QProgressDialog>

void AktualizujSeznamKoduBank(QWidget *rodic, AktualizaceKoduBank &aktualizace)
{
    VysledekAktualizace vysledek;
    // hotovo catches a Dokonceno emitted during Spust itself, before the loop starts; otherwise
    // exec would wait for a signal that has already gone.
    bool hotovo = false;
    QEventLoop smycka;
    QObject::connect(&aktualizace, &AktualizaceKoduBank::Dokonceno, &smycka, [&](const VysledekAktualizace &v) {
        vysledek = v;
        hotovo = true;
        smycka.quit();
    });

    QProgressDialog prubeh(QStringLiteral("Stahuji seznam kódů bank z České národní banky…"),
                           QStringLiteral("Zrušit"), 0, 0, rodic);
    prubeh.setObjectName(QStringLiteral("PrubehAktualizaceKodu"));
    prubeh.setWindowTitle(QStringLiteral("Aktualizovat seznam kódů bank"));
    prubeh.setWindowModality(Qt::ApplicationModal);
    prubeh.setMinimumDuration(0);
    prubeh.setAutoClose(false);
    prubeh.setAutoReset(false);
    QObject::connect(&prubeh, &QProgressDialog::canceled, &aktualizace, &AktualizaceKoduBank::Zrus);

    if (!aktualizace.Spust())
        return; // one is already running and will tell its own outcome
    prubeh.show();
    if (!hotovo)
        smycka.exec();
    prubeh.hide();

    if (vysledek.uspech)
        ZobrazZpravu(vysledek.text);
    else
        ZpravaVarovani(QStringLiteral("Pozor"), vysledek.text);
}
