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
    // An ASCII start is valid by itself, eight bytes at a time; the rest
    // starts on a character.
    const char *const konec = utf8.data() + utf8.size();
    const char *const p = ZaAscii(utf8.data(), konec);
    if (QByteArrayView(p, konec - p).isValidUtf8())
        return utf8;
    QStringEncoder koder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    opravene = koder.encode(TextZUtf8(utf8));
    return opravene;
}
