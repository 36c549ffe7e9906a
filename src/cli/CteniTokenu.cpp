/*
 * Both sources take the same road. At most one byte past the limit is read, so an oversized input
 * is found without reading all of it. The text is decoded as UTF-8 and trimmed. A named file is
 * first opened through OtevriObycejnySoubor and, on Unix, checked for owner and mode before any
 * byte is read.
 */
#include "cli/CteniTokenu.h"

#include "common/ObycejnySoubor.h"
#include "common/VelmoraChyba.h"

#include <QFile>
#include <QIODevice>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// A token is 64 characters; a file many times that is not a token file.
constexpr qint64 NejvetsiSoubor = 4096;

QString Orizni(const QByteArray &data)
{
    // A file of only spaces or line ends becomes empty here and is refused as empty.
    return QString::fromUtf8(data).trimmed();
}

#ifdef Q_OS_UNIX
// Checked on the open descriptor, so that the file read is the file checked.
void OverVlastnika(const QFile &soubor, const QString &cesta)
{
    struct stat udaje = {};
    if (::fstat(soubor.handle(), &udaje) != 0)
        throw VelmoraChyba(QStringLiteral("Soubor s tokenem „%1“ nelze prověřit.").arg(cesta));
    if (!S_ISREG(udaje.st_mode))
        throw VelmoraChyba(QStringLiteral("„%1“ není obyčejný soubor, token z něj nelze číst.").arg(cesta));
    // The effective user is compared, so the file must belong to whoever runs the program.
    if (udaje.st_uid != ::geteuid())
        throw VelmoraChyba(QStringLiteral("Soubor s tokenem „%1“ nepatří vám: token z něj program nepřečte.")
                               .arg(cesta));
    // Any group or other bit refuses the file. Mode 0640 fails on the group read bit; 0600 and
    // 0700 pass.
    if ((udaje.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw VelmoraChyba(QStringLiteral("Soubor s tokenem „%1“ smějí číst nebo měnit i jiní uživatelé, "
                                          "token z něj program nepřečte. Povolte ho jen sobě: chmod 600 „%1“.")
                               .arg(cesta));
}
#endif
} // namespace

QString PrectiToken(const QString &cesta, QIODevice &standardni)
{
    if (cesta == u"-") {
        // One byte over the limit tells too big from exactly full: 4096 bytes pass, while 4097
        // read means more was there.
        const QByteArray data = standardni.read(NejvetsiSoubor + 1);
        if (data.size() > NejvetsiSoubor)
            throw VelmoraChyba(QStringLiteral("Na standardním vstupu je víc než token pro API."));
        const QString token = Orizni(data);
        if (token.isEmpty())
            throw VelmoraChyba(QStringLiteral("Na standardním vstupu chybí token pro API."));
        return token;
    }
    QFile soubor;
    if (const QString chyba = OtevriObycejnySoubor(soubor, cesta); !chyba.isEmpty())
        throw VelmoraChyba(QStringLiteral("Soubor s tokenem „%1“: %2.").arg(cesta, chyba));
#ifdef Q_OS_UNIX
    // The check runs before the read, so nothing of a refused file enters memory.
    OverVlastnika(soubor, cesta);
#endif
    const QByteArray data = soubor.read(NejvetsiSoubor + 1);
    if (data.size() > NejvetsiSoubor)
        throw VelmoraChyba(QStringLiteral("Soubor „%1“ je na soubor s tokenem příliš velký.").arg(cesta));
    const QString token = Orizni(data);
    if (token.isEmpty())
        throw VelmoraChyba(QStringLiteral("Soubor s tokenem „%1“ je prázdný.").arg(cesta));
    return token;
}
