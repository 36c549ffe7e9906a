#pragma once
#include "settings/UlozisteTokenu.h"

// The operating system's secure store through QtKeychain: Windows Credential
// Manager, macOS Keychain, the Linux secret service. Never the plain-text
// fallback that QtKeychain could use.
class UlozisteTokenuSystem : public UlozisteTokenu
{
public:
    Cteni Nacti() override;
    Stav Uloz(const QString &token, QString &chyba) override;
    Stav Smaz(QString &chyba) override;
};
