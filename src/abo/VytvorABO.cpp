#include "abo/VytvorABO.h"

#include "abo/Kodovani1250.h"
#include "abo/LimityABO.h"
#include "abo/NormalizaceNFC.h"
#include "abo/OcistiText.h"
#include "abo/SloupceABO.h"
#include "abo/RadekTabulky.h"
#include "abo/ZapisovacABO.h"
#include "accounts/CisloUctu.h"
#include "common/RidiciZnaky.h"
#include "common/TextUtf8.h"
#include "common/TextovyPohled.h"
#include "table/TabulkaPlateb.h"
#include "table/TextNaCislo.h"
#include "common/FormatCisel.h"
#include "common/TextoveFunkce.h"
#include "common/VelmoraChyba.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <string_view>
#include <vector>

namespace {

// The longest item line: every field is cut to its width.
constexpr qsizetype NejdelsiPolozka = RadekPolozkyABO::NejdelsiRadek;

// The preview's lines: characters as they are, but control characters and
// characters that stayed uncomposed (a combining mark with no letter to join)
// are spaces, so every line is composed, one byte per character in the file,
// and the window's file equals the command line's.
struct VystupNahledu
{
    QString &cil;

    void Znak(char32_t znak)
    {
        if (JeRidiciZnak(znak) || !JeStalyVNFC(znak))
            cil += u' ';
        else if (znak > 0xFFFF)
        {
            cil += QChar(QChar::highSurrogate(znak));
            cil += QChar(QChar::lowSurrogate(znak));
        }
        else
            cil += QChar(char16_t(znak));
    }
    void Opakuj(char znak, qsizetype pocet)
    {
        if (pocet > 0)
            cil.resize(cil.size() + pocet, QLatin1Char(znak));
    }
};

// The same into a buffer of UTF-16 units large enough for the line (an item
// line is bounded): no growth checks per character.
struct VystupNahleduDoBufferu
{
    char16_t *kam;

    void Znak(char32_t znak)
    {
        if (JeRidiciZnak(znak) || !JeStalyVNFC(znak)) {
            *kam++ = u' ';
        } else if (znak > 0xFFFF) {
            *kam++ = QChar::highSurrogate(znak);
            *kam++ = QChar::lowSurrogate(znak);
        } else {
            *kam++ = char16_t(znak);
        }
    }
    void Opakuj(char znak, qsizetype pocet)
    {
        for (; pocet > 0; --pocet)
            *kam++ = char16_t(znak);
    }
};

// The file's bytes straight from the characters; the code page table writes
// control and uncomposed characters as spaces, as the preview shows them.
struct Vystup1250
{
    char *kam;
    // The row's bytes before this are printable ASCII or separators, which
    // the code page keeps as they are.
    const char *cistaDo = nullptr;

    void Znak(char32_t znak) { *kam++ = char(znak <= 0xFFFF ? Bajt1250Bmp(char16_t(znak)) : Bajt1250(znak)); }
    void Opakuj(char znak, qsizetype pocet)
    {
        if (pocet > 0) {
            std::memset(kam, znak, std::size_t(pocet));
            kam += pocet;
        }
    }
};

// Printable ASCII (32 to 126) written as it is: the code page keeps these
// bytes, and such a text is composed already. The usual numeric fields take
// this road: padding and field copied in one go.
struct VystupAscii
{
    char *kam;

    void Znak(char32_t znak) { *kam++ = char(znak); }
    void Opakuj(char znak, qsizetype pocet)
    {
        if (pocet > 0) {
            std::memset(kam, znak, std::size_t(pocet));
            kam += pocet;
        }
    }
};

// Chosen over the general template (also from the account's helpers): every
// code point is one byte here.
void PripojNulyVlevo(VystupAscii &vystup, PohledUtf8 text, qsizetype sirka)
{
    const qsizetype delka = std::min(text.Jednotek(), sirka);
    vystup.Opakuj('0', sirka - delka);
    std::memcpy(vystup.kam, text.zacatek, std::size_t(delka));
    vystup.kam += delka;
}

bool KodovaStrankaDrziAscii()
{
    for (char16_t c = 32; c < 127; ++c)
        if (Bajt1250Bmp(c) != c)
            return false;
    return true;
}

bool JeTisknutelneAscii(QByteArrayView pole)
{
    static const bool drzi = KodovaStrankaDrziAscii();
    if (!drzi)
        return false;
    // Eight bytes at a time: none with the high bit, each at least 32 (adding
    // 0x60 reaches the high bit) and none 127 (adding 1 does not).
    const char *p = pole.data();
    const char *const konec = p + pole.size();
    constexpr quint64 Horni = 0x8080808080808080u;
    for (; konec - p >= 8; p += 8) {
        quint64 osm;
        std::memcpy(&osm, p, 8);
        if ((osm & Horni) != 0 || ((osm + 0x6060606060606060u) & Horni) != Horni
            || ((osm + 0x0101010101010101u) & Horni) != 0)
            return false;
    }
    for (; p != konec; ++p)
        if (static_cast<unsigned char>(*p) - 32u > 94u)
            return false;
    return true;
}

// The message field: the forbidden characters as spaces.
template <typename Vystup>
struct VystupZpravy
{
    Vystup &dal;

    void Znak(char32_t znak) { dal.Znak(JeZakazanyZnak(znak) ? U' ' : znak); }
    void Opakuj(char znak, qsizetype pocet) { dal.Opakuj(znak, pocet); }
};

template <typename Vystup>
void PripojAscii(Vystup &vystup, std::string_view text)
{
    for (const char c : text)
        vystup.Znak(char32_t(static_cast<unsigned char>(c)));
}

// The first `pocet` code points of the text, in one pass (Prvnich, then
// PripojZnaky, without counting first).
template <typename Vystup, typename J>
void PripojPrvnich(Vystup &vystup, TextovyPohled<J> text, qsizetype pocet)
{
    for (const J *p = text.zacatek; p != text.konec && pocet > 0; --pocet)
        vystup.Znak(DalsiZnak(p, text.konec));
}

// Calls `dal` with the field composed (NFC), as a TextovyPohled: the field's
// own units when it is already composed, the usual case, else a composed copy.
template <typename Dal>
void SeSlozenym(QStringView pole, Dal &&dal)
{
    if (JeStalyVNFC(pole)) {
        dal(Pohled(pole));
    } else {
        const QString slozene = pole.toString().normalized(QString::NormalizationForm_C);
        dal(Pohled(QStringView(slozene)));
    }
}

template <typename Dal>
void SeSlozenym(QByteArrayView utf8, Dal &&dal)
{
    if (JeStalyUtf8VNFC(utf8)) {
        dal(Pohled(utf8));
    } else {
        // Also bytes that are not valid UTF-8: read as the table reads them.
        const QString slozene = TextZUtf8(utf8).normalized(QString::NormalizationForm_C);
        dal(Pohled(QStringView(slozene)));
    }
}

// Calls `dal(vystup, text)` with the field composed; a field of the table's
// UTF-8 that is printable ASCII goes to the file's bytes through VystupAscii.
template <typename Vystup, typename Pole, typename Dal>
void SPolem(Vystup &vystup, Pole pole, Dal &&dal)
{
    if constexpr (std::is_same_v<Vystup, Vystup1250> && std::is_same_v<Pole, QByteArrayView>) {
        // A field that ends where the row is known to be plain needs no look.
        if ((vystup.cistaDo && pole.data() + pole.size() <= vystup.cistaDo) || JeTisknutelneAscii(pole)) {
            VystupAscii ascii{vystup.kam};
            dal(ascii, Pohled(pole));
            vystup.kam = ascii.kam;
            return;
        }
    }
    SeSlozenym(pole, [&](auto text) { dal(vystup, text); });
}

QString DatumABO(const QDate &datum)
{
    const int rok = ((datum.year() % 100) + 100) % 100;
    char text[40];
    std::snprintf(text, sizeof text, "%02d%02d%02d", datum.day() % 100, datum.month() % 100, rok);
    return QString::fromLatin1(text);
}

// The hellers as digits, zero-padded on the left to 15 (a number that
// does not fit keeps its first 15 characters, as the padding helpers do).
template <typename Vystup>
void PripojCastku(Vystup &vystup, qint64 halere)
{
    constexpr qsizetype Sirka = RadekPolozkyABO::Castka.sirka;
    char cislice[24];
    const qsizetype delka = std::to_chars(cislice, cislice + sizeof cislice, halere).ptr - cislice;
    vystup.Opakuj('0', Sirka - delka);
    PripojAscii(vystup, std::string_view(cislice, std::size_t(std::min(delka, Sirka))));
}

template <typename Text>
qint64 HalerePolozky(Text castka, int zaznam)
{
    const std::optional<qint64> halere = HalereDoSouctu(castka);
    if (!halere)
        throw VelmoraChyba(ZpravaPrilisVelkaCastka(zaznam));
    return *halere;
}

QString HlavickaSouboru(const QString &ddmmyy, const TINI &hlavicka)
{
    QString radek = RamecABO::HlavickaSouboru;
    radek += ddmmyy;
    VystupNahledu vystup{radek};
    const QString nazev = OdstranDiakritiku(SlozNFC(hlavicka.NazevKlienta));
    PripojMezeryVpravo(vystup, Pohled(nazev), 20);
    radek += QStringLiteral("0000000000001001");
    return radek;
}

QString HlavickaUcetnihoSouboru(const TINI &hlavicka)
{
    // 64 bits: an odd value from a hand-edited settings file must not overflow.
    QString radek = RamecABO::HlavickaUcetnihoSouboru + QString::number(1501 + qint64(hlavicka.DruhDat))
        + QStringLiteral(" 001001 ");
    VystupNahledu vystup{radek};
    SeSlozenym(QStringView(hlavicka.SmerovyKod), [&](auto kod) { PripojZnaky(vystup, kod); });
    return radek;
}

QString HlavickaSkupiny(const QString &ddmmyy, const TINI &hlavicka, qint64 celkemHalere)
{
    QString radek = RadekSkupinyABO::Znacka;
    VystupNahledu vystup{radek};
    SeSlozenym(QStringView(hlavicka.CisloUctu), [&](auto ucet) { PripojCisloUctu(vystup, Oriznuty(ucet)); });
    radek += u' ';
    PripojCastku(vystup, celkemHalere);
    radek += u' ' + ddmmyy;
    return radek;
}

template <typename Vystup, typename Pole>
void PripojNulyVlevoSlozene(Vystup &vystup, Pole pole, qsizetype sirka)
{
    SPolem(vystup, pole, [&](auto &kam, auto text) { PripojNulyVlevo(kam, Oriznuty(text), sirka); });
}

template <typename Vystup, typename Pole>
void PripojSpecifickySymbol(Vystup &vystup, Pole symbol)
{
    SPolem(vystup, symbol, [&](auto &kam, auto text) {
        const auto oriznuty = Oriznuty(text);
        if (oriznuty.Prazdny())
            kam.Znak(U' ');
        else
            PripojNulyVlevo(kam, oriznuty, RadekPolozkyABO::SirkaSpecifickehoSymbolu);
    });
}

// The message field's bytes for the code points below U+0300 (ASCII and the
// two-byte UTF-8 that is composed as it stands): a forbidden character as a
// space, then code page 1250.
const std::array<unsigned char, 0x300> &ZpravaV1250()
{
    static const std::array<unsigned char, 0x300> tabulka = [] {
        std::array<unsigned char, 0x300> t{};
        for (char32_t c = 0; c < t.size(); ++c)
            t[c] = Bajt1250Bmp(JeZakazanyZnak(c) ? u' ' : char16_t(c));
        return t;
    }();
    return tabulka;
}

// The usual message (ASCII and Czech letters) in one pass with one table;
// false, with nothing written, for any other field, which takes the general
// road.
bool PripojZpravuRychle(Vystup1250 &vystup, QByteArrayView zprava)
{
    const auto *p = reinterpret_cast<const unsigned char *>(zprava.data());
    const auto *konec = p + zprava.size();
    while (p != konec && *p < 33)
        ++p;
    while (konec != p && konec[-1] < 33)
        --konec;
    for (const auto *q = ZaAscii(p, konec); q != konec; q = ZaAscii(q, konec)) {
        if (*q < 0x80) {
            ++q;
            continue;
        }
        if (*q < 0xC2 || *q >= 0xCC || q + 1 == konec || (q[1] & 0xC0) != 0x80)
            return false;
        q += 2;
    }
    // Written through a local pointer: the compiler keeps it in a register.
    char *kam = vystup.kam;
    if (p == konec) {
        *kam++ = ' ';
    } else {
        constexpr QLatin1String Znacka = RadekPolozkyABO::ZnackaZpravy;
        std::memcpy(kam, Znacka.data(), std::size_t(Znacka.size()));
        kam += Znacka.size();
        const unsigned char *const tabulka = ZpravaV1250().data();
        qsizetype zbyva = RadekPolozkyABO::DelkaZpravy;
        while (p != konec && zbyva > 0) {
            // Eight ASCII bytes at once: eight look-ups that do not wait on
            // each other.
            if (konec - p >= 8 && zbyva >= 8) {
                quint64 osm;
                std::memcpy(&osm, p, 8);
                if ((osm & 0x8080808080808080u) == 0) {
                    for (int i = 0; i < 8; ++i)
                        kam[i] = char(tabulka[p[i]]);
                    p += 8;
                    kam += 8;
                    zbyva -= 8;
                    continue;
                }
            }
            char32_t znak = *p++;
            if (znak >= 0x80)
                znak = (znak & 0x1F) << 6 | (*p++ & 0x3F);
            *kam++ = char(tabulka[znak]);
            --zbyva;
        }
    }
    vystup.kam = kam;
    return true;
}

template <typename Vystup, typename Pole>
void PripojZpravu(Vystup &vystup, Pole zprava, bool proPrijemce)
{
    if (!proPrijemce) {
        vystup.Znak(U' ');
        return;
    }
    if constexpr (std::is_same_v<Vystup, Vystup1250> && std::is_same_v<Pole, QByteArrayView>) {
        if (PripojZpravuRychle(vystup, zprava))
            return;
    }
    SeSlozenym(zprava, [&](auto text) {
        const auto oriznuta = Oriznuty(text);
        if (oriznuta.Prazdny()) {
            vystup.Znak(U' ');
            return;
        }
        // Trim, cut, then clean: spaces made by cleaning stay in the field.
        constexpr QLatin1String Znacka = RadekPolozkyABO::ZnackaZpravy;
        PripojAscii(vystup, std::string_view(Znacka.data(), std::size_t(Znacka.size())));
        VystupZpravy<Vystup> cisteni{vystup};
        PripojPrvnich(cisteni, oriznuta, RadekPolozkyABO::DelkaZpravy);
    });
}

// The seven fields of an item, as QStringView or as the table's UTF-8 bytes.
template <typename Pole>
using PolePolozky = std::array<Pole, TPolozka::PocetPoli>;

// Item line: account, amount, variable symbol, "00", bank code, constant
// symbol, specific symbol, message; every text composed, trimmed, then cut
// or padded.
template <typename Vystup, typename Pole>
void RadekPolozky(Vystup &vystup, const PolePolozky<Pole> &pole, qint64 halere, bool proPrijemce)
{
    SPolem(vystup, pole[0], [](auto &kam, auto ucet) { PripojCisloUctu(kam, Oriznuty(ucet)); });
    vystup.Znak(U' ');
    if constexpr (std::is_same_v<Vystup, Vystup1250>) {
        VystupAscii ascii{vystup.kam};
        PripojCastku(ascii, halere);
        vystup.kam = ascii.kam;
    } else {
        PripojCastku(vystup, halere);
    }
    vystup.Znak(U' ');
    PripojNulyVlevoSlozene(vystup, pole[3], RadekPolozkyABO::VariabilniSymbol.sirka);
    PripojAscii(vystup, " 00");
    PripojNulyVlevoSlozene(vystup, pole[1], RadekPolozkyABO::SmerovyKod.sirka);
    PripojNulyVlevoSlozene(vystup, pole[4], RadekPolozkyABO::KonstantniSymbol.sirka);
    vystup.Znak(U' ');
    PripojSpecifickySymbol(vystup, pole[5]);
    vystup.Znak(U' ');
    PripojZpravu(vystup, pole[6], proPrijemce);
}

qint64 PrictiHalere(qint64 soucet, qint64 halere)
{
    // Each item is below 10^15, so the sum cannot overflow before this stops it.
    soucet += halere;
    if (soucet > NejvyssiHalere || soucet < -NejvyssiHalere)
        throw VelmoraChyba(ZpravaPrilisVelkySoucet());
    return soucet;
}

// Every item's hellers and their sum: the group header precedes the items.
std::vector<qint64> HalereTabulky(const TabulkaPlateb &tabulka, qint64 &celkem)
{
    const int pocet = tabulka.PocetZaznamu();
    std::vector<qint64> halere(std::size_t(std::max(pocet, 0)));
    celkem = 0;
    for (int r = 1; r <= pocet; ++r) {
        halere[std::size_t(r - 1)] = HalerePolozky(CastkaRadkuUtf8(tabulka.RadekUtf8(r)), r);
        celkem = PrictiHalere(celkem, halere[std::size_t(r - 1)]);
    }
    return halere;
}

} // namespace

void VytvorABO(const QDate &datum, const TINI &hlavicka, const TabulkaPlateb &tabulka,
               const std::function<void(const QString &radek)> &zapis)
{
    qint64 celkemHalere = 0;
    const std::vector<qint64> halere = HalereTabulky(tabulka, celkemHalere);

    const QString ddmmyy = DatumABO(datum);
    zapis(HlavickaSouboru(ddmmyy, hlavicka));
    zapis(HlavickaUcetnihoSouboru(hlavicka));
    zapis(HlavickaSkupiny(ddmmyy, hlavicka, celkemHalere));
    // One line buffer for all items: the callback gets it by reference and
    // copies what it keeps.
    QString radek;
    radek.reserve(2 * NejdelsiPolozka);
    char16_t znaky[2 * NejdelsiPolozka];
    for (std::size_t i = 0; i < halere.size(); ++i) {
        VystupNahleduDoBufferu vystup{znaky};
        RadekPolozky(vystup, PoleRadkuUtf8(tabulka.RadekUtf8(int(i + 1))), halere[i], hlavicka.ZpravaProPrijemce);
        radek.truncate(0);
        radek.append(reinterpret_cast<const QChar *>(znaky), vystup.kam - znaky);
        zapis(radek);
    }
    zapis(RamecABO::KonecSkupiny);
    zapis(RamecABO::KonecSouboru);
}

void ZapisABO(const QDate &datum, const TINI &hlavicka, const TabulkaPlateb &tabulka, ZapisovacABO &zapisovac,
              const std::vector<qint64> *halereZKontroly)
{
    qint64 celkemHalere = 0;
    const bool zKontroly =
        halereZKontroly && halereZKontroly->size() == std::size_t(std::max(tabulka.PocetZaznamu(), 0));
    std::vector<qint64> precteneHalere;
    if (zKontroly) {
        for (const qint64 h : *halereZKontroly)
            celkemHalere = PrictiHalere(celkemHalere, h);
    } else {
        precteneHalere = HalereTabulky(tabulka, celkemHalere);
    }
    const std::vector<qint64> &halere = zKontroly ? *halereZKontroly : precteneHalere;

    const QString ddmmyy = DatumABO(datum);
    zapisovac.ZapisRadek(HlavickaSouboru(ddmmyy, hlavicka));
    zapisovac.ZapisRadek(HlavickaUcetnihoSouboru(hlavicka));
    zapisovac.ZapisRadek(HlavickaSkupiny(ddmmyy, hlavicka, celkemHalere));
    // The items from the table's UTF-8 straight into code page 1250, a line
    // at a time into the writer's large blocks.
    char radek[NejdelsiPolozka + 2];
    static const bool drziAscii = KodovaStrankaDrziAscii();
    for (std::size_t i = 0; i < halere.size(); ++i) {
        Vystup1250 vystup{radek};
        const auto pole = PoleRadkuUtf8(tabulka.RadekUtf8(int(i + 1)), drziAscii ? &vystup.cistaDo : nullptr);
        RadekPolozky(vystup, pole, halere[i], hlavicka.ZpravaProPrijemce);
        *vystup.kam++ = '\r';
        *vystup.kam++ = '\n';
        zapisovac.ZapisBajty(QByteArrayView(radek, vystup.kam - radek));
    }
    // The closing lines are ASCII: their bytes are their characters.
    for (const QLatin1String konec : {RamecABO::KonecSkupiny, RamecABO::KonecSouboru}) {
        zapisovac.ZapisBajty(QByteArrayView(konec.data(), konec.size()));
        zapisovac.ZapisBajty("\r\n");
    }
}
