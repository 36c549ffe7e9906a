/*
 * Decodes the UTF-8 bytes and reads them with the QString overload of TextNaHalere.
 */
#include "table/TextNaCislo.h"

#include <QString>

std::optional<qint64> TextNaHalere(QByteArrayView utf8)
{
    return TextNaHalere(QString::fromUtf8(utf8));
}
