#pragma once
#include <QString>

// The sender's details and the two export options, as kept in VelmoraFIO.ini.
struct TINI
{
    QString NazevBanky = QStringLiteral("FIO banka");
    QString Adresa;
    QString NazevKlienta;
    QString CisloUctu;
    QString SmerovyKod = QStringLiteral("2010");
    qint32 DruhDat = 0;
    bool ZpravaProPrijemce = true;

    bool operator==(const TINI &) const = default;
};
