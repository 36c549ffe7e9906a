// The composer and the code page 1250 writer on any table: every line has
// the layout's width, the items add up to the group total, the lines (the
// export window's text) and the bytes written straight from the table agree,
// and the file bytes hold no control character and only bytes that code
// page 1250 defines.
//
// Input: a byte of options (decimal mark, message on or off, kind of data),
// three bytes of date, then text: the first line the sender's name, account
// and bank code separated by tabs, every further line an item of up to
// seven tab-separated fields.
#include "PomocnikFuzz.h"

#include "abo/Kodovani1250.h"
#include "abo/KontrolaExportu.h"
#include "abo/LimityABO.h"
#include "abo/NormalizaceNFC.h"
#include "abo/VytvorABO.h"
#include "abo/ZapisovacABO.h"
#include "table/TabulkaPlateb.h"
#include "table/TextNaCislo.h"
#include "common/TextoveFunkce.h"
#include "common/VelmoraChyba.h"

#include <QBuffer>

#include <limits>
#include <optional>

using namespace PomocnikFuzz;

namespace {

constexpr int DelkaPolozkyBezKonce = 56; // account to constant symbol, and the space after it

struct Vstup
{
    QDate datum;
    TINI ini;
    TabulkaPlateb tabulka;
};

void Napln(Vstup &v, const std::uint8_t *data, std::size_t velikost)
{
    NastavFormat(data[0]);
    v.ini.ZpravaProPrijemce = data[0] & 2;
    static const qint32 druhy[] = {0, 1, -1, std::numeric_limits<qint32>::max()};
    v.ini.DruhDat = druhy[(data[0] >> 2) & 3];
    const int dny = (data[1] << 16 | data[2] << 8 | data[3]) % 3'000'000;
    v.datum = QDate(1752, 9, 14).addDays(dny); // the date picker's range

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 4), qsizetype(velikost - 4));
    const QStringList radky = text.split(u'\n');
    const QStringList hlavicka = radky.front().split(u'\t');
    v.ini.NazevKlienta = hlavicka.value(0);
    v.ini.CisloUctu = hlavicka.value(1);
    v.ini.SmerovyKod = hlavicka.value(2);
    for (qsizetype i = 1; i < radky.size(); ++i) {
        const QStringList pole = radky[i].split(u'\t');
        TPolozka p;
        for (int s = 1; s <= TPolozka::PocetPoli; ++s)
            p.Pole(s) = pole.value(s - 1);
        v.tabulka.PridejRadek({p.CisloUctu, p.SmerovyKod, p.Castka, p.VariabilniSymbol, p.KonstantniSymbol,
                               p.SpecifickySymbol, p.Zprava});
    }
}

// The lines the composer must refuse: an item beyond the 15-digit field, or
// a running sum beyond it.
bool MusiOdmitnout(const TabulkaPlateb &tabulka)
{
    qint64 soucet = 0;
    for (int r = 1; r <= tabulka.PocetZaznamu(); ++r) {
        const std::optional<qint64> h = HalereDoSouctu(tabulka.Bunka(3, r));
        if (!h)
            return true;
        soucet += *h;
        if (soucet > NejvyssiHalere || soucet < -NejvyssiHalere)
            return true;
    }
    return false;
}

// Characters `od` to `od + delka` of the line, counted in code points.
QString Vyrez(const QString &radek, qsizetype od, qsizetype delka)
{
    const QList<uint> znaky = radek.toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(znaky.constData()) + od, delka);
}

qsizetype SirkaZpravy(const TPolozka &p, bool proPrijemce)
{
    // Composed before it is trimmed and cut.
    const QString zprava = Orizni(SlozNFC(p.Zprava));
    if (!proPrijemce || zprava.isEmpty())
        return 1;
    return 3 + qMin<qsizetype>(35, PocetZnaku(zprava));
}

void OverRadky(const QStringList &radky, const Vstup &v)
{
    const int pocet = v.tabulka.PocetZaznamu();
    Over(radky.size() == pocet + 5, "wrong number of lines");
    Over(PocetZnaku(radky[0]) == 46, "file header not 46 characters", radky[0]);
    Over(radky[0].startsWith(QStringLiteral("UHL1")) && radky[0].endsWith(QStringLiteral("0000000000001001")),
         "file header", radky[0]);
    const QString druh = QStringLiteral("1 ") + QString::number(1501 + qint64(v.ini.DruhDat)) + QStringLiteral(" 001001 ");
    Over(radky[1].startsWith(druh) && PocetZnaku(radky[1]) == druh.size() + PocetZnaku(SlozNFC(v.ini.SmerovyKod)),
         "accounting file header", radky[1]);
    Over(PocetZnaku(radky[2]) == 42, "group header not 42 characters", radky[2]);
    Over(radky[pocet + 3] == QStringLiteral("3 +") && radky[pocet + 4] == QStringLiteral("5 +"), "file end");

    qint64 soucet = 0;
    bool kladne = true;
    for (int r = 1; r <= pocet; ++r) {
        const TPolozka p = v.tabulka.Polozka(r);
        const QString &radek = radky[r + 2];
        const qsizetype specificky = Orizni(SlozNFC(p.SpecifickySymbol)).isEmpty() ? 1 : 10;
        Over(PocetZnaku(radek) == DelkaPolozkyBezKonce + specificky + 1 + SirkaZpravy(p, v.ini.ZpravaProPrijemce),
             "item line of the wrong width", radek);
        const qint64 halere = *HalereDoSouctu(p.Castka);
        if (halere >= 0)
            Over(Vyrez(radek, 18, 15) == QString::number(halere).rightJustified(15, u'0'), "item amount", radek);
        kladne = kladne && halere >= 0;
        soucet += halere;
    }
    if (kladne)
        Over(Vyrez(radky[2], 20, 15) == QString::number(soucet).rightJustified(15, u'0'),
             "the group total is not the sum of the items", radky[2]);
}

// Code page 1250 leaves these five bytes undefined.
bool Definovany(unsigned char b)
{
    return b != 0x81 && b != 0x83 && b != 0x88 && b != 0x90 && b != 0x98;
}

void OverBajty(const QByteArray &soubor, const QStringList &radky)
{
    Over(soubor.endsWith("\r\n"), "the file does not end with CR LF");
    const QList<QByteArray> bajty = soubor.chopped(2).split('\n');
    Over(bajty.size() == radky.size(), "line count differs in the file");
    for (qsizetype i = 0; i < radky.size(); ++i) {
        QByteArray radek = bajty[i];
        if (i + 1 < radky.size()) {
            Over(radek.endsWith('\r'), "a line without CR LF", radky[i]);
            radek.chop(1);
        }
        const QString &text = radky[i];
        Over(radek.size() == PocetZnaku(text), "bytes of a line differ from its characters", text);
        qsizetype j = 0;
        for (qsizetype k = 0; k < text.size(); ++k, ++j) {
            char32_t znak = text[k].unicode();
            if (text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate()) {
                znak = QChar::surrogateToUcs4(text[k], text[k + 1]);
                ++k;
            }
            const auto b = static_cast<unsigned char>(radek[j]);
            Over(b >= 0x20 && b != 0x7F && Definovany(b), "a control or undefined byte", text);
            Over(b != '?' || znak == U'?', "a character written as \"?\"", text);
            if (znak >= 0x20 && znak < 0x7F)
                Over(b == znak, "an ASCII character changed", text);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t velikost)
{
    if (velikost < 4)
        return 0;
    Vstup v;
    Napln(v, data, velikost);
    const bool odmitnout = MusiOdmitnout(v.tabulka);

    QStringList proud;
    try {
        VytvorABO(v.datum, v.ini, v.tabulka, [&proud](const QString &radek) { proud.append(radek); });
    } catch (const VelmoraChyba &chyba) {
        Over(odmitnout, "an amount refused that the file can hold", chyba.Zprava());
        Over(proud.isEmpty(), "lines given before a refusal");
        return 0;
    }
    Over(!odmitnout, "an amount written that the file cannot hold");
    OverRadky(proud, v);

    const QByteArray soubor = SouborABO(proud);
    OverBajty(soubor, proud);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ZapisovacABO zapisovac(buffer, QStringLiteral("buffer"));
    for (const QString &radek : proud)
        zapisovac.ZapisRadek(radek);
    zapisovac.Dokonci();
    Over(buffer.data() == soubor, "the streaming writer and the whole-file writer differ");

    // The command line's road, the table's UTF-8 straight into code page 1250.
    QBuffer bajty;
    bajty.open(QIODevice::WriteOnly);
    ZapisovacABO primo(bajty, QStringLiteral("bajty"));
    ZapisABO(v.datum, v.ini, v.tabulka, primo);
    primo.Dokonci();
    Over(bajty.data() == soubor, "the byte road and the text road differ");

    // The same with the hellers the export checks read, where they pass.
    std::vector<qint64> halere;
    if (ZkontrolujExport(v.tabulka, v.ini, &halere).druh == VysledekKontroly::Druh::VsePoradku) {
        QBuffer poKontrole;
        poKontrole.open(QIODevice::WriteOnly);
        ZapisovacABO zapisovac2(poKontrole, QStringLiteral("po kontrole"));
        ZapisABO(v.datum, v.ini, v.tabulka, zapisovac2, &halere);
        zapisovac2.Dokonci();
        Over(poKontrole.data() == soubor, "the checks' hellers give other bytes");
    }
    return 0;
}
