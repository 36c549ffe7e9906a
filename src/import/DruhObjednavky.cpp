/*
 * Picks the order reader from the file's extension alone, lowercased first.
 */
#include "import/DruhObjednavky.h"

#include <QFileInfo>

std::optional<DruhObjednavky> DruhPodlePripony(const QString &soubor)
{
    // A name without a dot gives an empty suffix and so no kind.
    const QString pripona = QFileInfo(soubor).suffix().toLower();
    if (pripona == QLatin1String("xml"))
        return DruhObjednavky::XML;
    if (pripona == QLatin1String("json"))
        return DruhObjednavky::JSON;
    if (pripona == QLatin1String("csv") || pripona == QLatin1String("tsv") || pripona == QLatin1String("txt"))
        return DruhObjednavky::CSV;
    return std::nullopt;
}
