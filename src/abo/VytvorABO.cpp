#include "abo/VytvorABO.h"

#include "abo/LimityABO.h"
#include "abo/OcistiText.h"
#include "accounts/CisloUctu.h"
#include "app/TabulkaPlateb.h"
#include "app/TextNaCislo.h"
#include "common/TextoveFunkce.h"
#include "common/VelmoraChyba.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr qsizetype DelkaZpravy = 35;

QString DatumABO(const QDate &datum)
{
    const int rok = ((datum.year() % 100) + 100) % 100;
    char text[40];
    std::snprintf(text, sizeof text, "%02d%02d%02d", datum.day() % 100, datum.month() % 100, rok);
    return QString::fromLatin1(text);
}

QString PoleCastky(qint64 halere)
{
    return DoplnNulyVlevo(QString::number(halere), 15);
}

qint64 HalerePolozky(const QString &castka, int zaznam)
{
    const std::optional<qint64> halere = TextNaHalere(castka);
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
    QString radek = QStringLiteral("2 ") + NormalizujCisloUctu(Orizni(hlavicka.CisloUctu)) + u' '
        + PoleCastky(celkemHalere) + u' ' + ddmmyy;
    NahradRidiciZnaky(radek);
    return radek;
}

QString PoleSpecifickehoSymbolu(const QString &symbol)
{
    const QString oriznuty = Orizni(symbol);
    if (oriznuty.isEmpty())
        return QStringLiteral(" ");
    return DoplnNulyVlevo(oriznuty, 10);
}

QString PoleZpravy(const QString &zprava, bool proPrijemce)
{
    if (!proPrijemce)
        return QStringLiteral(" ");
    const QString oriznuta = Orizni(zprava);
    if (oriznuta.isEmpty())
        return QStringLiteral(" ");
    // Trim, cut, then clean: spaces made by cleaning stay in the field.
    return QStringLiteral("AV:") + OcistiText(PrvniZnaky(oriznuta, DelkaZpravy));
}

QString RadekPolozky(const TPolozka &polozka, qint64 halere, bool proPrijemce)
{
    QString radek;
    radek.reserve(110);
    radek += NormalizujCisloUctu(Orizni(polozka.CisloUctu));
    radek += u' ';
    radek += PoleCastky(halere);
    radek += u' ';
    radek += DoplnNulyVlevo(Orizni(polozka.VariabilniSymbol), 10);
    radek += QLatin1String(" 00");
    radek += DoplnNulyVlevo(Orizni(polozka.SmerovyKod), 4);
    radek += DoplnNulyVlevo(Orizni(polozka.KonstantniSymbol), 4);
    radek += u' ';
    radek += PoleSpecifickehoSymbolu(polozka.SpecifickySymbol);
    radek += u' ';
    radek += PoleZpravy(polozka.Zprava, proPrijemce);
    // A line break copied into a message must not split the record.
    NahradRidiciZnaky(radek);
    return radek;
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
        const qint64 halere = HalerePolozky(polozka.Castka, int(i + 1));
        vysledek.append(RadekPolozky(polozka, halere, hlavicka.ZpravaProPrijemce));
    }
    vysledek.append(QStringLiteral("3 +"));
    vysledek.append(QStringLiteral("5 +"));
    radky = std::move(vysledek);
}

void VytvorABO(const QDate &datum, const TINI &hlavicka, const TabulkaPlateb &tabulka,
               const std::function<void(const QString &radek)> &zapis)
{
    const int pocet = tabulka.PocetZaznamu();

    // The group header precedes the items, so sum first. Every amount is
    // read again below by the same function, so the items add up to this.
    qint64 celkemHalere = 0;
    for (int r = 1; r <= pocet; ++r)
        celkemHalere = PrictiHalere(celkemHalere, HalerePolozky(tabulka.Bunka(3, r), r));

    const QString ddmmyy = DatumABO(datum);
    zapis(HlavickaSouboru(ddmmyy, hlavicka));
    zapis(HlavickaUcetnihoSouboru(hlavicka));
    zapis(HlavickaSkupiny(ddmmyy, hlavicka, celkemHalere));
    for (int r = 1; r <= pocet; ++r) {
        const TPolozka polozka = tabulka.Polozka(r);
        zapis(RadekPolozky(polozka, HalerePolozky(polozka.Castka, r), hlavicka.ZpravaProPrijemce));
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
