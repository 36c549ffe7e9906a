/*
 * Tries the candidate folders in order and gives the first one that exists, as a cleaned absolute
 * path.
 */
#include "help/SlozkaPrikladu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString SlozkaPrikladu()
{
    const QString program = QCoreApplication::applicationDirPath();
    const QStringList kandidati{
        QDir(program).filePath(QStringLiteral(VELMORA_PRIKLADY_Z_PROGRAMU)),
        QDir(program).filePath(QStringLiteral("examples")),
        QStringLiteral(VELMORA_PRIKLADY_ZE_ZDROJU),
    };
    for (const QString &slozka : kandidati) {
        // When the program's own folder is unknown, no candidate is accepted, not even the
        // source-tree one.
        if (!program.isEmpty() && QFileInfo(slozka).isDir())
            return QDir::cleanPath(QFileInfo(slozka).absoluteFilePath());
    }
    return {};
}
