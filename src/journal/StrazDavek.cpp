/*
 * Turns a guard finding into the Czech warning shown before a save or a send. Text puts Uvod
 * first: the same-file sentence from TextStejnychBajtu, with its send or save consequence, and
 * then UvodShod. After that come the lines of RadkyShod, one per named order, each built by
 * TextShody and ending with where Kde says the order went before. Only the entries in shody are
 * named; the rest are counted from shodCelkem and worded by Dalsich.
 */
#include "journal/StrazDavek.h"

#include "common/FormatCisel.h"

namespace {
QString Kde(const ZaznamDeniku &d)
{
    // A save names its file, or standard output when the path is empty. Every other record is
    // worded as a send, according to its state.
    if (d.zpusob == ZaznamDeniku::Zpusob::Ulozeni)
        return d.soubor.isEmpty() ? QStringLiteral("byl už uložen %1 (na standardní výstup)").arg(d.TextCasu())
                                  : QStringLiteral("byl už uložen %1 do souboru „%2“").arg(d.TextCasu(), d.soubor);
    // Any send not marked Prijato gets the unknown-outcome wording below.
    if (d.stav == ZaznamDeniku::Stav::Prijato)
        return d.cisloDavky.isEmpty() ? QStringLiteral("byl už odeslán %1 a banka dávku přijala").arg(d.TextCasu())
                                      : QStringLiteral("byl už odeslán %1 v dávce %2").arg(d.TextCasu(), d.cisloDavky);
    return QStringLiteral("byl už odeslán %1 (výsledek odeslání není známý, banka dávku mohla přijmout)")
        .arg(d.TextCasu());
}

// "další 1 příkaz", "další 3 příkazy", "dalších 7 příkazů".
QString Dalsich(qint64 n)
{
    // Czech plural: 1 takes the singular, 2 to 4 the nominative plural, and every other count, 0
    // and 5 included, the genitive plural.
    if (n == 1)
        return QStringLiteral("a ještě 1 další příkaz");
    if (n >= 2 && n <= 4)
        return QStringLiteral("a ještě %1 další příkazy").arg(n);
    return QStringLiteral("a ještě %1 dalších příkazů").arg(n);
}
} // namespace

QString TextShody(const NalezStraze::Shoda &s)
{
    QString text = QStringLiteral("Řádek %1: %2 Kč na %3")
                       .arg(s.radek)
                       .arg(FormatCisel::FormatujHalere(s.prikaz.halere, true), s.prikaz.Ucet());
    // A zero variable symbol is left out, so such an order reads without ", VS".
    if (s.prikaz.variabilniSymbol != 0)
        text += QStringLiteral(", VS %1").arg(s.prikaz.variabilniSymbol);
    return text + u' ' + Kde(s.davka);
}

QStringList NalezStraze::RadkyShod() const
{
    QStringList radky;
    for (const Shoda &s : shody)
        radky << TextShody(s);
    // Example: shodCelkem 73 with 50 named adds the closing line "… a ještě 23 dalších příkazů."
    if (shodCelkem > shody.size())
        radky << QStringLiteral("… %1.").arg(Dalsich(shodCelkem - shody.size()));
    return radky;
}

QString NalezStraze::TextStejnychBajtu() const
{
    if (stejneBajty.isEmpty())
        return {};
    // Only the first record is named, the newest by the list's order; the count of all of them
    // follows.
    const ZaznamDeniku &d = stejneBajty.front();
    QString text;
    if (d.stav == ZaznamDeniku::Stav::Prijato)
        text = d.cisloDavky.isEmpty()
            ? QStringLiteral("Tuto dávku (soubor se stejným obsahem) banka už přijala %1.").arg(d.TextCasu())
            : QStringLiteral("Tuto dávku (soubor se stejným obsahem) banka už přijala %1 jako dávku %2.")
                  .arg(d.TextCasu(), d.cisloDavky);
    else
        text = QStringLiteral("Tato dávka (soubor se stejným obsahem) už byla odeslána %1 a banka ji mohla přijmout "
                              "(výsledek odeslání není známý).")
                   .arg(d.TextCasu());
    // Example: three records add " Odeslána byla celkem 3krát."
    if (stejneBajty.size() > 1)
        text += QStringLiteral(" Odeslána byla celkem %1krát.").arg(stejneBajty.size());
    return text;
}

QString NalezStraze::UvodShod() const
{
    if (shodCelkem == 0)
        return {};
    return shodCelkem == 1
        ? QStringLiteral("Jeden příkaz této dávky (stejný účet, kód banky, částka a variabilní symbol) už byl "
                         "v posledních 14 dnech uložen nebo odeslán:")
        : QStringLiteral("Příkazy této dávky (stejný účet, kód banky, částka a variabilní symbol) už byly "
                         "v posledních 14 dnech uloženy nebo odeslány (%1):")
              .arg(shodCelkem);
}

QString NalezStraze::Uvod(bool kOdeslani) const
{
    QStringList casti;
    // The same-file sentence goes first as the stronger warning; its consequence differs for a
    // send and a save.
    if (UzOdeslano())
        casti << TextStejnychBajtu()
                     + (kOdeslani ? QStringLiteral(" Odešlete-li ji znovu, bude v bance dvakrát a po podpisu se "
                                                   "zaplatí dvakrát. Podívejte se nejdřív do internetového "
                                                   "bankovnictví.")
                                  : QStringLiteral(" Uložený soubor nahraný do banky by platby zadal podruhé."));
    if (shodCelkem > 0)
        casti << UvodShod();
    // Only non-empty parts are added. A finding with only matching orders gives UvodShod alone,
    // and an empty finding gives an empty string.
    return casti.join(QStringLiteral("\n\n"));
}

QString NalezStraze::Text(bool kOdeslani) const
{
    const QString uvod = Uvod(kOdeslani);
    // The order lines follow only when there are matches; otherwise the introduction stands alone.
    return shodCelkem > 0 ? uvod + u'\n' + RadkyShod().join(u'\n') : uvod;
}
