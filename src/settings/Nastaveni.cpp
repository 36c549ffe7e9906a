#include "settings/Nastaveni.h"

#include "common/VelmoraChyba.h"
#include "settings/IniSoubor.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString Sekce = QStringLiteral("Konfigurace");

void PrevezmiStarySoubor(const QString &slozkaProgramu)
{
    const QString stary = slozkaProgramu + QLatin1String(StaryNazevSouboruNastaveni);
    const QString novy = slozkaProgramu + QLatin1String(NazevSouboruNastaveni);
    // QFile::rename never replaces an existing file; a failure is ignored and
    // the take-over is tried again at the next start.
    if (QFileInfo::exists(stary) && !QFileInfo::exists(novy))
        QFile::rename(stary, novy);
}
} // namespace

TINI NactiNastaveni(const QString &slozkaProgramu)
{
    PrevezmiStarySoubor(slozkaProgramu);

    IniSoubor soubor;
    try {
        soubor = IniSoubor::Nacti(slozkaProgramu + QLatin1String(NazevSouboruNastaveni));
    } catch (const VelmoraChyba &) {
        // An unreadable file must not stop the start; the defaults serve.
    }
    const TINI vychozi;
    TINI ini;
    ini.NazevBanky = soubor.CtiText(Sekce, QStringLiteral("NazevBanky"), vychozi.NazevBanky);
    ini.Adresa = soubor.CtiText(Sekce, QStringLiteral("Adresa"), vychozi.Adresa);
    ini.NazevKlienta = soubor.CtiText(Sekce, QStringLiteral("NazevKlienta"), vychozi.NazevKlienta);
    ini.CisloUctu = soubor.CtiText(Sekce, QStringLiteral("CisloUctu"), vychozi.CisloUctu);
    ini.SmerovyKod = soubor.CtiText(Sekce, QStringLiteral("SmerovyKod"), vychozi.SmerovyKod);
    ini.DruhDat = soubor.CtiCislo(Sekce, QStringLiteral("DruhDat"), vychozi.DruhDat);
    ini.ZpravaProPrijemce =
        soubor.CtiLogickou(Sekce, QStringLiteral("ZpravaProPrijemce"), vychozi.ZpravaProPrijemce);
    return ini;
}

void UlozNastaveni(const QString &slozkaProgramu, const TINI &ini)
{
    const QString cesta = slozkaProgramu + QLatin1String(NazevSouboruNastaveni);
    try {
        // Read again: what others wrote into the file since the start stays.
        IniSoubor soubor = IniSoubor::Nacti(cesta);
        soubor.ZapisText(Sekce, QStringLiteral("NazevBanky"), ini.NazevBanky);
        soubor.ZapisText(Sekce, QStringLiteral("Adresa"), ini.Adresa);
        soubor.ZapisText(Sekce, QStringLiteral("NazevKlienta"), ini.NazevKlienta);
        soubor.ZapisText(Sekce, QStringLiteral("CisloUctu"), ini.CisloUctu);
        soubor.ZapisText(Sekce, QStringLiteral("SmerovyKod"), ini.SmerovyKod);
        soubor.ZapisCislo(Sekce, QStringLiteral("DruhDat"), ini.DruhDat);
        soubor.ZapisLogickou(Sekce, QStringLiteral("ZpravaProPrijemce"), ini.ZpravaProPrijemce);
        soubor.Uloz(cesta);
    } catch (const VelmoraChyba &chyba) {
        throw VelmoraChyba(QStringLiteral("Nastavení se nepodařilo uložit.\n") + chyba.Zprava());
    }
}
