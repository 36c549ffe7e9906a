/*
 * Appends padded or cut text to a QString, counting code points rather than UTF-16 units so a
 * surrogate pair is never split.
 */
#include "accounts/PripojText.h"

#include <algorithm>

namespace {

// Code points of the text, stopping early once it is known to exceed `mez`.
qsizetype PocetZnakuNejvyse(QStringView text, qsizetype mez)
{
    qsizetype pocet = 0;
    const qsizetype n = text.size();
    // The count stops at `mez` + 1, which is enough to tell "longer than the width" without
    // walking the rest of a long text.
    for (qsizetype i = 0; i < n && pocet <= mez; ++pocet) {
        // A high surrogate without a following low one counts as one character on its own.
        if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate())
            i += 2;
        else
            ++i;
    }
    return pocet;
}

} // namespace

QStringView PrvniZnakyPohled(QStringView text, qsizetype pocet)
{
    // A zero or negative count gives an empty view at the start of the text.
    if (pocet <= 0)
        return text.first(0);
    qsizetype i = 0;
    const qsizetype n = text.size();
    for (qsizetype znaku = 0; i < n && znaku < pocet; ++znaku) {
        if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate())
            i += 2;
        else
            ++i;
    }
    return text.first(i);
}

namespace {

// Appends `vypln` fill characters before or after the text, in one step.
void Pripoj(QString &cil, QStringView text, qsizetype vypln, QChar znak, bool vlevo)
{
    const qsizetype zacatek = cil.size();
    // One resize covers fill and text together, so the string grows once per field however long
    // the batch.
    cil.resize(zacatek + vypln + text.size());
    QChar *c = cil.data() + zacatek;
    if (!vlevo) {
        std::copy(text.begin(), text.end(), c);
        c += text.size();
    }
    std::fill_n(c, vypln, znak);
    // Left padding puts the fill first and copies the text behind it; right padding does the
    // reverse.
    if (vlevo)
        std::copy(text.begin(), text.end(), c + vypln);
}

} // namespace

void PripojNulyVlevo(QString &cil, QStringView text, qsizetype sirka)
{
    // A zero or negative width appends nothing, not even the text.
    if (sirka <= 0)
        return;
    const qsizetype delka = PocetZnakuNejvyse(text, sirka);
    // A text longer than the width is cut with no fill: "1234567" at width 6 gives "123456", while
    // "123" gives "000123".
    if (delka > sirka)
        cil += PrvniZnakyPohled(text, sirka);
    else
        Pripoj(cil, text, sirka - delka, u'0', true);
}

void PripojMezeryVpravo(QString &cil, QStringView text, qsizetype sirka)
{
    if (sirka <= 0)
        return;
    // "AB" at width 5 gives "AB" and three spaces; a text of exactly five characters is copied as
    // it is.
    const qsizetype delka = PocetZnakuNejvyse(text, sirka);
    if (delka > sirka)
        cil += PrvniZnakyPohled(text, sirka);
    else
        Pripoj(cil, text, sirka - delka, u' ', false);
}
