#include "common/ObycejnySoubor.h"

#include "common/DuvodChyby.h"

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
    if (fd < 0)
        return errno == ENOTDIR ? DuvodZCislaChyby(ENOENT) : DuvodZCislaChyby(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return NeniSoubor;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    errno = 0;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const int cislo = errno;
        ::close(fd);
        return DuvodChybyCteni(f, cislo);
    }
#else
    const QFileInfo info(cesta);
    if (info.exists() && !info.isFile())
        return NeniSoubor;
    f.setFileName(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return DuvodChybyCteni(f, 0);
#endif
    return {};
}
