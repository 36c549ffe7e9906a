#include "abo/VytvorABO.h"

#include "abo/LimityABO.h"
#include "abo/OcistiText.h"
#include "accounts/CisloUctu.h"
#include "accounts/PripojText.h"
#include "table/TabulkaPlateb.h"
#include "table/TextNaCislo.h"
#include "common/FormatCisel.h"
#include "common/TextoveFunkce.h"
#include "common/VelmoraChyba.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr qsizetype DelkaZpravy = 35;

QString DatumABO(const QDate &datum)
{
    const int rok = ((datum.year() % 100) + 100) % 100;
    char text[40];
    std::snprintf(text, sizeof text, "%02d%02d%02d", datum.day() % 100, datum.month() % 100, rok);
    return QString::fromLatin1(text);
}

// The hellers as digits, zero-padded on the left to 15 (a number that
// does not fit keeps its first 15 characters, as the padding helpers do).
void PripojCastku(QString &cil, qint64 halere)
{
    constexpr qsizetype Sirka = 15;
    char cislice[24];
    const qsizetype delka = std::to_chars(cislice, cislice + sizeof cislice, halere).ptr - cislice;
    const qsizetype nul = std::max<qsizetype>(Sirka - delka, 0);
    const qsizetype zacatek = cil.size();
    cil.resize(zacatek + Sirka);
    QChar *c = cil.data() + zacatek;
    for (qsizetype i = 0; i < Sirka; ++i)
        c[i] = QLatin1Char(i < nul ? '0' : cislice[i - nul]);
}

QString PoleCastky(qint64 halere)
{
    QString pole;
    PripojCastku(pole, halere);
    return pole;
}

// The table's usual spelling, up to 13 digits, the decimal separator and up
// to two decimals ("1500,00"), read at once: a million rows take a good part
// of a second through the general reading, which gives the same hellers.
std::optional<qint64> HalereObvyklehoTvaru(QStringView text)
{
    const char16_t oddelovac = FormatCisel::Desetinny().unicode();
    const auto cislice = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const qsizetype n = text.size();
    qsizetype i = 0;
    qint64 halere = 0;
    for (; i < n && cislice(text[i]); ++i) {
        if (i == 13)
            return std::nullopt;
        halere = halere * 10 + (text[i].unicode() - u'0');
    }
    if (i == 0)
        return std::nullopt;
    qsizetype desetin = 0;
    if (i < n && text[i] == oddelovac)
        for (++i; i < n && cislice(text[i]) && desetin < 2; ++i, ++desetin)
            halere = halere * 10 + (text[i].unicode() - u'0');
    if (i != n)
        return std::nullopt;
    for (; desetin < 2; ++desetin)
        halere *= 10;
    return halere;
}

qint64 HalerePolozky(const QString &castka, int zaznam)
{
    std::optional<qint64> halere = HalereObvyklehoTvaru(castka);
    if (!halere)
        halere = TextNaHalere(castka);
    if (!halere)
        throw VelmoraChyba(ZpravaPrilisVelkaCastka(zaznam));
    return *halere;
}

// A sum of two-decimal amounts times 100 is a whole number up to floating-point
// noise; reading it back from 15 significant digits takes the noise away
// before rounding, so 0,285 gives 29 hellers, not 28.
qint64 HalereCelku(double celkem)
{
    if (!std::isfinite(celkem) || std::fabs(celkem) >= 1e13)
        throw VelmoraChyba(ZpravaPrilisVelkySoucet());
    // to_chars and from_chars ignore the C locale, which Qt sets from the
    // environment (a Czech one writes a decimal comma).
    char text[64];
    const auto konec = std::to_chars(text, text + sizeof text, celkem * 100, std::chars_format::general, 15).ptr;
    double zaokrouhleno = 0;
    std::from_chars(text, konec, zaokrouhleno, std::chars_format::general);
    const qint64 halere = std::llround(zaokrouhleno);
    if (halere > NejvyssiHalereABO || halere < -NejvyssiHalereABO)
        throw VelmoraChyba(ZpravaPrilisVelkySoucet());
    return halere;
}

QString HlavickaSouboru(const QString &ddmmyy, const TINI &hlavicka)
{
    QString radek = QStringLiteral("UHL1") + ddmmyy
        + DoplnMezeryVpravo(OdstranDiakritiku(hlavicka.NazevKlienta), 20)
        + QStringLiteral("0000000000001001");
    NahradRidiciZnaky(radek);
    return radek;
}

QString HlavickaUcetnihoSouboru(const TINI &hlavicka)
{
    // 64 bits: an odd value from a hand-edited settings file must not overflow.
    QString radek = QStringLiteral("1 ") + QString::number(1501 + qint64(hlavicka.DruhDat))
        + QStringLiteral(" 001001 ") + hlavicka.SmerovyKod;
    NahradRidiciZnaky(radek);
    return radek;
}

QString HlavickaSkupiny(const QString &ddmmyy, const TINI &hlavicka, qint64 celkemHalere)
{
    QString radek = QStringLiteral("2 ");
    PripojCisloUctu(radek, OrizniPohled(hlavicka.CisloUctu));
    radek += u' ' + PoleCastky(celkemHalere) + u' ' + ddmmyy;
    NahradRidiciZnaky(radek);
    return radek;
}

void PripojSpecifickySymbol(QString &cil, QStringView symbol)
{
    const QStringView oriznuty = OrizniPohled(symbol);
    if (oriznuty.isEmpty())
        cil += u' ';
    else
        PripojNulyVlevo(cil, oriznuty, 10);
}

void PripojZpravu(QString &cil, QStringView zprava, bool proPrijemce)
{
    const QStringView oriznuta = proPrijemce ? OrizniPohled(zprava) : QStringView();
    if (oriznuta.isEmpty()) {
        cil += u' ';
        return;
    }
    // Trim, cut, then clean: spaces made by cleaning stay in the field.
    cil += QLatin1String("AV:");
    const qsizetype zacatek = cil.size();
    cil += PrvniZnakyPohled(oriznuta, DelkaZpravy);
    OcistiZnaky(cil.data() + zacatek, cil.data() + cil.size());
}

// Fills `radek` (emptied first, its capacity kept) with the item's line.
void RadekPolozky(QString &radek, const TPolozka &polozka, qint64 halere, bool proPrijemce)
{
    radek.truncate(0);
    PripojCisloUctu(radek, OrizniPohled(polozka.CisloUctu));
    radek += u' ';
    PripojCastku(radek, halere);
    radek += u' ';
    PripojNulyVlevo(radek, OrizniPohled(polozka.VariabilniSymbol), 10);
    radek += QLatin1String(" 00");
    PripojNulyVlevo(radek, OrizniPohled(polozka.SmerovyKod), 4);
    PripojNulyVlevo(radek, OrizniPohled(polozka.KonstantniSymbol), 4);
    radek += u' ';
    PripojSpecifickySymbol(radek, polozka.SpecifickySymbol);
    radek += u' ';
    PripojZpravu(radek, polozka.Zprava, proPrijemce);
    // A line break copied into a message must not split the record.
    NahradRidiciZnaky(radek.data(), radek.data() + radek.size());
}

qint64 PrictiHalere(qint64 soucet, qint64 halere)
{
    // Each item is below 10^15, so the sum cannot overflow before this stops it.
    soucet += halere;
    if (soucet > NejvyssiHalereABO || soucet < -NejvyssiHalereABO)
        throw VelmoraChyba(ZpravaPrilisVelkySoucet());
    return soucet;
}

} // namespace

void VytvorABO(const QDate &datum, const TINI &hlavicka, const QList<TPolozka> &polozky,
               double celkem, QStringList &radky)
{
    radky.clear();
    const QString ddmmyy = DatumABO(datum);
    const qint64 celkemHalere = HalereCelku(celkem);

    // Build aside, so a refused amount leaves the caller's list empty rather
    // than half-filled.
    QStringList vysledek;
    vysledek.reserve(polozky.size() + 5);
    vysledek.append(HlavickaSouboru(ddmmyy, hlavicka));
    vysledek.append(HlavickaUcetnihoSouboru(hlavicka));
    vysledek.append(HlavickaSkupiny(ddmmyy, hlavicka, celkemHalere));
    for (qsizetype i = 0; i < polozky.size(); ++i) {
        const TPolozka &polozka = polozky[i];
        QString radek;
        radek.reserve(110);
        RadekPolozky(radek, polozka, HalerePolozky(polozka.Castka, int(i + 1)), hlavicka.ZpravaProPrijemce);
        vysledek.append(radek);
    }
    vysledek.append(QStringLiteral("3 +"));
    vysledek.append(QStringLiteral("5 +"));
    radky = std::move(vysledek);
}

void VytvorABO(const QDate &datum, const TINI &hlavicka, const TabulkaPlateb &tabulka,
               const std::function<void(const QString &radek)> &zapis)
{
    const int pocet = tabulka.PocetZaznamu();

    // The group header precedes the items, so sum first, keeping each
    // item's hellers: the item fields are these very numbers.
    std::vector<qint64> halere(std::size_t(std::max(pocet, 0)));
    qint64 celkemHalere = 0;
    for (int r = 1; r <= pocet; ++r) {
        halere[std::size_t(r - 1)] = HalerePolozky(tabulka.Bunka(3, r), r);
        celkemHalere = PrictiHalere(celkemHalere, halere[std::size_t(r - 1)]);
    }

    const QString ddmmyy = DatumABO(datum);
    zapis(HlavickaSouboru(ddmmyy, hlavicka));
    zapis(HlavickaUcetnihoSouboru(hlavicka));
    zapis(HlavickaSkupiny(ddmmyy, hlavicka, celkemHalere));
    // One line buffer for all items: the callback gets it by reference and
    // copies what it keeps.
    QString radek;
    radek.reserve(110);
    TPolozka polozka;
    for (int r = 1; r <= pocet; ++r) {
        // The amount is already in `halere`; reading it again would cost a
        // seventh of the table's time.
        for (int s : {1, 2, 4, 5, 6, 7})
            polozka.Pole(s) = tabulka.Bunka(s, r);
        RadekPolozky(radek, polozka, halere[std::size_t(r - 1)], hlavicka.ZpravaProPrijemce);
        zapis(radek);
    }
    zapis(QStringLiteral("3 +"));
    zapis(QStringLiteral("5 +"));
}

double CelkemProABO(const QList<TPolozka> &polozky)
{
    qint64 celkemHalere = 0;
    for (qsizetype i = 0; i < polozky.size(); ++i)
        celkemHalere = PrictiHalere(celkemHalere, HalerePolozky(polozky[i].Castka, int(i + 1)));
    // Below 2^53, so hellers / 100 turns back into the same hellers above.
    return double(celkemHalere) / 100;
}
