#include "print/DokladDavky.h"

#include "abo/KontrolaTextuABO.h"
#include "abo/NormalizaceNFC.h"
#include "abo/VytvorABO.h"
#include "common/TextoveFunkce.h"
#include "print/UdajeBank.h"
#include "settings/TINI.h"

#include <optional>

namespace {

bool Cislice(QStringView text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

QString BezNulVlevo(QStringView cislice)
{
    qsizetype i = 0;
    while (i < cislice.size() && cislice[i] == u'0')
        ++i;
    return cislice.sliced(i).toString();
}

// "000019-2000145399" as people write it: "19-2000145399", "2000145399".
QString UcetBezNul(QStringView normalni)
{
    const QString predcisli = BezNulVlevo(normalni.first(6));
    QString zaklad = BezNulVlevo(normalni.sliced(7));
    if (zaklad.isEmpty())
        zaklad = QStringLiteral("0");
    return predcisli.isEmpty() ? zaklad : predcisli + u'-' + zaklad;
}

bool JeUcet(QStringView text)
{
    return text.size() == 17 && text[6] == u'-' && Cislice(text.first(6)) && Cislice(text.sliced(7));
}

// The item line as the composer writes it: account, amount, variable symbol,
// "00" and the bank code, constant symbol, specific symbol (ten digits or a
// space), message (a space, or "AV:" and the text).
std::optional<RadekDokladu> CtiPolozku(QStringView r)
{
    if (r.size() < 58 || !JeUcet(r.first(17)) || r[17] != u' ' || !Cislice(r.sliced(18, 15)) || r[33] != u' '
        || !Cislice(r.sliced(34, 10)) || r[44] != u' ' || r.sliced(45, 2) != u"00" || !Cislice(r.sliced(47, 8))
        || r[55] != u' ')
        return std::nullopt;
    RadekDokladu radek;
    radek.ucet = UcetBezNul(r.first(17));
    radek.halere = r.sliced(18, 15).toLongLong();
    radek.variabilni = BezNulVlevo(r.sliced(34, 10));
    radek.kodBanky = r.sliced(47, 4).toString();
    const QStringView konstantni = r.sliced(51, 4);
    if (konstantni != u"0000")
        radek.konstantni = konstantni.toString();
    QStringView zbytek = r.sliced(56);
    if (zbytek.startsWith(u' ')) {
        zbytek = zbytek.sliced(1);
    } else if (zbytek.size() >= 11 && Cislice(zbytek.first(10))) {
        radek.specificky = BezNulVlevo(zbytek.first(10));
        zbytek = zbytek.sliced(10);
    } else {
        return std::nullopt;
    }
    if (!zbytek.startsWith(u' '))
        return std::nullopt;
    zbytek = zbytek.sliced(1);
    if (zbytek.startsWith(u"AV:"))
        radek.zprava = OrizniPohled(zbytek.sliced(3)).toString();
    else if (zbytek != u" ")
        return std::nullopt;
    return radek;
}

bool JeKonecSkupiny(QStringView r)
{
    const QStringView oriznuty = OrizniPohled(r);
    return oriznuty == u"3 +" || oriznuty == u"5 +";
}

// "ddmmyy" of a header; the composer writes the year's last two digits.
QDate DatumABO(QStringView ddmmyy)
{
    if (!Cislice(ddmmyy) || ddmmyy.size() != 6)
        return {};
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
    for (; i < radky.size() && !radky[i].startsWith(QLatin1String("2 ")); ++i) {
        // "1 1501 001001 2010": the accounting file's header ends with the bank code.
        const QStringView r = radky[i];
        if (r.startsWith(u"1 ") && r.size() == 18 && Cislice(r.sliced(14)))
            doklad.kodBankyPlatce = r.sliced(14).toString();
    }
    bool ucetZTextu = false;
    if (i < radky.size()) {
        const QStringView skupina = radky[i];
        if (skupina.size() >= 19 && JeUcet(skupina.sliced(2, 17))) {
            doklad.ucetPlatce = UcetBezNul(skupina.sliced(2, 17));
            ucetZTextu = true;
        }
        if (skupina.size() == 42) {
            const QDate zTextu = DatumABO(skupina.sliced(36));
            if (zTextu.isValid())
                doklad.datum = zTextu;
        }
        for (++i; i < radky.size() && !JeKonecSkupiny(radky[i]); ++i) {
            std::optional<RadekDokladu> polozka = CtiPolozku(radky[i]);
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

    const KontrolaTextuABO kontrola = ZkontrolujTextABO(puvodni);
    if (!kontrola.VPoradku())
        doklad.upozorneni = kontrola.Zprava().split(u'\n', Qt::SkipEmptyParts);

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
    const quint64 velikost = zaporne ? 0 - quint64(halere) : quint64(halere);
    QString cela = QString::number(velikost / 100);
    for (qsizetype j = cela.size() - 3; j > 0; j -= 3)
        cela.insert(j, u' ');
    const quint64 zbytek = velikost % 100;
    return (zaporne ? QStringLiteral("-") : QString()) + cela + u',' + QChar(u'0' + int(zbytek / 10))
        + QChar(u'0' + int(zbytek % 10));
}

QString DatumCesky(const QDate &datum)
{
    if (!datum.isValid())
        return {};
    return QStringLiteral("%1. %2. %3").arg(datum.day()).arg(datum.month()).arg(datum.year());
}
