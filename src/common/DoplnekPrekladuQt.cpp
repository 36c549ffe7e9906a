/*
 * Answers only for the file icon provider's context and a handful of its English texts; any other
 * request gives an empty text, which lets Qt look in its other installed translators.
 */
#include "common/DoplnekPrekladuQt.h"

#include <cstring>

QString DoplnekPrekladuQt::translate(const char *kontext, const char *text, const char *, int) const
{
    // Null pointers also give an empty answer.
    if (!kontext || !text || std::strcmp(kontext, "QAbstractFileIconProvider") != 0)
        return {};
    if (std::strcmp(text, "Folder") == 0 || std::strcmp(text, "Directory") == 0)
        return QStringLiteral("Složka");
    if (std::strcmp(text, "Drive") == 0)
        return QStringLiteral("Jednotka");
    if (std::strcmp(text, "Alias") == 0 || std::strcmp(text, "Shortcut") == 0)
        return QStringLiteral("Zástupce");
    if (std::strcmp(text, "Unknown") == 0)
        return QStringLiteral("Neznámý");
    return {};
}
