#include "import/ChybaSouboru.h"

#include "common/ObycejnySoubor.h"
#include "common/TextoveFunkce.h"
#include "common/VelmoraChyba.h"

#include <QFileDevice>

namespace ChybaSouboru {

QString Nazev(const QString &soubor)
{
    return QStringLiteral("Soubor „%1“").arg(soubor);
}

void NelzeCist(const QString &soubor, const QFileDevice &zarizeni)
{
    throw VelmoraChyba(QStringLiteral("%1 nelze přečíst: %2").arg(Nazev(soubor), zarizeni.errorString()));
}

void OtevriProCteni(QFile &f, const QString &soubor)
{
    const QString duvod = OtevriObycejnySoubor(f, soubor);
    if (!duvod.isEmpty())
        throw VelmoraChyba(QStringLiteral("%1 nelze otevřít pro čtení: %2.").arg(Nazev(soubor), duvod));
}

QString Zkrat(const QString &detail)
{
    constexpr qsizetype Nejvyse = 300;
    if (detail.size() <= Nejvyse)
        return detail;
    return PrvniZnaky(detail, Nejvyse) + QStringLiteral("…");
}

} // namespace ChybaSouboru
