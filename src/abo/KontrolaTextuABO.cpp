#include "abo/KontrolaTextuABO.h"

#include "abo/NormalizaceNFC.h"
#include "abo/SloupceABO.h"
#include "common/FormatCisel.h"
#include "common/TextoveFunkce.h"

#include <QStringView>

#include <algorithm>
#include <functional>

namespace {

// The item line as the composer writes it, with a message of 1 to 35
// characters when there is one. Gives the hellers.
std::optional<qint64> HalerePolozky(QStringView r)
{
    const std::optional<PolozkaTextuABO> polozka = PrectiPolozkuABO(r);
    if (!polozka)
        return std::nullopt;
    if (polozka->zprava) {
        const qsizetype znaku = PocetZnaku(polozka->zprava->toString());
        if (znaku < 1 || znaku > RadekPolozkyABO::DelkaZpravy)
            return std::nullopt;
    }
    return polozka->halere;
}

// "2 " account " " 15 digits " " ddmmyy. Gives the total in hellers.
std::optional<qint64> CelkemSkupiny(QStringView r)
{
    using namespace RadekSkupinyABO;
    if (r.size() != Delka || !JeNormalniUcet(Ucet.V(r)) || r[Ucet.Za()] != u' ' || !JsouCislice(Celkem.V(r))
        || r[Celkem.Za()] != u' ' || !JsouCislice(Datum.V(r)))
        return std::nullopt;
    return Celkem.V(r).toLongLong();
}

QString Korun(qint64 halere)
{
    return FormatCisel::Formatuj(double(halere) / 100, true) + QStringLiteral(" Kč");
}

QString SeznamRadku(const QList<int> &radky)
{
    constexpr qsizetype Vypsat = 5;
    QStringList cisla;
    for (qsizetype i = 0; i < radky.size() && i < Vypsat; ++i)
        cisla.append(QString::number(radky[i]));
    if (radky.size() == 1)
        return QStringLiteral("Řádek %1 nemá tvar položky ABO.").arg(cisla[0]);
    if (radky.size() <= Vypsat)
        return QStringLiteral("Řádky %1 a %2 nemají tvar položky ABO.")
            .arg(cisla.mid(0, cisla.size() - 1).join(QStringLiteral(", ")), cisla.last());
    return QStringLiteral("Řádky %1 … (celkem %2 řádků) nemají tvar položky ABO.")
        .arg(cisla.join(QStringLiteral(", ")))
        .arg(radky.size());
}

} // namespace

bool KontrolaTextuABO::VPoradku() const
{
    return radekSkupiny > 0 && skupinaMaTvar && radkyBezTvaru.isEmpty() && polozek > 0
        && celkemSkupiny == soucetPolozek && chybejiciRadky.isEmpty() && opakovaneRadky.isEmpty();
}

QString KontrolaTextuABO::Zprava() const
{
    QStringList zjisteni;
    for (const QString &radek : chybejiciRadky)
        zjisteni.append(QStringLiteral("Text nemá %1.").arg(radek));
    for (const QString &radek : opakovaneRadky)
        zjisteni.append(QStringLiteral("Text má víckrát %1.").arg(radek));
    if (radekSkupiny == 0)
        zjisteni.append(QStringLiteral("Text nemá hlavičku skupiny (řádek „2 …“ s celkovou částkou)."));
    else if (!skupinaMaTvar)
        zjisteni.append(QStringLiteral("Hlavička skupiny na řádku %1 nemá tvar ABO.").arg(radekSkupiny));
    if (polozek == 0)
        zjisteni.append(QStringLiteral("Text neobsahuje žádnou položku (platbu)."));
    if (!radkyBezTvaru.isEmpty())
        zjisteni.append(SeznamRadku(radkyBezTvaru));
    // With every item readable, the totals can be compared.
    if (radekSkupiny > 0 && skupinaMaTvar && polozek > 0 && radkyBezTvaru.isEmpty() && celkemSkupiny != soucetPolozek)
        zjisteni.append(QStringLiteral("Celková částka skupiny na řádku %1 (%2) nesouhlasí se součtem položek (%3).")
                            .arg(radekSkupiny)
                            .arg(Korun(celkemSkupiny.value_or(0)), Korun(soucetPolozek)));
    return zjisteni.join(u'\n');
}

KontrolaTextuABO ZkontrolujTextABO(const QStringList &puvodni)
{
    // The text as it will be written: composed.
    QStringList radky;
    radky.reserve(puvodni.size());
    for (const QString &radek : puvodni)
        radky.append(SlozNFC(radek));

    KontrolaTextuABO kontrola;
    // The frame: a bank refuses a file without one of these lines, or with
    // one twice (a second group header would start a group of its own).
    struct Ramec
    {
        const char16_t *nazev;
        std::function<bool(QStringView)> je;
        int pocet = 0;
    };
    Ramec ramec[] = {
        {u"hlavičku souboru („UHL1 …“)", [](QStringView r) { return r.startsWith(RamecABO::HlavickaSouboru); }},
        {u"hlavičku účetního souboru („1 1501 …“)", [](QStringView r) { return r.startsWith(RamecABO::HlavickaUcetnihoSouboru); }},
        {u"hlavičku skupiny („2 …“)", [](QStringView r) { return r.startsWith(RadekSkupinyABO::Znacka); }},
        {u"řádek konce skupiny („3 +“)", [](QStringView r) { return OrizniPohled(r) == RamecABO::KonecSkupiny; }},
        {u"řádek konce souboru („5 +“)", [](QStringView r) { return OrizniPohled(r) == RamecABO::KonecSouboru; }},
    };
    for (const QString &radek : radky)
        for (Ramec &r : ramec)
            r.pocet += r.je(radek);
    for (const Ramec &r : ramec) {
        const QString nazev = QString::fromUtf16(r.nazev);
        // A missing group header has its own message.
        if (r.pocet == 0 && &r != &ramec[2])
            kontrola.chybejiciRadky.append(nazev);
        else if (r.pocet > 1)
            kontrola.opakovaneRadky.append(nazev);
    }

    qsizetype i = 0;
    while (i < radky.size() && !radky[i].startsWith(RadekSkupinyABO::Znacka))
        ++i;
    if (i == radky.size()) {
        // Without a header there is no group to hold the items; still say
        // whether there is any.
        for (const QString &radek : radky)
            kontrola.polozek += HalerePolozky(radek).has_value();
        return kontrola;
    }
    kontrola.radekSkupiny = int(i + 1);
    kontrola.celkemSkupiny = CelkemSkupiny(radky[i]);
    kontrola.skupinaMaTvar = kontrola.celkemSkupiny.has_value();

    for (++i; i < radky.size() && !JeKonecSkupinyABO(radky[i]); ++i) {
        ++kontrola.polozek;
        if (const std::optional<qint64> halere = HalerePolozky(radky[i]))
            // Far beyond any header's 15 digits, and far below an overflow.
            kontrola.soucetPolozek = std::min(kontrola.soucetPolozek + *halere, qint64(1) << 62);
        else
            kontrola.radkyBezTvaru.append(int(i + 1));
    }
    return kontrola;
}
