#include "settings/Nastaveni.h"

#include "common/VelmoraChyba.h"
#include "settings/IniSoubor.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString Sekce = QStringLiteral("Konfigurace");

QString Cesta(const QString &slozka, const char *nazev)
{
    if (slozka.isEmpty() || slozka.endsWith(u'/') || slozka.endsWith(u'\\'))
        return slozka + QLatin1String(nazev);
    return slozka + u'/' + QLatin1String(nazev);
}

void PrevezmiStarySoubor(const QString &slozkaProgramu)
{
    const QString stary = Cesta(slozkaProgramu, StaryNazevSouboruNastaveni);
    const QString novy = Cesta(slozkaProgramu, NazevSouboruNastaveni);
    // QFile::rename never replaces an existing file; a failure is ignored and
    // the take-over is tried again at the next start. A folder of the old
    // name is no settings file and stays where it is.
    if (QFileInfo(stary).isFile() && !QFileInfo::exists(novy))
        QFile::rename(stary, novy);
}

TINI Precti(const IniSoubor &soubor)
{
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
} // namespace

TINI NactiNastaveni(const QString &slozkaProgramu)
{
    PrevezmiStarySoubor(slozkaProgramu);
    try {
        return Precti(IniSoubor::Nacti(Cesta(slozkaProgramu, NazevSouboruNastaveni)));
    } catch (const VelmoraChyba &) {
        // An unreadable file must not stop the start; the defaults serve.
        return TINI{};
    }
}

TINI NactiNastaveniZeSouboru(const QString &cesta)
{
    if (!QFileInfo::exists(cesta))
        throw VelmoraChyba(QStringLiteral("Soubor nastavení „%1“ neexistuje.").arg(cesta));
    return Precti(IniSoubor::Nacti(cesta));
}

void UlozNastaveni(const QString &slozkaProgramu, const TINI &ini)
{
    const QString cesta = Cesta(slozkaProgramu, NazevSouboruNastaveni);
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
