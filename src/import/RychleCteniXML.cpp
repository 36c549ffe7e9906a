#include "import/RychleCteniXML.h"

#include "common/TextUtf8.h"
#include "import/ChybaSouboru.h"
#include "import/SestavovacZaznamuXML.h"

#include <QFile>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Attributes are only checked, never read: the names of one element are
// compared with each other for a repeat, so their number is bounded.
constexpr int NejvicAtributu = 16;

// What a byte means in character data.
enum Trida : std::uint8_t {
    Obycejny = 0, // stands for itself
    Zacatek,      // '<'
    Odkaz,        // '&'
    NavratVozu,   // CR: with a following LF, or alone, it is one LF
    Zavorka,      // ']': "]]>" may not appear in text
    Vicebajtovy,  // 0x80 and above: checked as UTF-8
    Zakazany,     // a control character XML does not allow, NUL among them
};

constexpr std::array<std::uint8_t, 256> TridyBajtu = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[std::size_t(c)] = Zakazany;
    t['\t'] = Obycejny;
    t['\n'] = Obycejny;
    t['\r'] = NavratVozu;
    t['<'] = Zacatek;
    t['&'] = Odkaz;
    t[']'] = Zavorka;
    for (int c = 0x80; c < 0x100; ++c)
        t[std::size_t(c)] = Vicebajtovy;
    return t;
}();

// Names of the ASCII subset; ':' is a name character like any other, as for
// a parser that is not namespace-aware.
constexpr std::uint8_t ZacatekJmena = 1, ZnakJmena = 2;
constexpr std::array<std::uint8_t, 256> ZnakyJmen = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 'a'; c <= 'z'; ++c)
        t[std::size_t(c)] = ZacatekJmena | ZnakJmena;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[std::size_t(c)] = ZacatekJmena | ZnakJmena;
    t['_'] = t[':'] = ZacatekJmena | ZnakJmena;
    for (int c = '0'; c <= '9'; ++c)
        t[std::size_t(c)] = ZnakJmena;
    t['-'] = t['.'] = ZnakJmena;
    return t;
}();

bool JeMezera(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::uint8_t Bajt(const char *p)
{
    return static_cast<std::uint8_t>(*p);
}

// The length of the UTF-8 character at `p` that XML allows (not U+FFFE or
// U+FFFF), 0 when the bytes are no such character, -1 when it may go on past
// `konec`.
int DelkaZnaku(const char *p, const char *konec)
{
    const std::uint8_t c = Bajt(p);
    int delka = 0;
    std::uint8_t od = 0x80, po = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        delka = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        delka = 3;
        od = c == 0xE0 ? 0xA0 : 0x80; // no overlong form
        po = c == 0xED ? 0x9F : 0xBF; // no surrogate
    } else if (c >= 0xF0 && c <= 0xF4) {
        delka = 4;
        od = c == 0xF0 ? 0x90 : 0x80;
        po = c == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (konec - p < delka)
        return -1;
    if (Bajt(p + 1) < od || Bajt(p + 1) > po)
        return 0;
    for (int i = 2; i < delka; ++i)
        if ((Bajt(p + i) & 0xC0) != 0x80)
            return 0;
    if (c == 0xEF && Bajt(p + 1) == 0xBF && Bajt(p + 2) >= 0xBE)
        return 0;
    return delka;
}

// One pass over one document, fed block by block.
class Pruchod
{
public:
    explicit Pruchod(SestavovacZaznamuXML &sestavovac) : m_sestavovac(sestavovac) {}

    // Reads as far into [zacatek, konec) as whole tokens go; `posledni`
    // when nothing follows. Gives how many bytes were taken (the rest comes
    // again, followed by the next block), or -1 to hand over.
    qsizetype Zpracuj(const char *zacatek, const char *konec, bool posledni);

    // The document element has ended.
    bool Hotovo() const { return m_stav == Stav::Za; }

private:
    enum class Stav { Zacatek, Pred, Uvnitr, Za };
    // A token is read whole (Hotovo), needs bytes past the end (Malo), or is
    // outside the road's form or wrong (Jinak: expat's road decides).
    enum class Vysledek { Hotovo, Malo, Jinak };

    Vysledek Uvod(const char *&p, const char *konec);
    Vysledek Deklarace(const char *&p, const char *konec);
    Vysledek MimoKoren(const char *&p, const char *konec);
    Vysledek Obsah(const char *&p, const char *konec);
    Vysledek Text(const char *&p, const char *konec);
    Vysledek ZnakovyOdkaz(const char *&p, const char *konec, char *utf8, int &delka);
    Vysledek ZacatecniZnacka(const char *&p, const char *konec);
    Vysledek HodnotaAtributu(const char *&p, const char *konec, char uvozovka);
    Vysledek KoncovaZnacka(const char *&p, const char *konec);
    Vysledek Komentar(const char *&p, const char *konec);
    Vysledek Cdata(const char *&p, const char *konec);
    void ZavriPrvek();
    std::size_t ZacatekPoslednihoJmena() const
    {
        return m_konceJmen.size() > 1 ? m_konceJmen[m_konceJmen.size() - 2] : 0;
    }
    static Vysledek Zacina(const char *p, const char *konec, std::string_view text);
    void Vydej(const char *od, const char *po)
    {
        if (po > od)
            m_sestavovac.Text(od, std::size_t(po - od));
    }

    SestavovacZaznamuXML &m_sestavovac;
    Stav m_stav = Stav::Zacatek;
    bool m_posledni = false;
    // The names of the open elements one after another, and where each ends.
    std::string m_jmena;
    std::vector<std::size_t> m_konceJmen;
    // The attribute names of the tag at hand (a member: not set up per tag).
    std::array<std::string_view, NejvicAtributu> m_atributy;
};

qsizetype Pruchod::Zpracuj(const char *zacatek, const char *konec, bool posledni)
{
    m_posledni = posledni;
    const char *p = zacatek;
    while (p < konec) {
        Vysledek v = Vysledek::Jinak;
        switch (m_stav) {
        case Stav::Zacatek: v = Uvod(p, konec); break;
        case Stav::Pred:
        case Stav::Za: v = MimoKoren(p, konec); break;
        case Stav::Uvnitr: v = Obsah(p, konec); break;
        }
        if (v == Vysledek::Jinak || (v == Vysledek::Malo && posledni))
            return -1;
        if (v == Vysledek::Malo)
            break;
    }
    return p - zacatek;
}

// Whether the bytes at `p` begin with `text`, as far as they go.
Pruchod::Vysledek Pruchod::Zacina(const char *p, const char *konec, std::string_view text)
{
    const std::size_t mame = std::min(std::size_t(konec - p), text.size());
    if (std::memcmp(p, text.data(), mame) != 0)
        return Vysledek::Jinak;
    return mame == text.size() ? Vysledek::Hotovo : Vysledek::Malo;
}

// A UTF-8 byte-order mark and the XML declaration, each optional.
Pruchod::Vysledek Pruchod::Uvod(const char *&p, const char *konec)
{
    const char *q = p;
    const Vysledek bom = Zacina(q, konec, "\xEF\xBB\xBF");
    if (bom == Vysledek::Malo && !m_posledni)
        return Vysledek::Malo;
    if (bom == Vysledek::Hotovo)
        q += 3;
    // "<?xml" and white space is the declaration; any other "<?xml..." is
    // a processing instruction, and those take expat's road.
    const Vysledek xml = Zacina(q, konec, "<?xml");
    if (xml == Vysledek::Malo && !m_posledni)
        return Vysledek::Malo;
    if (xml == Vysledek::Hotovo) {
        const Vysledek v = Deklarace(q, konec);
        if (v != Vysledek::Hotovo)
            return v;
    }
    p = q;
    m_stav = Stav::Pred;
    return Vysledek::Hotovo;
}

// <?xml version="1.0" (encoding="UTF-8")? (standalone="yes"|"no")? ?>
Pruchod::Vysledek Pruchod::Deklarace(const char *&p, const char *konec)
{
    const std::string_view zbytek(p, std::size_t(konec - p));
    const std::size_t kde = zbytek.find("?>");
    if (kde == std::string_view::npos)
        return Vysledek::Malo;
    const std::string_view uvnitr = zbytek.substr(5, kde - 5);
    std::size_t i = 0;
    auto mezery = [&] {
        const std::size_t od = i;
        while (i < uvnitr.size() && JeMezera(uvnitr[i]))
            ++i;
        return i > od;
    };
    // A pseudo-attribute `jmeno` Eq and a quoted value; on success `i` goes
    // past it.
    auto atribut = [&](std::string_view jmeno, std::string_view &hodnota) {
        const std::size_t od = i;
        if (uvnitr.substr(i, jmeno.size()) != jmeno)
            return false;
        i += jmeno.size();
        mezery();
        if (i >= uvnitr.size() || uvnitr[i] != '=') {
            i = od;
            return false;
        }
        ++i;
        mezery();
        const char uvozovka = i < uvnitr.size() ? uvnitr[i] : '\0';
        const std::size_t konecHodnoty =
            uvozovka == '"' || uvozovka == '\'' ? uvnitr.find(uvozovka, i + 1) : std::string_view::npos;
        if (konecHodnoty == std::string_view::npos) {
            i = od;
            return false;
        }
        hodnota = uvnitr.substr(i + 1, konecHodnoty - i - 1);
        i = konecHodnoty + 1;
        return true;
    };
    auto jakoUtf8 = [](std::string_view nazev) {
        if (nazev.size() != 5)
            return false;
        for (std::size_t k = 0; k < 5; ++k)
            if ((k < 3 ? char(nazev[k] | 0x20) : nazev[k]) != "utf-8"[k]) // letters in either case
                return false;
        return true;
    };
    std::string_view hodnota;
    if (!mezery() || !atribut("version", hodnota) || hodnota != "1.0")
        return Vysledek::Jinak;
    bool mezera = mezery();
    if (mezera && atribut("encoding", hodnota)) {
        if (!jakoUtf8(hodnota))
            return Vysledek::Jinak;
        mezera = mezery();
    }
    if (mezera && atribut("standalone", hodnota)) {
        if (hodnota != "yes" && hodnota != "no")
            return Vysledek::Jinak;
        mezery();
    }
    if (i != uvnitr.size())
        return Vysledek::Jinak;
    p += kde + 2;
    return Vysledek::Hotovo;
}

// Before and after the document element: white space and comments, and
// before it the document element's start.
Pruchod::Vysledek Pruchod::MimoKoren(const char *&p, const char *konec)
{
    while (p < konec && JeMezera(*p))
        ++p;
    if (p == konec)
        return Vysledek::Hotovo;
    if (*p != '<')
        return Vysledek::Jinak;
    if (konec - p < 2)
        return Vysledek::Malo;
    if (p[1] == '!')
        return Komentar(p, konec);
    if (m_stav == Stav::Pred && p[1] != '?' && p[1] != '/')
        return ZacatecniZnacka(p, konec);
    return Vysledek::Jinak;
}

Pruchod::Vysledek Pruchod::Obsah(const char *&p, const char *konec)
{
    if (*p != '<')
        return Text(p, konec);
    if (konec - p < 2)
        return Vysledek::Malo;
    switch (p[1]) {
    case '/':
        return KoncovaZnacka(p, konec);
    case '!':
        if (konec - p < 3)
            return Vysledek::Malo;
        return p[2] == '-' ? Komentar(p, konec) : Cdata(p, konec);
    case '?':
        return Vysledek::Jinak;
    default:
        return ZacatecniZnacka(p, konec);
    }
}

// Character data up to the next markup, given as it goes; line ends become
// LF.
Pruchod::Vysledek Pruchod::Text(const char *&p, const char *konec)
{
    const char *od = p; // the text not yet given
    while (p < konec) {
        switch (TridyBajtu[Bajt(p)]) {
        case Obycejny:
            ++p;
            continue;
        case Zacatek:
            Vydej(od, p);
            return Vysledek::Hotovo;
        case Odkaz: {
            Vydej(od, p);
            char utf8[4];
            int delka = 0;
            const Vysledek v = ZnakovyOdkaz(p, konec, utf8, delka);
            if (v != Vysledek::Hotovo)
                return v;
            m_sestavovac.Text(utf8, std::size_t(delka));
            od = p;
            continue;
        }
        case NavratVozu:
            Vydej(od, p);
            if (p + 1 == konec && !m_posledni)
                return Vysledek::Malo;
            m_sestavovac.Text("\n", 1);
            p += p + 1 < konec && p[1] == '\n' ? 2 : 1;
            od = p;
            continue;
        case Zavorka:
            if (konec - p < 3 && !m_posledni) {
                Vydej(od, p);
                return Vysledek::Malo;
            }
            if (konec - p >= 3 && p[1] == ']' && p[2] == '>')
                return Vysledek::Jinak;
            ++p;
            continue;
        case Vicebajtovy: {
            const int delka = DelkaZnaku(p, konec);
            if (delka > 0) {
                p += delka;
                continue;
            }
            Vydej(od, p);
            return delka < 0 ? Vysledek::Malo : Vysledek::Jinak;
        }
        default:
            return Vysledek::Jinak;
        }
    }
    Vydej(od, p);
    return Vysledek::Hotovo;
}

// A character reference or one of the five predefined entities at `p` ('&'):
// its character in UTF-8. Any other entity takes expat's road.
Pruchod::Vysledek Pruchod::ZnakovyOdkaz(const char *&p, const char *konec, char *utf8, int &delka)
{
    const char *q = p + 1;
    if (q == konec)
        return Vysledek::Malo;
    if (*q != '#') {
        const char *jmeno = q;
        while (q < konec && q - jmeno < 5 && ((*q >= 'a' && *q <= 'z')))
            ++q;
        if (q == konec)
            return Vysledek::Malo;
        if (*q != ';')
            return Vysledek::Jinak;
        const std::string_view nazev(jmeno, std::size_t(q - jmeno));
        char znak = 0;
        if (nazev == "amp")
            znak = '&';
        else if (nazev == "lt")
            znak = '<';
        else if (nazev == "gt")
            znak = '>';
        else if (nazev == "quot")
            znak = '"';
        else if (nazev == "apos")
            znak = '\'';
        else
            return Vysledek::Jinak;
        utf8[0] = znak;
        delka = 1;
        p = q + 1;
        return Vysledek::Hotovo;
    }
    ++q;
    if (q == konec)
        return Vysledek::Malo;
    const bool sestnactkove = *q == 'x';
    if (sestnactkove)
        ++q;
    const char *cifry = q;
    std::uint32_t kod = 0;
    for (; q < konec; ++q) {
        const char c = *q;
        std::uint32_t cifra = 0;
        if (c >= '0' && c <= '9')
            cifra = std::uint32_t(c - '0');
        else if (sestnactkove && c >= 'a' && c <= 'f')
            cifra = std::uint32_t(c - 'a' + 10);
        else if (sestnactkove && c >= 'A' && c <= 'F')
            cifra = std::uint32_t(c - 'A' + 10);
        else
            break;
        kod = kod * (sestnactkove ? 16 : 10) + cifra;
        if (kod > 0x10FFFF)
            return Vysledek::Jinak;
    }
    if (q == konec)
        return Vysledek::Malo;
    if (*q != ';' || q == cifry)
        return Vysledek::Jinak;
    // The characters XML allows; a reference to a CR stays a CR.
    const bool povoleny = kod == 0x9 || kod == 0xA || kod == 0xD || (kod >= 0x20 && kod <= 0xD7FF)
                          || (kod >= 0xE000 && kod <= 0xFFFD) || kod >= 0x10000;
    if (!povoleny)
        return Vysledek::Jinak;
    delka = ZnakDoUtf8(kod, utf8);
    p = q + 1;
    return Vysledek::Hotovo;
}

// '<' Name (S Name S? '=' S? AttValue)* S? ('>' | '/>'), read whole before
// its events are given.
Pruchod::Vysledek Pruchod::ZacatecniZnacka(const char *&p, const char *konec)
{
    // A name of the ASCII subset: where it ends, or null.
    auto jmeno = [konec](const char *q) -> const char * {
        if (q == konec || !(ZnakyJmen[Bajt(q)] & ZacatekJmena))
            return nullptr;
        for (++q; q < konec && (ZnakyJmen[Bajt(q)] & ZnakJmena); ++q) {
        }
        return q;
    };
    auto mezery = [konec](const char *&q) {
        while (q < konec && JeMezera(*q))
            ++q;
    };
    const char *q = p + 1;
    if (q == konec)
        return Vysledek::Malo;
    const char *konecNazvu = jmeno(q);
    if (!konecNazvu)
        return Vysledek::Jinak;
    const std::string_view nazev(q, std::size_t(konecNazvu - q));
    q = konecNazvu;
    int pocet = 0;
    bool prazdny = false;
    for (;;) {
        const char *predMezerou = q;
        mezery(q);
        if (q == konec)
            return Vysledek::Malo;
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            if (q + 1 == konec)
                return Vysledek::Malo;
            if (q[1] != '>')
                return Vysledek::Jinak;
            q += 2;
            prazdny = true;
            break;
        }
        // An attribute follows white space.
        if (q == predMezerou || pocet == NejvicAtributu)
            return Vysledek::Jinak;
        const char *konecAtributu = jmeno(q);
        if (!konecAtributu)
            return Vysledek::Jinak;
        if (konecAtributu == konec)
            return Vysledek::Malo;
        const std::string_view atribut(q, std::size_t(konecAtributu - q));
        for (int i = 0; i < pocet; ++i)
            if (m_atributy[std::size_t(i)] == atribut)
                return Vysledek::Jinak;
        m_atributy[std::size_t(pocet++)] = atribut;
        q = konecAtributu;
        mezery(q);
        if (q == konec)
            return Vysledek::Malo;
        if (*q != '=')
            return Vysledek::Jinak;
        ++q;
        mezery(q);
        if (q == konec)
            return Vysledek::Malo;
        if (*q != '"' && *q != '\'')
            return Vysledek::Jinak;
        const char uvozovka = *q++;
        const Vysledek v = HodnotaAtributu(q, konec, uvozovka);
        if (v != Vysledek::Hotovo)
            return v;
    }
    m_jmena.append(nazev);
    m_konceJmen.push_back(m_jmena.size());
    m_sestavovac.Zacatek(nazev);
    m_stav = Stav::Uvnitr;
    p = q;
    if (prazdny)
        ZavriPrvek(); // its end at once, as expat gives it
    return Vysledek::Hotovo;
}

// An attribute's value after its opening quote, up to and past the closing
// one: checked, not kept.
Pruchod::Vysledek Pruchod::HodnotaAtributu(const char *&p, const char *konec, char uvozovka)
{
    while (p < konec) {
        if (*p == uvozovka) {
            ++p;
            return Vysledek::Hotovo;
        }
        switch (TridyBajtu[Bajt(p)]) {
        case Obycejny:
        case NavratVozu:
        case Zavorka:
            ++p;
            continue;
        case Odkaz: {
            char utf8[4];
            int delka = 0;
            const Vysledek v = ZnakovyOdkaz(p, konec, utf8, delka);
            if (v != Vysledek::Hotovo)
                return v;
            continue;
        }
        case Vicebajtovy: {
            const int delka = DelkaZnaku(p, konec);
            if (delka <= 0)
                return delka < 0 ? Vysledek::Malo : Vysledek::Jinak;
            p += delka;
            continue;
        }
        default: // '<' and the controls
            return Vysledek::Jinak;
        }
    }
    return Vysledek::Malo;
}

// '</' Name S? '>' closing the element last opened.
Pruchod::Vysledek Pruchod::KoncovaZnacka(const char *&p, const char *konec)
{
    const std::string_view otevreny = std::string_view(m_jmena).substr(ZacatekPoslednihoJmena());
    const char *q = p + 2;
    const std::size_t mame = std::size_t(konec - q);
    if (mame <= otevreny.size())
        return std::memcmp(q, otevreny.data(), mame) == 0 ? Vysledek::Malo : Vysledek::Jinak;
    if (std::memcmp(q, otevreny.data(), otevreny.size()) != 0)
        return Vysledek::Jinak;
    q += otevreny.size();
    if (ZnakyJmen[Bajt(q)] & ZnakJmena) // a longer name
        return Vysledek::Jinak;
    while (q < konec && JeMezera(*q))
        ++q;
    if (q == konec)
        return Vysledek::Malo;
    if (*q != '>')
        return Vysledek::Jinak;
    p = q + 1;
    ZavriPrvek();
    return Vysledek::Hotovo;
}

void Pruchod::ZavriPrvek()
{
    m_jmena.resize(ZacatekPoslednihoJmena());
    m_konceJmen.pop_back();
    m_sestavovac.Konec();
    if (m_konceJmen.empty())
        m_stav = Stav::Za;
}

// '<!--' ... '-->', where "--" may not appear inside.
Pruchod::Vysledek Pruchod::Komentar(const char *&p, const char *konec)
{
    const Vysledek zacatek = Zacina(p, konec, "<!--");
    if (zacatek != Vysledek::Hotovo)
        return zacatek;
    for (const char *q = p + 4; q < konec;) {
        const std::uint8_t trida = TridyBajtu[Bajt(q)];
        if (trida == Vicebajtovy) {
            const int delka = DelkaZnaku(q, konec);
            if (delka <= 0)
                return delka < 0 ? Vysledek::Malo : Vysledek::Jinak;
            q += delka;
            continue;
        }
        if (trida == Zakazany)
            return Vysledek::Jinak;
        if (*q != '-') {
            ++q;
            continue;
        }
        if (konec - q < 3) // "--" and what follows it decide
            return Vysledek::Malo;
        if (q[1] != '-') {
            ++q;
            continue;
        }
        if (q[2] != '>')
            return Vysledek::Jinak;
        p = q + 3;
        return Vysledek::Hotovo;
    }
    return Vysledek::Malo;
}

// '<![CDATA[' ... ']]>': its text as written, line ends as LF.
Pruchod::Vysledek Pruchod::Cdata(const char *&p, const char *konec)
{
    const Vysledek zacatek = Zacina(p, konec, "<![CDATA[");
    if (zacatek != Vysledek::Hotovo)
        return zacatek;
    const char *od = p + 9;
    const char *q = od;
    for (;;) {
        if (q == konec)
            return Vysledek::Malo;
        const std::uint8_t trida = TridyBajtu[Bajt(q)];
        if (trida == Zavorka) {
            if (konec - q < 3)
                return Vysledek::Malo;
            if (q[1] == ']' && q[2] == '>')
                break;
        } else if (trida == Vicebajtovy) {
            const int delka = DelkaZnaku(q, konec);
            if (delka <= 0)
                return delka < 0 ? Vysledek::Malo : Vysledek::Jinak;
            q += delka;
            continue;
        } else if (trida == Zakazany) {
            return Vysledek::Jinak;
        }
        ++q;
    }
    for (const char *r = od; r < q; ++r) {
        if (*r != '\r')
            continue;
        Vydej(od, r);
        m_sestavovac.Text("\n", 1);
        if (r + 1 < q && r[1] == '\n')
            ++r;
        od = r + 1;
    }
    Vydej(od, q);
    p = q + 3;
    return Vysledek::Hotovo;
}

} // namespace

bool PrectiXmlRychle(QFile &soubor, const QString &nazev, SestavovacZaznamuXML &sestavovac, qsizetype blok)
{
    Pruchod pruchod(sestavovac);
    // A token cut by a block's end comes again at the front, before the next
    // block: room for two blocks. Text is given in pieces as it goes, so
    // only a token must fit.
    std::vector<char> buffer(std::size_t(2 * blok));
    qsizetype zbytek = 0;
    for (;;) {
        const qint64 precteno = soubor.read(buffer.data() + zbytek, blok);
        if (precteno < 0)
            ChybaSouboru::NelzeCist(nazev, soubor);
        const bool posledni = precteno == 0;
        const qsizetype mame = zbytek + qsizetype(precteno);
        const qsizetype hotovo = pruchod.Zpracuj(buffer.data(), buffer.data() + mame, posledni);
        if (hotovo < 0)
            return false;
        zbytek = mame - hotovo;
        if (posledni)
            return zbytek == 0 && pruchod.Hotovo();
        if (zbytek > blok)
            return false;
        std::memmove(buffer.data(), buffer.data() + hotovo, std::size_t(zbytek));
    }
}
