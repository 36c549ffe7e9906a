/*
 * Opens a path for reading only when it is a regular file. On Unix the path is opened with
 * O_NONBLOCK, so a pipe without a writer does not hold up the open; fstat then checks the type on
 * that same descriptor, the flag is cleared and the descriptor goes to QFile, which closes it.
 * Elsewhere QFileInfo checks the type before QFile opens the path by name.
 */
#include "common/ObycejnySoubor.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
const QString NeniSoubor = QStringLiteral("není to obyčejný soubor");
}

QString OtevriObycejnySoubor(QFile &f, const QString &cesta)
{
#ifdef Q_OS_UNIX
    // Opened without waiting, then looked at through the descriptor itself.
    const int fd = ::open(QFile::encodeName(cesta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The error number picks a Czech reason; ENOENT and ENOTDIR both count as a missing file.
    if (fd < 0) {
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("soubor neexistuje");
        case EACCES:
        case EPERM:
            return QStringLiteral("přístup odepřen");
        case EISDIR:
            return NeniSoubor;
        case EMFILE:
        case ENFILE:
        case ENOMEM:
            return QStringLiteral("systému došly prostředky (příliš mnoho otevřených souborů nebo málo paměti)");
        case ENAMETOOLONG:
        case ELOOP:
            return QStringLiteral("cesta k souboru je příliš dlouhá nebo zacyklená");
        default:
            // The system's own text would be English.
            return QStringLiteral("systém soubor neotevřel (chyba %1)").arg(errno);
        }
    }
    struct stat info {};
    // A failed fstat is reported as not a regular file as well.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return NeniSoubor;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // After a successful open QFile owns the descriptor; after a failure it is closed here.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("soubor nelze otevřít");
    }
#else
    const QFileInfo info(cesta);
    // A path that does not exist passes this check and fails in the open below.
    if (info.exists() && !info.isFile())
        return NeniSoubor;
    f.setFileName(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return f.errorString();
#endif
    return {};
}
