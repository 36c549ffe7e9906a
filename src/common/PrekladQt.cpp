/*
 * Finds qtbase_cs.qm in the folders of SlozkyPrekladuQt, in order, and installs the first one that
 * loads; the DoplnekPrekladuQt translator is added only together with it.
 */
#include "common/PrekladQt.h"
#include "common/DoplnekPrekladuQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QStringList SlozkyPrekladuQt()
{
    const QString program = QCoreApplication::applicationDirPath();
    QStringList slozky;
    // When the program's folder is unknown, the search goes straight to Qt's own folder.
    if (!program.isEmpty())
        slozky << program << QDir(program).filePath(QStringLiteral("translations"));
    slozky << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    return slozky;
}

QString NactiPrekladQt(QCoreApplication &aplikace)
{
    for (const QString &slozka : SlozkyPrekladuQt()) {
        // Parented to the application, so an installed translator lives as long as it does; one
        // that fails is deleted at once.
        auto *preklad = new QTranslator(&aplikace);
        if (preklad->load(QStringLiteral("qtbase_cs"), slozka) && aplikace.installTranslator(preklad)) {
            aplikace.installTranslator(new DoplnekPrekladuQt(&aplikace));
            return preklad->filePath();
        }
        delete preklad;
    }
    return {};
}
