#include "common/TextUtf8.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString TextZUtf8(QByteArrayView utf8)
{
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder dekoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return dekoder.decode(utf8);
}

QByteArrayView PlatneUtf8(QByteArrayView utf8, QByteArray &opravene)
{
    if (utf8.isValidUtf8())
        return utf8;
    QStringEncoder koder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    opravene = koder.encode(TextZUtf8(utf8));
    return opravene;
}
