#include "abo/KontrolaExportu.h"

#include "abo/LimityABO.h"
#include "abo/RadekTabulky.h"
#include "table/TabulkaPlateb.h"
#include "table/TextNaCislo.h"
#include "common/TextoveFunkce.h"
#include "settings/TINI.h"

namespace {

VysledekKontroly Varovani(const QString &text)
{
    return {VysledekKontroly::Druh::Varovani, QStringLiteral("Pozor"), text};
}

QString ChybnaCastka(int r)
{
    return QStringLiteral("V záznamu %1 je chybně uvedená částka!").arg(r);
}

} // namespace

VysledekKontroly ZkontrolujExport(const TabulkaPlateb &tabulka, const TINI &nastaveni)
{
    const int pocet = tabulka.PocetZaznamu();
    if (pocet == 0)
        return {VysledekKontroly::Druh::Zprava, QString(),
                QStringLiteral("Tabulka neobsahuje ani jeden záznam. Není co exportovat.")};

    qint64 celkemHalere = 0;
    bool celekPrilisVelky = false;
    for (int r = 1; r <= pocet; ++r) {
        // The cells as the table holds them, in UTF-8: a million rows are
        // checked without a string per cell.
        const auto pole = PoleRadkuUtf8(tabulka.RadekUtf8(r));
        if (Oriznuty(Pohled(pole[0])).Prazdny())
            return Varovani(QStringLiteral("V záznamu %1 schází číslo účtu!").arg(r));
        if (Oriznuty(Pohled(pole[1])).Prazdny())
            return Varovani(QStringLiteral("V záznamu %1 schází číslo směrový kód!").arg(r));

        // The usual "1500,00" at once; it is above zero exactly when its
        // hellers are.
        std::optional<qint64> halere = HalereObvyklehoTvaru(Pohled(pole[2]));
        if (!halere) {
            const QString castka = QString::fromUtf8(pole[2]);
            if (!(TextNaCislo(castka) > 0))
                return Varovani(ChybnaCastka(r));
            halere = TextNaHalere(castka);
            if (!halere)
                return Varovani(ZpravaPrilisVelkaCastka(r));
        }
        // "0,001" reads as positive but would be written as a zero payment.
        if (*halere <= 0)
            return Varovani(ChybnaCastka(r));

        // Keep checking the rows after the total has overflowed: a missing
        // account further down is the more useful thing to hear first.
        if (!celekPrilisVelky) {
            celkemHalere += *halere;
            celekPrilisVelky = celkemHalere > NejvyssiHalereABO;
        }
    }
    if (celekPrilisVelky)
        return Varovani(ZpravaPrilisVelkySoucet());

    if (nastaveni.DruhDat != 0 && nastaveni.DruhDat != 1)
        return Varovani(QStringLiteral("V Nastavení je neplatný druh finanční operace (%1). "
                                       "Zvolte v Nastavení „Platby 1501“ nebo „Inkasa 1502“ a export opakujte.")
                            .arg(nastaveni.DruhDat));

    return {};
}
