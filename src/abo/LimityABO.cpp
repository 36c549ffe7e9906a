/*
 * Builds the Czech warnings for one record's amount or for the whole sum being too large; both end
 * with the same limit sentence.
 */
#include "abo/LimityABO.h"

namespace {
QString Nejvyse()
{
    return QStringLiteral("Soubor ABO pojme nejvýše 9 999 999 999 999,99 Kč.");
}
} // namespace

QString ZpravaPrilisVelkaCastka(int zaznam)
{
    return QStringLiteral("V záznamu %1 je příliš velká částka. ").arg(zaznam) + Nejvyse();
}

QString ZpravaPrilisVelkySoucet()
{
    return QStringLiteral("Součet částek je příliš velký. ") + Nejvyse()
        + QStringLiteral(" Rozdělte platby do více souborů.");
}
