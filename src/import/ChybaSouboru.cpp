#include "import/ChybaSouboru.h"

#include "common/TextoveFunkce.h"
#include "common/VelmoraChyba.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ChybaSouboru {

QString Nazev(const QString &soubor)
{
    return QStringLiteral("Soubor „%1“").arg(soubor);
}

void NelzeOtevrit(const QString &soubor, const QFileDevice &zarizeni)
{
    throw VelmoraChyba(QStringLiteral("%1 nelze otevřít pro čtení: %2").arg(Nazev(soubor), zarizeni.errorString()));
}

void NelzeCist(const QString &soubor, const QFileDevice &zarizeni)
{
    throw VelmoraChyba(QStringLiteral("%1 nelze přečíst: %2").arg(Nazev(soubor), zarizeni.errorString()));
}

void OtevriProCteni(QFile &f, const QString &soubor)
{
    const auto neniSoubor = [&soubor] {
        throw VelmoraChyba(
            QStringLiteral("%1 nelze otevřít pro čtení: není to obyčejný soubor.").arg(Nazev(soubor)));
    };
#ifdef Q_OS_UNIX
    // Opened without waiting and looked at through the descriptor itself, so
    // that a file swapped for a pipe after the choice is still refused.
    const int fd = ::open(QFile::encodeName(soubor).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int chyba = errno;
        QString duvod;
        switch (chyba) {
        case ENOENT:
        case ENOTDIR:
            duvod = QStringLiteral("soubor neexistuje");
            break;
        case EACCES:
        case EPERM:
            duvod = QStringLiteral("přístup odepřen");
            break;
        default:
            duvod = QString::fromLocal8Bit(std::strerror(chyba));
            break;
        }
        throw VelmoraChyba(QStringLiteral("%1 nelze otevřít pro čtení: %2.").arg(Nazev(soubor), duvod));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        neniSoubor();
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        NelzeOtevrit(soubor, f);
    }
#else
    const QFileInfo info(soubor);
    if (info.exists() && !info.isFile())
        neniSoubor();
    f.setFileName(soubor);
    if (!f.open(QIODevice::ReadOnly))
        NelzeOtevrit(soubor, f);
#endif
}

QString Zkrat(const QString &detail)
{
    constexpr qsizetype Nejvyse = 300;
    if (detail.size() <= Nejvyse)
        return detail;
    return PrvniZnaky(detail, Nejvyse) + QStringLiteral("…");
}

} // namespace ChybaSouboru
