#include "import/ChybaSouboru.h"

#include "common/ObycejnySoubor.h"
#include "common/TextoveFunkce.h"
#include "common/VelmoraChyba.h"

#include <QIODevice>

namespace ChybaSouboru {

QString Nazev(const QString &soubor)
{
    return QStringLiteral("Soubor „%1“").arg(soubor);
}

void NelzeCist(const QString &soubor, const QIODevice &zarizeni)
{
    throw VelmoraChyba(QStringLiteral("%1 nelze přečíst: čtení selhalo u bajtu %2 (chyba disku, sítě nebo zařízení).")
                           .arg(Nazev(soubor))
                           .arg(zarizeni.pos() + 1));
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
