#pragma once
// Padding written the plain way, one new text per call: the reference the
// program's appending forms (common/TextovyPohled.h, accounts/PripojText.h)
// are compared with. Widths count code points; an over-long text keeps its
// first `sirka` characters, also when padding on the left.

#include "common/TextoveFunkce.h"

#include <QString>

inline QString OpakujZnak(char znak, int pocet)
{
    return pocet <= 0 ? QString() : QString(pocet, QLatin1Char(znak));
}

inline QString DoplnMezeryVpravo(const QString &text, int sirka)
{
    const qsizetype delka = PocetZnaku(text);
    if (delka > sirka)
        return PrvniZnaky(text, sirka);
    return text + OpakujZnak(' ', int(sirka - delka));
}

inline QString DoplnNulyVlevo(const QString &text, int sirka)
{
    const qsizetype delka = PocetZnaku(text);
    if (delka > sirka)
        return PrvniZnaky(text, sirka);
    return OpakujZnak('0', int(sirka - delka)) + text;
}
