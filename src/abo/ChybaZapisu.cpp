#include "abo/ChybaZapisu.h"

#include "common/VelmoraChyba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>

namespace {
QString Duvod(const QIODevice &zarizeni)
{
    const auto *soubor = qobject_cast<const QFileDevice *>(&zarizeni);
    switch (soubor ? soubor->error() : QFileDevice::UnspecifiedError) {
    case QFileDevice::OpenError: return QStringLiteral("soubor nelze vytvořit ani otevřít pro zápis");
    case QFileDevice::PermissionsError: return QStringLiteral("chybí oprávnění k zápisu");
    case QFileDevice::ResourceError: return QStringLiteral("na disku není dost místa nebo chybí jiný prostředek");
    case QFileDevice::RenameError: return QStringLiteral("hotový soubor nelze uložit pod cílovým názvem");
    case QFileDevice::WriteError: return QStringLiteral("zápis do souboru se nezdařil");
    default: return QStringLiteral("zápis se nezdařil");
    }
}
} // namespace

void HlasChybuZapisu(const QString &nazev, const QIODevice &zarizeni)
{
    QString zprava = QStringLiteral("Soubor „%1“ nelze uložit: %2").arg(QDir::toNativeSeparators(nazev), Duvod(zarizeni));
    // Without a reason of its own, a device says "Unknown error", which tells
    // the user nothing.
    const QString detail = zarizeni.errorString();
    const QString neznama = QStringLiteral("Unknown error");
    if (!detail.isEmpty() && detail != neznama && detail != QCoreApplication::translate("QIODevice", "Unknown error"))
        zprava += QStringLiteral(" (%1)").arg(detail);
    throw VelmoraChyba(zprava + u'.');
}
