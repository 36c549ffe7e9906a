#include "common/TextUtf8.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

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
    const char *p = utf8.data();
    const char *const konec = p + utf8.size();
    for (; konec - p >= 8; p += 8) {
        quint64 osm;
        std::memcpy(&osm, p, 8);
        if (osm & 0x8080808080808080u)
            break;
    }
    if (QByteArrayView(p, konec - p).isValidUtf8())
        return utf8;
    QStringEncoder koder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    opravene = koder.encode(TextZUtf8(utf8));
    return opravene;
}
