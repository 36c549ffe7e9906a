/*
 * Turns the end of an upload, either an HTTP status with its body or a transport failure, into a
 * VysledekOdeslani that holds a kind and a Czech text. VysledekZOdpovedi sorts first by HTTP
 * status, parses a 200 body with CtiOdpovedImportu and then picks the text by the bank's error
 * code in TextOdpovedi. That text is built from helpers that add currency totals, the bank's own
 * message and one line per order. Non-200 statuses, unreadable bodies, transport failures and
 * unknown bank codes append RadaPredOpakovanim. The other constructors only set the kind and the
 * caller's text.
 */
#include "net/VysledekOdeslani.h"

#include "common/FormatCisel.h"
#include "net/PravidlaFio.h"

#include <QLocale>

namespace {
// The bank writes sums with a point; the user reads them in the program's
// number format.
QString Castka(const QString &text)
{
    // QLocale::c() parses with a decimal point whatever the user's locale is; a sum that does not
    // parse is shown as the bank wrote it.
    bool ok = false;
    const double hodnota = QLocale::c().toDouble(text, &ok);
    return ok ? FormatCisel::Formatuj(hodnota, true) : text;
}

QString Soucty(const OdpovedImportu &odpoved)
{
    QString text;
    // Each currency's totals get their own lines; the currency follows after a space only when the
    // bank named one.
    for (const auto &s : odpoved.souctu) {
        const QString mena = s.mena.isEmpty() ? QString() : u' ' + s.mena;
        if (!s.debet.isEmpty())
            text += QStringLiteral("\nCelkem k odepsání: %1%2").arg(Castka(s.debet), mena);
        // A credit total whose formatted value equals zero is left out, so a "0.00" credit adds no
        // line. The comparison is made on the formatted text.
        if (!s.kredit.isEmpty() && Castka(s.kredit) != FormatCisel::Formatuj(0, true))
            text += QStringLiteral("\nCelkem k připsání: %1%2").arg(Castka(s.kredit), mena);
    }
    return text;
}

// Each status as the bank means it.
QString TextStavuPrikazu(const QString &stav, const QString &kod)
{
    // Trimmed and lower-cased before comparing; a status that is not recognised is quoted back as
    // the bank gave it.
    const QString s = stav.trimmed().toLower();
    if (s == u"ok")
        return QStringLiteral("v pořádku");
    if (s == u"warning")
        return QStringLiteral("varování");
    if (s == u"error")
        return QStringLiteral("chyba");
    if (s == u"fatal")
        return QStringLiteral("závažná chyba");
    if (s.isEmpty())
        return kod.isEmpty() || kod == u"0" ? QStringLiteral("zpráva") : QStringLiteral("chyba");
    return QStringLiteral("stav „%1“").arg(stav.trimmed());
}

// detail@id is the order's place among the item lines of the file, from 1;
// the file was composed from the table one row per order in the table's
// order, so it is also the row number the table shows.
QString Prikaz(const OdpovedImportu::ZpravaPrikazu &z)
{
    bool ok = false;
    // A line number needs a positive integer: "3" gives "Řádek 3", while "0", "-1" or "A7" are
    // shown as the quoted id.
    const int poradi = z.idPrikazu.toInt(&ok);
    QString misto = ok && poradi > 0 ? QStringLiteral("Řádek %1").arg(poradi)
                                     : QStringLiteral("Příkaz „%1“").arg(z.idPrikazu);
    QString text = QStringLiteral("%1: %2").arg(misto, TextStavuPrikazu(z.stav, z.kodChyby));
    // Code "0" means no error and is not appended after the status word.
    if (!z.kodChyby.isEmpty() && z.kodChyby != u"0")
        text += QStringLiteral(" %1").arg(z.kodChyby);
    if (!z.text.isEmpty())
        text += QStringLiteral(" – %1").arg(z.text);
    return text;
}

QString PrikazySeZpravou(const OdpovedImportu &odpoved)
{
    QString text;
    for (const auto &z : odpoved.prikazy)
        text += u'\n' + Prikaz(z);
    // The heading is added only when at least one order message exists, so an answer without them
    // adds nothing.
    if (!text.isEmpty())
        text.prepend(QStringLiteral("\n\nZprávy banky k jednotlivým příkazům (řádek = číslo řádku v tabulce "
                                    "a pořadí příkazu v odeslaném souboru):"));
    return text;
}

QString ZpravaBanky(const OdpovedImportu &odpoved)
{
    // The leading newline lets callers append this straight after a sentence.
    return odpoved.zprava.isEmpty() ? QString() : QStringLiteral("\nZpráva banky: %1").arg(odpoved.zprava);
}
} // namespace

QString TextPrilisVelkeDavky()
{
    return QStringLiteral("Dávka je větší, než banka přijme v jedné dávce: nejvýše 2 MB (%1 bajtů). Rozdělte platby "
                          "do několika menších dávek (tabulku na části) a odešlete každou zvlášť.")
        .arg(NejvetsiDavkaFio);
}

QString RadaPredOpakovanim()
{
    return QStringLiteral("Program dávku znovu sám neodešle. Než ji odešlete znovu, podívejte se do "
                          "internetového bankovnictví, zda tam dávka už není, aby se platby nezadaly dvakrát.");
}

QString TextOdpovedi(const OdpovedImportu &o)
{
    // The batch number is inserted only when the bank returned one.
    const QString cislo = o.cisloDavky.isEmpty() ? QString() : QStringLiteral(" (číslo dávky %1)").arg(o.cisloDavky);
    switch (o.kodChyby) {
    // Codes 0 and 2 both mean the batch was accepted and now awaits signing; 2 only adds a note
    // that some orders carry warnings.
    case 0:
    case 2:
        return QStringLiteral("Banka dávku přijala%1.%2\n\nPlatby zatím nejsou odeslány: dávka čeká na váš podpis "
                              "v internetovém bankovnictví Fio (SMS nebo aplikací banky). Dokud ji nepodepíšete, "
                              "banka nic nezaplatí.%3%4")
            .arg(cislo, Soucty(o), o.kodChyby == 2 ? QStringLiteral("\n\nBanka k některým příkazům připojila varování.")
                                                   : QString(),
                 PrikazySeZpravou(o));
    case 1:
        return QStringLiteral("Banka dávku nepřijala: některé příkazy obsahují chyby (kód 1)%1.%2%3\n\n"
                              "Opravte označené řádky a dávku odešlete znovu.%4")
            .arg(cislo, ZpravaBanky(o), PrikazySeZpravou(o),
                 o.cisloDavky.isEmpty() ? QString() : u' ' + RadaPredOpakovanim());
    case 11:
        return QStringLiteral("Banka dávku nepřijala: soubor má chybnou skladbu (kód 11).%1%2")
            .arg(ZpravaBanky(o), PrikazySeZpravou(o));
    case 12:
        return QStringLiteral("Banka dávku nepřijala: soubor neobsahuje žádný příkaz (kód 12).%1").arg(ZpravaBanky(o));
    case 13:
        return QStringLiteral("Banka dávku nepřijala: soubor je větší než 2 MB (kód 13). Rozdělte platby do "
                              "několika menších dávek a odešlete každou zvlášť.%1")
            .arg(ZpravaBanky(o));
    case 14:
        return QStringLiteral("Banka dávku nepřijala: soubor je prázdný (kód 14).%1").arg(ZpravaBanky(o));
    // An unknown code shows the code, the bank's status and the advice, since what the bank did
    // with the batch is not known.
    default:
        return QStringLiteral("Banka dávku nepřijala (kód %1, stav „%2“)%3.%4%5\n\n%6")
            .arg(QString::number(o.kodChyby), o.stav, cislo, ZpravaBanky(o), PrikazySeZpravou(o),
                 RadaPredOpakovanim());
    }
}

VysledekOdeslani VysledekZOdpovedi(int stavHttp, const QByteArray &telo)
{
    VysledekOdeslani v;
    v.stavHttp = stavHttp;
    // 409 and 500 are checked before anything else and their body is never parsed; both count as
    // refusals by the bank.
    if (stavHttp == 409) {
        v.druh = VysledekOdeslani::Druh::OdmitnutoBankou;
        v.text = QStringLiteral("Banka dávku odmítla: token byl použit před méně než 30 sekundami (HTTP 409). "
                                "Počkejte 30 sekund. ")
                 + RadaPredOpakovanim();
        return v;
    }
    if (stavHttp == 500) {
        v.druh = VysledekOdeslani::Druh::OdmitnutoBankou;
        v.text = QStringLiteral("Banka token nezná nebo token není aktivní (HTTP 500). Zkontrolujte token: "
                                "nový token platí až 5 minut po vytvoření a k odesílání dávek "
                                "potřebuje právo zadávat příkazy. ")
                 + RadaPredOpakovanim();
        return v;
    }
    // Any other status, 3xx included, is treated as a connection error, so MohloDojit stays true.
    if (stavHttp != 200) {
        v.druh = VysledekOdeslani::Druh::ChybaSpojeni;
        v.text = QStringLiteral("Banka odpověděla neočekávaně (HTTP %1). ").arg(stavHttp) + RadaPredOpakovanim();
        return v;
    }
    v.odpoved = CtiOdpovedImportu(telo);
    // A 200 with a body that cannot be read is also a connection error, because the bank may have
    // taken the batch.
    if (!v.odpoved) {
        v.druh = VysledekOdeslani::Druh::ChybaSpojeni;
        v.text = QStringLiteral("Odpověď banky nelze přečíst, není tedy jisté, zda dávku přijala. ")
                 + RadaPredOpakovanim();
        return v;
    }
    const int kod = v.odpoved->kodChyby;
    // For example, code 2 gives Prijato, while 1, 11 to 14 and any unknown code give
    // OdmitnutoBankou; the parsed answer is kept in every case.
    v.druh = kod == 0 || kod == 2 ? VysledekOdeslani::Druh::Prijato : VysledekOdeslani::Druh::OdmitnutoBankou;
    v.text = TextOdpovedi(*v.odpoved);
    return v;
}

VysledekOdeslani VysledekChybySpojeni(const QString &popis)
{
    VysledekOdeslani v;
    v.druh = VysledekOdeslani::Druh::ChybaSpojeni;
    // The caller's description comes first, then a space and the advice.
    v.text = popis + u' ' + RadaPredOpakovanim();
    return v;
}

VysledekOdeslani VysledekNeodeslano(const QString &text)
{
    VysledekOdeslani v;
    // Unlike VysledekOdmitnutiPredem, which differs only in its kind, this leaves the caller's
    // text without the advice.
    v.druh = VysledekOdeslani::Druh::Neodeslano;
    v.text = text;
    return v;
}

VysledekOdeslani VysledekOdmitnutiPredem(const QString &text)
{
    VysledekOdeslani v;
    v.druh = VysledekOdeslani::Druh::OdmitnutoPredem;
    v.text = text;
    return v;
}
