/*
 * Backs UlozisteTokenu with QtKeychain. Nacti, Uloz and Smaz each build a read, write or delete
 * job for one fixed service name and key, run it to completion through Spust, and map the job's
 * error through StavZ. Only the job's errorString reaches the caller's chyba, never the token.
 */
#include "settings/UlozisteTokenuSystem.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {
const QString Sluzba = QStringLiteral("VelmoraFIO");
const QString Klic = QStringLiteral("fio-api-token");

// QtKeychain works asynchronously; the dialogs need the answer before they go
// on, so each job runs in a short event loop of its own.
void Spust(QKeychain::Job &ukol)
{
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    ukol.setAutoDelete(false);
    ukol.setKey(Klic);
    // Never a plain-text file in place of the secure store.
    ukol.setInsecureFallback(false);
    QEventLoop smycka;
    QObject::connect(&ukol, &QKeychain::Job::finished, &smycka, &QEventLoop::quit);
    ukol.start();
    // Blocks here until the job's finished signal quits the loop.
    smycka.exec();
}

UlozisteTokenu::Stav StavZ(QKeychain::Error chyba)
{
    switch (chyba) {
    case QKeychain::NoError:
        return UlozisteTokenu::Stav::Ok;
    case QKeychain::EntryNotFound:
        return UlozisteTokenu::Stav::Nenalezeno;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return UlozisteTokenu::Stav::Nedostupne;
    // Any other keychain error, such as a refused access, becomes Chyba.
    default:
        return UlozisteTokenu::Stav::Chyba;
    }
}
} // namespace

UlozisteTokenu::Cteni UlozisteTokenuSystem::Nacti()
{
    QKeychain::ReadPasswordJob ukol(Sluzba);
    Spust(ukol);
    Cteni cteni;
    cteni.stav = StavZ(ukol.error());
    if (cteni.stav == Stav::Ok)
        cteni.token = ukol.textData();
    else
        cteni.chyba = ukol.errorString();
    return cteni;
}

UlozisteTokenu::Stav UlozisteTokenuSystem::Uloz(const QString &token, QString &chyba)
{
    QKeychain::WritePasswordJob ukol(Sluzba);
    ukol.setTextData(token);
    Spust(ukol);
    if (ukol.error() != QKeychain::NoError)
        chyba = ukol.errorString();
    return StavZ(ukol.error());
}

UlozisteTokenu::Stav UlozisteTokenuSystem::Smaz(QString &chyba)
{
    QKeychain::DeletePasswordJob ukol(Sluzba);
    Spust(ukol);
    // A missing entry already counts as deleted, so clearing an empty store reports Ok.
    if (ukol.error() == QKeychain::EntryNotFound)
        return Stav::Ok;
    if (ukol.error() != QKeychain::NoError)
        chyba = ukol.errorString();
    return StavZ(ukol.error());
}
