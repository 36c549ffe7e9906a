/*
 * Writes each forbidden character as a space, either in place over a QChar range or in a copy of a
 * string.
 */
#include "abo/OcistiText.h"

#include <algorithm>

void OcistiZnaky(QChar *zacatek, QChar *konec)
{
    for (QChar *c = zacatek; c != konec; ++c)
        if (JeZakazanyZnak(c->unicode()))
            *c = u' ';
}

QString OcistiText(const QString &text)
{
    QString vysledek = text;
    OcistiZnaky(vysledek.begin(), vysledek.end());
    return vysledek;
}
