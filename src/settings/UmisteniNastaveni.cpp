#include "settings/UmisteniNastaveni.h"

#include "settings/IniSoubor.h"
#include "settings/Nastaveni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
QString SeLomitkem(QString slozka)
{
    if (!slozka.isEmpty() && !slozka.endsWith(u'/'))
        slozka += u'/';
    return slozka;
}

// The file beside the program that gives the starting values: the current
// name first, then the older one.
QString SouborUProgramu(const QString &slozkaProgramu)
{
    for (const char *nazev : {NazevSouboruNastaveni, StaryNazevSouboruNastaveni}) {
        const QString cesta = slozkaProgramu + QLatin1String(nazev);
        if (QFileInfo(cesta).isFile())
            return cesta;
    }
    return {};
}

bool LzeZapsat(const QString &slozka)
{
    if (!QFileInfo(slozka.isEmpty() ? QStringLiteral(".") : slozka).isWritable())
        return false;
#ifdef Q_OS_WIN
    // Qt reports only the read-only attribute of a Windows folder, not its
    // permissions (Program Files): a file made and removed at once tells.
    QTemporaryFile zkouska(slozka + QStringLiteral("VelmoraFIO-XXXXXX.tmp"));
    return zkouska.open();
#else
    return true;
#endif
}

// Copies the bytes only: the copy is the user's own file, writable whatever
// the permissions of the original. Written atomically.
bool Zkopiruj(const QString &zdroj, const QString &cil)
{
    QFile vstup(zdroj);
    if (!vstup.open(QIODevice::ReadOnly) || vstup.size() > IniSoubor::NejvetsiVelikost)
        return false;
    const QByteArray obsah = vstup.readAll();
    if (vstup.error() != QFileDevice::NoError)
        return false;
    if (!QDir().mkpath(QFileInfo(cil).absolutePath()))
        return false;
    QSaveFile vystup(cil);
    return vystup.open(QIODevice::WriteOnly) && vystup.write(obsah) == obsah.size() && vystup.commit();
}
} // namespace

UmisteniNastaveni UmisteniNastaveni::Urci(const QString &slozkaProgramu)
{
    return Urci(slozkaProgramu, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

UmisteniNastaveni UmisteniNastaveni::Urci(const QString &slozkaProgramu, const QString &slozkaUzivatele)
{
    UmisteniNastaveni u;
    u.m_slozka = SeLomitkem(slozkaProgramu);
    const QString uzivatele = SeLomitkem(slozkaUzivatele);
    // A writable program folder keeps the file where it always was.
    if (uzivatele.isEmpty() || LzeZapsat(u.m_slozka))
        return u;

    const QString vlastni = uzivatele + QLatin1String(NazevSouboruNastaveni);
    if (!QFileInfo::exists(vlastni)) {
        const QString zdroj = SouborUProgramu(u.m_slozka);
        // Where no copy can be made, the file beside the program is read as
        // before (and a save reports why it cannot be written).
        if (!zdroj.isEmpty() && !Zkopiruj(zdroj, vlastni))
            return u;
    }
    u.m_slozka = uzivatele;
    u.m_uzivatele = true;
    return u;
}

QString UmisteniNastaveni::Soubor() const
{
    return m_slozka + QLatin1String(NazevSouboruNastaveni);
}
