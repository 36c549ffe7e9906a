#include "abo/KontrolaExportu.h"

#include "abo/LimityABO.h"
#include "abo/PoleABO.h"
#include "abo/VarovaniExportu.h"
#include "common/RidiciZnaky.h"
#include "common/TextovyPohled.h"
#include "common/VelkeStranky.h"
#include "import/NormalizujCastku.h"
#include "table/TvarCastky.h"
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

// A value quoted in a message: trimmed, on one line.
QString Hodnota(QByteArrayView pole)
{
    QString text = QString::fromUtf8(OriznutePole(pole));
    NahradRidiciZnaky(text);
    return text;
}

QString Hodnota(const QString &pole)
{
    return Hodnota(QByteArrayView(pole.toUtf8()));
}

const QString &PravidloUctu()
{
    static const QString pravidlo = QStringLiteral(
        "smí obsahovat jen číslice: předčíslí (nejvýše 6 číslic) s pomlčkou a číslo účtu (nejvýše 10 číslic)");
    return pravidlo;
}

// The sender's own fields go into the headers as they are held.
QString ChybaOdesilatele(const TINI &nastaveni)
{
    const QString konec = QStringLiteral(" Opravte ho v Nastavení a export opakujte.");
    // Written as held: a blank beside it counts, and is shown.
    const QByteArray kod = nastaveni.SmerovyKod.toUtf8();
    if (kod.size() != 4 || !JeSmerovyKod(kod)) {
        QString zapsany = nastaveni.SmerovyKod;
        NahradRidiciZnaky(zapsany);
        return QStringLiteral("V Nastavení je směrový kód vaší banky „%1“ chybný: musí mít přesně 4 číslice.")
                   .arg(zapsany)
            + konec;
    }
    const QByteArray ucet = nastaveni.CisloUctu.toUtf8();
    if (OriznutePole(ucet).isEmpty())
        return QStringLiteral("V Nastavení chybí číslo vašeho účtu. Doplňte ho v Nastavení a export opakujte.");
    switch (ZkontrolujUcet(ucet, kod)) {
    case TvarUctu::Dobry:
        return {};
    case TvarUctu::JinyKod:
        return QStringLiteral("V Nastavení uvádí číslo vašeho účtu „%1“ jiný kód banky než směrový kód „%2“.")
                   .arg(Hodnota(nastaveni.CisloUctu), Hodnota(nastaveni.SmerovyKod))
            + konec;
    case TvarUctu::Chybny:
        break;
    }
    return QStringLiteral("V Nastavení je číslo vašeho účtu „%1“ zapsáno chybně: %2.")
               .arg(Hodnota(nastaveni.CisloUctu), PravidloUctu())
        + konec;
}

// The amount's form, once its value has passed the amount check.
QString ChybaTvaruCastky(QByteArrayView castka, int r)
{
    thread_local std::string cislo;
    switch (PrectiTvarCastky(castka, cislo)) {
    case TvarCastky::Cislo:
        return {};
    case TvarCastky::Nejednoznacna: {
        std::string tisice = cislo;
        std::erase(tisice, '.');
        const QString desetinne = NormalizujCastku(QString::fromStdString(cislo));
        return QStringLiteral("V záznamu %1 je částka „%2“ nejednoznačná (%3 Kč, nebo %4 Kč?). "
                              "Zapište ji jako %3 nebo %4.")
            .arg(QString::number(r), Hodnota(castka), QString::fromStdString(tisice), desetinne);
    }
    case TvarCastky::Jine:
        break;
    }
    return QStringLiteral("V záznamu %1 není částka „%2“ zapsána jako číslo").arg(QString::number(r), Hodnota(castka));
}

// The payee's fields that the composer would change, in column order. The
// numbers read on the way are what the warnings need: the account, the bank
// code and the variable symbol.
QString ChybaPoli(const std::array<QByteArrayView, TPolozka::PocetPoli> &pole, int r, CastiUctu &ucet, quint64 &kod,
                  quint64 &variabilni)
{
    switch (ZkontrolujUcet(pole[0], pole[1], &ucet)) {
    case TvarUctu::Dobry:
        break;
    case TvarUctu::JinyKod:
        return QStringLiteral("V záznamu %1 uvádí číslo účtu „%2“ jiný kód banky než směrový kód „%3“.")
            .arg(QString::number(r), Hodnota(pole[0]), Hodnota(pole[1]));
    case TvarUctu::Chybny:
        return QStringLiteral("V záznamu %1 je číslo účtu „%2“ zapsáno chybně: %3, případně za lomítkem kód banky.")
            .arg(QString::number(r), Hodnota(pole[0]), PravidloUctu());
    }
    const std::optional<quint64> cisloKodu = CisloSmerovehoKodu(pole[1]);
    if (!cisloKodu)
        return QStringLiteral("V záznamu %1 je směrový kód „%2“ chybný: musí mít 1 až 4 číslice.")
            .arg(QString::number(r), Hodnota(pole[1]));
    kod = *cisloKodu;
    const QString symbol = QStringLiteral("V záznamu %1 je %2 „%3“ chybný: smí mít nejvýše %4 číslic a nic jiného.");
    const std::optional<quint64> vs = CisloSymbolu(pole[3], 10);
    if (!vs)
        return symbol.arg(QString::number(r), QStringLiteral("variabilní symbol"), Hodnota(pole[3]), QStringLiteral("10"));
    variabilni = *vs;
    if (!JeSymbol(pole[4], 4))
        return QStringLiteral("V záznamu %1 je konstantní symbol „%2“ chybný: smí mít nejvýše 4 číslice a nic jiného.")
            .arg(QString::number(r), Hodnota(pole[4]));
    if (!JeSymbol(pole[5], 10))
        return symbol.arg(QString::number(r), QStringLiteral("specifický symbol"), Hodnota(pole[5]), QStringLiteral("10"));
    return {};
}

} // namespace

VysledekKontroly ZkontrolujExport(const TabulkaPlateb &tabulka, const TINI &nastaveni, std::vector<qint64> *halereRadku,
                                  HledaniVarovani *varovani)
{
    if (halereRadku)
        halereRadku->clear();
    const int pocet = tabulka.PocetZaznamu();
    if (pocet == 0)
        return {VysledekKontroly::Druh::Zprava, QString(),
                QStringLiteral("Tabulka neobsahuje ani jeden záznam. Není co exportovat.")};

    if (nastaveni.DruhDat != 0 && nastaveni.DruhDat != 1)
        return Varovani(QStringLiteral("V Nastavení je neplatný druh finanční operace (%1). "
                                       "Zvolte v Nastavení „Platby 1501“ nebo „Inkasa 1502“ a export opakujte.")
                            .arg(nastaveni.DruhDat));
    if (const QString chyba = ChybaOdesilatele(nastaveni); !chyba.isEmpty())
        return Varovani(chyba);

    // Filled aside: a failed check leaves the caller's list empty.
    std::vector<qint64> halereVsech;
    if (halereRadku) {
        halereVsech.reserve(std::size_t(pocet));
        NabidniVelkeStranky(halereVsech.data(), halereVsech.capacity() * sizeof(qint64));
    }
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
        std::optional<qint64> halere = HalereObvyklehoTvaru(pole[2]);
        if (!halere) {
            if (!(TextNaCislo(pole[2]) > 0))
                return Varovani(ChybnaCastka(r));
            if (const QString chyba = ChybaTvaruCastky(pole[2], r); !chyba.isEmpty())
                return Varovani(chyba);
            halere = TextNaHalere(pole[2]);
            if (!halere)
                return Varovani(ZpravaPrilisVelkaCastka(r));
        }
        // "0,001" reads as positive but would be written as a zero payment.
        if (*halere <= 0)
            return Varovani(ChybnaCastka(r));
        CastiUctu ucet;
        quint64 kod = 0;
        quint64 variabilni = 0;
        if (const QString chyba = ChybaPoli(pole, r, ucet, kod, variabilni); !chyba.isEmpty())
            return Varovani(chyba);
        // What was read here is what the warnings need of the row.
        if (varovani)
            varovani->Radek(r, pole, ucet, int(kod), *halere, variabilni);

        // Keep checking the rows after the total has overflowed: a missing
        // account further down is the more useful thing to hear first.
        if (!celekPrilisVelky) {
            celkemHalere += *halere;
            celekPrilisVelky = celkemHalere > NejvyssiHalere;
        }
        if (halereRadku)
            halereVsech.push_back(*halere);
    }
    if (celekPrilisVelky)
        return Varovani(ZpravaPrilisVelkySoucet());
    if (halereRadku)
        *halereRadku = std::move(halereVsech);
    return {};
}
