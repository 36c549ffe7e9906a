/*
 * Words a journal record's method, state and time in Czech for the dialog and the guard's
 * warnings.
 */
#include "journal/ZaznamDeniku.h"

QString ZaznamDeniku::TextZpusobu() const
{
    return zpusob == Zpusob::Ulozeni ? QStringLiteral("Uloženo do souboru") : QStringLiteral("Odesláno do banky");
}

QString ZaznamDeniku::TextStavu() const
{
    switch (stav) {
    case Stav::Ulozeno:
        // A save to a file has no state text; only a save to standard output says where it went.
        return soubor.isEmpty() ? QStringLiteral("na standardní výstup") : QString();
    case Stav::OdesilaSe:
        return QStringLiteral("odesílá se (výsledek neznámý)");
    case Stav::Prijato:
        return QStringLiteral("přijata bankou");
    case Stav::Odmitnuto:
        return QStringLiteral("odmítnuta bankou");
    case Stav::Nejiste:
        return QStringLiteral("výsledek neznámý");
    }
    return {};
}

QString ZaznamDeniku::TextCasu() const
{
    return cas.toString(QStringLiteral("d.M.yyyy 'v' H:mm"));
}
