/*
 * Builds the Czech file messages the order readers share and throws them as VelmoraChyba. Each
 * message opens with Nazev. Read and open failures carry the reason from DuvodChybyCteni or
 * OtevriObycejnySoubor, and Zkrat caps a parser's detail at a fixed length.
 */
#include "import/ChybaSouboru.h"

#include "common/DuvodChyby.h"
#include "common/ObycejnySoubor.h"
#include "common/TextoveFunkce.h"
#include "common/VelmoraChyba.h"

#include <QIODevice>

#include <cerrno>

namespace ChybaSouboru {

QString Nazev(const QString &soubor)
{
    return QStringLiteral("Soubor „%1“").arg(soubor);
}

void NelzeCist(const QString &soubor, const QIODevice &zarizeni)
{
    // Saved first because building the message below calls functions that may overwrite errno.
    const int cislo = errno; // called at once after the failed read
    throw VelmoraChyba(QStringLiteral("%1 nelze přečíst: %2 (u bajtu %3).")
                           .arg(Nazev(soubor), DuvodChybyCteni(zarizeni, cislo))
                           .arg(zarizeni.pos() + 1));
}

void OtevriProCteni(QFile &f, const QString &soubor)
{
    const QString duvod = OtevriObycejnySoubor(f, soubor);
    // An empty reason means the file opened.
    if (!duvod.isEmpty())
        throw VelmoraChyba(QStringLiteral("%1 nelze otevřít pro čtení: %2.").arg(Nazev(soubor), duvod));
}

QString Zkrat(const QString &detail)
{
    constexpr qsizetype Nejvyse = 300;
    // A detail of 300 characters or fewer is returned unchanged.
    if (detail.size() <= Nejvyse)
        return detail;
    return PrvniZnaky(detail, Nejvyse) + QStringLiteral("…");
}

} // namespace ChybaSouboru
