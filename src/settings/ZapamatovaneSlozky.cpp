#include "settings/ZapamatovaneSlozky.h"

#include "settings/IniSoubor.h"
#include "settings/Nastaveni.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>

namespace {
const char KlicObjednavky[] = "SlozkaObjednavek";
const char KlicABO[] = "SlozkaABO";

QString Cesta(const QString &slozka, const char *nazev)
{
    if (slozka.isEmpty() || slozka.endsWith(u'/') || slozka.endsWith(u'\\'))
        return slozka + QLatin1String(nazev);
    return slozka + u'/' + QLatin1String(nazev);
}

QString ExistujiciSlozka(const QString &slozka)
{
    return !slozka.isEmpty() && QFileInfo(slozka).isDir() ? slozka : QString();
}
} // namespace

ZapamatovaneSlozky::ZapamatovaneSlozky(const QString &slozkaProgramu) : m_slozkaProgramu(slozkaProgramu)
{
    try {
        const IniSoubor ini = IniSoubor::Nacti(Cesta(slozkaProgramu, NazevSouboruNastaveni));
        m_objednavky = ini.CtiText(QLatin1String(Sekce), QLatin1String(KlicObjednavky), {});
        m_abo = ini.CtiText(QLatin1String(Sekce), QLatin1String(KlicABO), {});
    } catch (const std::exception &) {
        // Unreadable settings: nothing remembered, the dialogs start as ever.
    }
}

QString ZapamatovaneSlozky::SlozkaObjednavek() const
{
    return ExistujiciSlozka(m_objednavky);
}

QString ZapamatovaneSlozky::SlozkaABO() const
{
    return ExistujiciSlozka(m_abo);
}

QString ZapamatovaneSlozky::SlozkaUlozeniABO() const
{
    if (const QString abo = SlozkaABO(); !abo.isEmpty())
        return abo;
    if (const QString objednavky = SlozkaObjednavek(); !objednavky.isEmpty())
        return objednavky;
    return SlozkaDokumentu();
}

QString ZapamatovaneSlozky::SlozkaDokumentu()
{
    const QString dokumenty = ExistujiciSlozka(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return dokumenty.isEmpty() ? QDir::homePath() : dokumenty;
}

void ZapamatovaneSlozky::ZapamatujObjednavku(const QString &soubor) noexcept
{
    Zapamatuj(KlicObjednavky, m_objednavky, soubor);
}

void ZapamatovaneSlozky::ZapamatujABO(const QString &soubor) noexcept
{
    Zapamatuj(KlicABO, m_abo, soubor);
}

void ZapamatovaneSlozky::Zapamatuj(const char *klic, QString &pamet, const QString &soubor) noexcept
{
    try {
        const QString slozka = QFileInfo(soubor).absolutePath();
        if (slozka.isEmpty() || slozka == pamet)
            return; // unchanged: the file is not written again
        pamet = slozka;
        if (m_slozkaProgramu.isEmpty())
            return;
        const QString cesta = Cesta(m_slozkaProgramu, NazevSouboruNastaveni);
        // While a settings file of the older name waits to be taken over at
        // the next start, a new file must not stand in its way.
        if (!QFileInfo::exists(cesta) && QFileInfo::exists(Cesta(m_slozkaProgramu, StaryNazevSouboruNastaveni)))
            return;
        IniSoubor ini = IniSoubor::Nacti(cesta);
        if (ini.Hodnota(QLatin1String(Sekce), QLatin1String(klic)) == slozka)
            return;
        ini.ZapisText(QLatin1String(Sekce), QLatin1String(klic), slozka);
        ini.Uloz(cesta);
    } catch (const std::exception &) {
        // A read-only or broken settings file: the folder is remembered for
        // this run only, and the action goes on.
    } catch (...) {
    }
}
