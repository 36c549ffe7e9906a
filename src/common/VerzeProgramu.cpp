/*
 * Formats the three compiled-in version numbers as one dotted text.
 */
#include "common/VerzeProgramu.h"

#include "Verze.h"

QString VerzeProgramu()
{
    return QString::asprintf("%d.%d.%d", VELMORA_VERZE_MAJOR, VELMORA_VERZE_MINOR, VELMORA_VERZE_PATCH);
}
