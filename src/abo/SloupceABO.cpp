/*
 * Reads the item lines of an ABO text back by the fixed columns of SloupceABO.h and recognises the
 * lines that close a group or the file. PrectiPolozkuABO checks every fixed column and separator
 * first, then takes the fields as views into the line, so the result is valid only while the
 * line's text lives. JsouCislice and JeNormalniUcet are the digit and account tests it builds on.
 */
#include "abo/SloupceABO.h"

#include "common/TextoveFunkce.h"

bool JsouCislice(QStringView text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    // An empty view fails, so a column cut short never passes as digits.
    return !text.isEmpty();
}

bool JeNormalniUcet(QStringView text)
{
    // Width 17 with "-" at index 6 means six prefix digits and ten base digits.
    return text.size() == RadekPolozkyABO::Ucet.sirka && text[6] == u'-' && JsouCislice(text.first(6))
        && JsouCislice(text.sliced(7));
}

std::optional<PolozkaTextuABO> PrectiPolozkuABO(QStringView r)
{
    using namespace RadekPolozkyABO;
    // The fixed columns, the space after the constant symbol, and at least
    // a space for the specific symbol and one for the message.
    if (r.size() < SpecifickySymbolOd + 2 || !JeNormalniUcet(Ucet.V(r)) || r[Ucet.Za()] != u' '
        || !JsouCislice(Castka.V(r)) || r[Castka.Za()] != u' ' || !JsouCislice(VariabilniSymbol.V(r))
        || r[VariabilniSymbol.Za()] != u' ' || Nuly.V(r) != u"00" || !JsouCislice(SmerovyKod.V(r))
        || !JsouCislice(KonstantniSymbol.V(r)) || r[KonstantniSymbol.Za()] != u' ')
        return std::nullopt;
    // The size check above only makes the fixed-column reads possible. Column starts: amount 18,
    // variable symbol 34, "00" 45, bank code 47, constant symbol 51, space 55, specific symbol 56.
    // The shortest accepted line is 59 characters: three single spaces after the constant symbol's
    // separator.
    PolozkaTextuABO polozka;
    polozka.ucet = Ucet.V(r);
    // At most 15 digits, so the value fits in qint64.
    polozka.halere = Castka.V(r).toLongLong();
    polozka.variabilni = VariabilniSymbol.V(r);
    polozka.kodBanky = SmerovyKod.V(r);
    polozka.konstantni = KonstantniSymbol.V(r);
    QStringView zbytek = r.sliced(SpecifickySymbolOd);
    if (zbytek.startsWith(u' ')) {
        zbytek = zbytek.sliced(1);
    } else if (zbytek.size() > SirkaSpecifickehoSymbolu && JsouCislice(zbytek.first(SirkaSpecifickehoSymbolu))) {
        polozka.specificky = zbytek.first(SirkaSpecifickehoSymbolu);
        zbytek = zbytek.sliced(SirkaSpecifickehoSymbolu);
    } else {
        return std::nullopt;
    }
    if (!zbytek.startsWith(u' '))
        return std::nullopt;
    zbytek = zbytek.sliced(1);
    // After "AV:" the message is kept as written, with no check of length or characters. Without
    // the mark, only a lone space is accepted; an empty rest fails.
    if (zbytek.startsWith(ZnackaZpravy))
        polozka.zprava = zbytek.sliced(ZnackaZpravy.size());
    else if (zbytek != u" ")
        return std::nullopt;
    return polozka;
}

bool JeKonecSkupinyABO(QStringView radek)
{
    const QStringView oriznuty = OrizniPohled(radek);
    return oriznuty == RamecABO::KonecSkupiny || oriznuty == RamecABO::KonecSouboru;
}
