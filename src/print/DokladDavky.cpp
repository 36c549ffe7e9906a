/*
 * Builds the printable DokladDavky from ABO text lines. The lines are NFC-composed first. Headers
 * before the group line may supply the payer's bank code, the group line supplies the account and
 * the date, and each line up to the group's end becomes one RadekDokladu. Values the text lacks
 * come from the settings and the caller's date. A table is first rendered through VytvorABO, so
 * the printout reads back exactly the lines an export writes. CastkaCesky and DatumCesky format
 * amounts and dates for printing.
 */
#include "print/DokladDavky.h"

#include "abo/KontrolaTextuABO.h"
#include "abo/NormalizaceNFC.h"
#include "abo/SloupceABO.h"
#include "abo/VytvorABO.h"
#include "common/TextoveFunkce.h"
#include "print/UdajeBank.h"
#include "settings/TINI.h"

#include <optional>

namespace {

QString BezNulVlevo(QStringView cislice)
{
    // Only leading zeros are stripped; "0000" becomes empty and each caller decides what that
    // means.
    qsizetype i = 0;
    while (i < cislice.size() && cislice[i] == u'0')
        ++i;
    return cislice.sliced(i).toString();
}

// "000019-2000145399" as people write it: "19-2000145399", "2000145399".
QString UcetBezNul(QStringView normalni)
{
    // Expects the normalised form: a six-digit prefix, a separator at index 6 and the base from
    // index 7. For example "000000-0000001234" gives "1234", with no prefix and no dash.
    const QString predcisli = BezNulVlevo(normalni.first(6));
    QString zaklad = BezNulVlevo(normalni.sliced(7));
    // An all-zero base still prints as "0" rather than vanishing.
    if (zaklad.isEmpty())
        zaklad = QStringLiteral("0");
    return predcisli.isEmpty() ? zaklad : predcisli + u'-' + zaklad;
}

// The item line's fields as the printout shows them: numbers without their
// leading zeros, the message trimmed.
std::optional<RadekDokladu> CtiPolozku(QStringView r)
{
    const std::optional<PolozkaTextuABO> polozka = PrectiPolozkuABO(r);
    if (!polozka)
        return std::nullopt;
    RadekDokladu radek;
    radek.ucet = UcetBezNul(polozka->ucet);
    radek.halere = polozka->halere;
    radek.variabilni = BezNulVlevo(polozka->variabilni);
    radek.kodBanky = polozka->kodBanky.toString();
    // The constant symbol "0000" means none and leaves the field empty.
    if (polozka->konstantni != u"0000")
        radek.konstantni = polozka->konstantni.toString();
    if (!polozka->specificky.isEmpty())
        radek.specificky = BezNulVlevo(polozka->specificky);
    if (polozka->zprava)
        radek.zprava = OrizniPohled(*polozka->zprava).toString();
    return radek;
}

// "ddmmyy" of a header; the composer writes the year's last two digits.
QDate DatumABO(QStringView ddmmyy)
{
    if (!JsouCislice(ddmmyy) || ddmmyy.size() != 6)
        return {};
    // The year is read as 2000 plus the two digits. An impossible day or month yields an invalid
    // QDate, and the caller then keeps the date it was given.
    return QDate(2000 + ddmmyy.sliced(4, 2).toInt(), ddmmyy.sliced(2, 2).toInt(), ddmmyy.first(2).toInt());
}

} // namespace

DokladDavky DokladZTextuABO(const QStringList &puvodni, const TINI &nastaveni, const QDate &datum)
{
    // The text as it will be written: composed.
    QStringList radky;
    radky.reserve(puvodni.size());
    for (const QString &radek : puvodni)
        radky.append(SlozNFC(radek));

    DokladDavky doklad;
    doklad.nazevPlatce = nastaveni.NazevKlienta.trimmed();
    doklad.kodBankyPlatce = nastaveni.SmerovyKod.trimmed();
    doklad.datum = datum;

    qsizetype i = 0;
    // Headers are scanned up to the group line; when several accounting headers match, the last
    // one wins.
    for (; i < radky.size() && !radky[i].startsWith(RadekSkupinyABO::Znacka); ++i) {
        // "1 1501 001001 2010": the accounting file's header ends with the bank code.
        const QStringView r = radky[i];
        // The header must be exactly 18 characters with digits from index 14; "1 1501 001001 2010"
        // gives bank code "2010".
        if (r.startsWith(RamecABO::HlavickaUcetnihoSouboru) && r.size() == 18 && JsouCislice(r.sliced(14)))
            doklad.kodBankyPlatce = r.sliced(14).toString();
    }
    bool ucetZTextu = false;
    if (i < radky.size()) {
        const QStringView skupina = radky[i];
        // The account is taken only when the line reaches the field's end and the field is a
        // normal account; otherwise the settings supply it.
        if (skupina.size() >= RadekSkupinyABO::Ucet.Za() && JeNormalniUcet(RadekSkupinyABO::Ucet.V(skupina))) {
            doklad.ucetPlatce = UcetBezNul(RadekSkupinyABO::Ucet.V(skupina));
            ucetZTextu = true;
        }
        // The date is read only when the group line has its full length.
        if (skupina.size() == RadekSkupinyABO::Delka) {
            const QDate zTextu = DatumABO(RadekSkupinyABO::Datum.V(skupina));
            if (zTextu.isValid())
                doklad.datum = zTextu;
        }
        // Items run from the line after the group line until JeKonecSkupinyABO; anything after the
        // group's end is not read.
        for (++i; i < radky.size() && !JeKonecSkupinyABO(radky[i]); ++i) {
            std::optional<RadekDokladu> polozka = CtiPolozku(radky[i]);
            // A line that is not an item keeps a default row with 0 haléře, so numbering goes on
            // and the total stays unchanged. Its warning cites the text's own 1-based line, i + 1.
            RadekDokladu radek = polozka.value_or(RadekDokladu{});
            radek.cislo = int(doklad.radky.size() + 1);
            if (!polozka) {
                radek.maTvar = false;
                radek.puvodni = radky[i];
                radek.varovani.append(QStringLiteral("Řádek %1 textu nemá tvar položky ABO: %2")
                                          .arg(i + 1)
                                          .arg(OrizniPohled(radky[i]).toString()));
            }
            doklad.celkemHalere += radek.halere;
            doklad.radky.append(std::move(radek));
        }
    }
    if (!ucetZTextu)
        doklad.ucetPlatce = nastaveni.CisloUctu.trimmed();

    // The check runs on the lines as given, not on their composed form.
    const KontrolaTextuABO kontrola = ZkontrolujTextABO(puvodni);
    if (!kontrola.VPoradku())
        doklad.upozorneni = kontrola.Zprava().split(u'\n', Qt::SkipEmptyParts);

    // Called last, once every row and the payer's bank code are set.
    DoplnBankyAVarovani(doklad);
    return doklad;
}

DokladDavky DokladZTabulky(const TabulkaPlateb &tabulka, const TINI &nastaveni, const QDate &datum)
{
    QStringList radky;
    VytvorABO(datum, nastaveni, tabulka, [&radky](const QString &radek) { radky.append(radek); });
    return DokladZTextuABO(radky, nastaveni, datum);
}

QString CastkaCesky(qint64 halere)
{
    const bool zaporne = halere < 0;
    // The magnitude is taken unsigned so the most negative qint64 negates without overflow.
    const quint64 velikost = zaporne ? 0 - quint64(halere) : quint64(halere);
    QString cela = QString::number(velikost / 100);
    // Spaces are inserted every three digits from the right: 175050 haléře give "1750", then "1
    // 750", and the result is "1 750,50".
    for (qsizetype j = cela.size() - 3; j > 0; j -= 3)
        cela.insert(j, u' ');
    const quint64 zbytek = velikost % 100;
    // The two fraction digits are written one by one, so 5 haléře give ",05".
    return (zaporne ? QStringLiteral("-") : QString()) + cela + u',' + QChar(u'0' + int(zbytek / 10))
        + QChar(u'0' + int(zbytek % 10));
}

QString DatumCesky(const QDate &datum)
{
    // An invalid date prints as an empty string; valid dates have no zero padding on day or month.
    if (!datum.isValid())
        return {};
    return QStringLiteral("%1. %2. %3").arg(datum.day()).arg(datum.month()).arg(datum.year());
}
