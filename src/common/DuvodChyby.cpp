/*
 * Turns a failed file operation into a Czech reason. Error numbers are mapped by DuvodZCislaChyby
 * and Qt's error kinds by PodleDruhu, each with a general fallback; Druh and NazevSouboru read the
 * kind and the file name only when the device is a QFileDevice. DuvodChybyCteni prefers the error
 * number, then what the path shows, then the kind; DuvodChybyZapisu looks at the path first, then
 * the number, then the kind.
 */
#include "common/DuvodChyby.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>

namespace {

// FatalError, UnspecifiedError and NoError have no reason of their own and end in the general
// wording for reading or writing.
QString PodleDruhu(QFileDevice::FileError druh, bool zapis)
{
    switch (druh) {
    case QFileDevice::PermissionsError: return QStringLiteral("přístup odepřen");
    case QFileDevice::ResourceError: return QStringLiteral("disk je plný nebo systému chybí jiný prostředek");
    case QFileDevice::OpenError:
        return zapis ? QStringLiteral("soubor nelze vytvořit ani otevřít pro zápis")
                     : QStringLiteral("soubor nelze otevřít");
    case QFileDevice::ReadError: return QStringLiteral("čtení ze souboru se nezdařilo");
    case QFileDevice::WriteError: return QStringLiteral("zápis do souboru se nezdařil");
    case QFileDevice::RenameError: return QStringLiteral("hotový soubor nelze uložit pod cílovým názvem");
    case QFileDevice::RemoveError: return QStringLiteral("soubor nelze odstranit");
    case QFileDevice::CopyError: return QStringLiteral("soubor nelze zkopírovat");
    case QFileDevice::ResizeError: return QStringLiteral("velikost souboru nelze změnit");
    case QFileDevice::PositionError: return QStringLiteral("v souboru nelze přejít na potřebné místo");
    case QFileDevice::AbortError: return QStringLiteral("operace byla přerušena");
    case QFileDevice::TimeOutError: return QStringLiteral("vypršel čas pro operaci");
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError:
    case QFileDevice::NoError: break;
    }
    return zapis ? QStringLiteral("zápis se nezdařil") : QStringLiteral("čtení se nezdařilo");
}

// Any device other than a QFileDevice counts as UnspecifiedError, so it gets the general wording.
QFileDevice::FileError Druh(const QIODevice &zarizeni)
{
    const auto *soubor = qobject_cast<const QFileDevice *>(&zarizeni);
    return soubor ? soubor->error() : QFileDevice::UnspecifiedError;
}

QString NazevSouboru(const QIODevice &zarizeni)
{
    const auto *soubor = qobject_cast<const QFileDevice *>(&zarizeni);
    return soubor ? soubor->fileName() : QString();
}

} // namespace

// EACCES and EPERM share a reason, as do EMFILE and ENFILE, and ENXIO and ENODEV; EDQUOT, ELOOP
// and ETXTBSY count only where the system defines them. An unknown number such as 999 gives
// "systémová chyba č. 999".
QString DuvodZCislaChyby(int cisloChyby)
{
    switch (cisloChyby) {
    case ENOENT: return QStringLiteral("soubor neexistuje");
    case ENOTDIR: return QStringLiteral("část cesty k souboru není složka");
    case EACCES:
    case EPERM: return QStringLiteral("přístup odepřen");
    case EROFS: return QStringLiteral("disk je jen pro čtení");
    case ENOSPC: return QStringLiteral("disk je plný");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("vyčerpána kvóta místa na disku");
#endif
    case EFBIG: return QStringLiteral("soubor by překročil největší povolenou velikost");
    case EISDIR: return QStringLiteral("je to složka, ne soubor");
    case EMFILE:
    case ENFILE: return QStringLiteral("je otevřeno příliš mnoho souborů");
    case ENAMETOOLONG: return QStringLiteral("název souboru je příliš dlouhý");
#ifdef ELOOP
    case ELOOP: return QStringLiteral("cesta obsahuje příliš mnoho symbolických odkazů");
#endif
    case EIO: return QStringLiteral("chyba čtení nebo zápisu na zařízení");
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return QStringLiteral("soubor používá jiný program");
    case EAGAIN: return QStringLiteral("soubor je dočasně nepřístupný");
    case ENOMEM: return QStringLiteral("nedostatek paměti");
    case EEXIST: return QStringLiteral("soubor už existuje");
    case EINVAL: return QStringLiteral("neplatný název souboru");
    case ENXIO:
    case ENODEV: return QStringLiteral("zařízení není dostupné");
    case EINTR: return QStringLiteral("operace byla přerušena");
    case EXDEV: return QStringLiteral("soubor nelze přesunout na jiný disk");
    case EPIPE: return QStringLiteral("příjemce výstupu už skončil");
    default: break;
    }
    return QStringLiteral("systémová chyba č. %1").arg(cisloChyby);
}

QString DuvodChybyCteni(const QIODevice &zarizeni, int cisloChyby)
{
    // A number taken after the call is the most specific reason for a read.
    if (cisloChyby != 0)
        return DuvodZCislaChyby(cisloChyby);
    const QString nazev = NazevSouboru(zarizeni);
    if (!nazev.isEmpty()) {
        const QFileInfo info(nazev);
        // Without a number, a folder at the path or a missing file explains the failure before the
        // error kind does.
        if (info.isDir())
            return DuvodZCislaChyby(EISDIR);
        if (!info.exists())
            return DuvodZCislaChyby(ENOENT);
    }
    // Also reached with an empty file name.
    return PodleDruhu(Druh(zarizeni), false);
}

QString DuvodChybyZapisu(const QIODevice &zarizeni, int cisloChyby)
{
    const QFileDevice::FileError druh = Druh(zarizeni);
    // Qt refuses these before any system call, with no error number.
    const QString nazev = NazevSouboru(zarizeni);
    // With ResourceError the path is not inspected, so the reason comes from the number or from
    // that kind.
    if (!nazev.isEmpty() && druh != QFileDevice::ResourceError) {
        const QFileInfo info(nazev);
        if (info.isDir())
            return QStringLiteral("na místě souboru je složka");
        if (info.exists() && !info.isWritable())
            return QStringLiteral("soubor je jen pro čtení");
        // The folder that would hold the file, from the absolute path, so a relative name is
        // checked against the current folder.
        const QFileInfo slozka(info.absolutePath());
        if (!slozka.exists())
            return QStringLiteral("složka „%1“ neexistuje").arg(slozka.filePath());
        // The parent path exists but is a file.
        if (!slozka.isDir())
            return QStringLiteral("„%1“ není složka").arg(slozka.filePath());
    }
    // Only when the path shows nothing wrong does the error number decide, then the kind.
    if (cisloChyby != 0)
        return DuvodZCislaChyby(cisloChyby);
    return PodleDruhu(druh, true);
}
