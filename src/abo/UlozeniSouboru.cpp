#include "abo/UlozeniSouboru.h"

#include "abo/ChybaZapisu.h"

#include <QSaveFile>

#include <cerrno>

void UlozAtomicky(const QString &cesta, const std::function<void(QFileDevice &soubor)> &plneni)
{
    // An uncommitted QSaveFile drops its temporary file when it goes, so
    // every way out before commit() leaves the old file as it was.
    QSaveFile soubor(cesta);
    // Unbuffered: a failing write shows at once, not in a flush that
    // commit() might not report.
    errno = 0;
    if (!soubor.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        HlasChybuZapisu(cesta, soubor);
    plneni(soubor);
    errno = 0;
    if (!soubor.commit())
        HlasChybuZapisu(cesta, soubor);
}

void UlozSouborAtomicky(const QString &cesta, const QByteArray &data)
{
    UlozAtomicky(cesta, [&](QFileDevice &soubor) {
        errno = 0;
        if (soubor.write(data) != data.size())
            HlasChybuZapisu(cesta, soubor);
    });
}
