#include "accounts/KontrolaUctu.h"

#include "accounts/CisloUctu.h"
#include "table/TabulkaPlateb.h"
#include "common/RidiciZnaky.h"
#include "common/TextoveFunkce.h"

QString ZpravaKontrolyUctu(const TabulkaPlateb &tabulka)
{
    const int pocet = tabulka.PocetZaznamu();
    QString zprava;
    // About 45 characters a line; one allocation for the usual case.
    zprava.reserve(qsizetype(pocet) * 48);
    for (int r = 1; r <= pocet; ++r) {
        zprava += QString::number(r);
        zprava += QLatin1String(". ");
        // A line break or separator inside the number is echoed as a space,
        // so the row keeps one line.
        QString radek = KontrolaCislaUctu(NormalizujCisloUctu(Orizni(tabulka.Bunka(1, r))));
        NahradRidiciZnaky(radek);
        zprava += radek;
        zprava += QLatin1String("\r\n");
    }
    return zprava;
}
