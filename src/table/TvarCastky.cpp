/*
 * Reads one amount text with a single template, Precti, over either UTF-16 units or UTF-8 bytes.
 * Ctec keeps a reading pointer and an end pointer. Only Je and MezeraNaKonci differ per encoding,
 * because they match the code points outside ASCII. Precti trims both ends, then takes in order a
 * currency, a sign, a currency, the whole part with optional thousands groups, a decimal part or a
 * ",-" ending, blanks and a currency. It returns Jine unless the reader then stands at the end.
 * Digits go into `cislo` as they are read, and the grouping decides between Cislo and
 * Nejednoznacna.
 */
#include "table/TvarCastky.h"

#include <cstring>
#include <type_traits>

namespace {

// The code points the forms use beyond ASCII, matched in either encoding.
constexpr char32_t Nbsp = 0x00A0;
constexpr char32_t UzkaNbsp = 0x202F;
constexpr char32_t MaleC = 0x010D; // č
constexpr char32_t VelkeC = 0x010C; // Č
constexpr char32_t Bom = 0xFEFF;    // invisible, trimmed at the ends only

template <typename J>
class Ctec
{
public:
    Ctec(const J *p, const J *konec) : m_p(p), m_konec(konec) {}

    bool Konec() const { return m_p == m_konec; }
    char32_t Jednotka(qsizetype o = 0) const
    {
        // Gives 0 past the end, so lookahead beyond the text never matches a digit or a mark. The
        // unsigned cast makes UTF-8 bytes above 0x7F compare as 0x80–0xFF rather than as negative
        // values.
        return o < m_konec - m_p ? char32_t(static_cast<std::make_unsigned_t<J>>(m_p[o])) : 0;
    }
    bool Cislice(qsizetype o = 0) const { return Jednotka(o) >= U'0' && Jednotka(o) <= U'9'; }
    // Length in units of `znak` at the reading position (+ o), or 0.
    qsizetype Je(char32_t znak, qsizetype o = 0) const;
    // Length of a blank at the position (+ o), or 0.
    qsizetype Mezera(qsizetype o = 0) const
    {
        if (Jednotka(o) == U' ')
            return 1;
        // A blank is one unit in UTF-16, but in UTF-8 a no-break space takes 2 bytes and a narrow
        // no-break space 3, so the length is returned rather than a flag.
        if (const qsizetype d = Je(Nbsp, o))
            return d;
        return Je(UzkaNbsp, o);
    }
    void Posun(qsizetype o) { m_p += o; }
    void PreskocMezery()
    {
        while (const qsizetype d = Mezera())
            m_p += d;
    }
    // "Kč" or "CZK" in any case; moves past it.
    bool Mena()
    {
        const auto pismeno = [this](qsizetype o, char32_t velke) {
            // velke + 32 is the lowercase ASCII letter, so "kč", "KČ" and "czk" all match.
            return Jednotka(o) == velke || Jednotka(o) == velke + 32;
        };
        if (pismeno(0, U'K')) {
            // Either case of the č after the K is accepted. In UTF-8 it is two bytes, so "Kč"
            // advances 3 bytes there and 2 units in UTF-16.
            if (const qsizetype d = Je(MaleC, 1) ? Je(MaleC, 1) : Je(VelkeC, 1)) {
                m_p += 1 + d;
                return true;
            }
        }
        if (pismeno(0, U'C') && pismeno(1, U'Z') && pismeno(2, U'K')) {
            m_p += 3;
            return true;
        }
        return false;
    }
    void Orizni()
    {
        const auto prazdny = [this] {
            // Controls and the ASCII space are one unit each. Bytes of UTF-8 sequences are at
            // least 0x80, so they are never trimmed here one by one.
            if (Jednotka() < 33)
                return qsizetype(1);
            const qsizetype d = Mezera();
            return d ? d : Je(Bom);
        };
        while (m_p != m_konec)
            if (const qsizetype d = prazdny())
                m_p += d;
            else
                break;
        // From the back, a unit below 33 is dropped singly and a multi-unit blank or BOM is
        // dropped whole. The bounds check inside MezeraNaKonci keeps this from reaching before
        // m_p.
        while (m_konec != m_p && (Posledni() < 33 || MezeraNaKonci()))
            m_konec -= Posledni() < 33 ? 1 : MezeraNaKonci();
    }

private:
    char32_t Posledni() const { return char32_t(static_cast<std::make_unsigned_t<J>>(m_konec[-1])); }
    qsizetype MezeraNaKonci() const;

    const J *m_p;
    const J *m_konec;
};

template <>
qsizetype Ctec<char16_t>::Je(char32_t znak, qsizetype o) const
{
    return Jednotka(o) == znak ? 1 : 0;
}

template <>
qsizetype Ctec<char>::Je(char32_t znak, qsizetype o) const
{
    // Encodes `znak` into 1 to 3 bytes, so it must be below U+10000, as every constant above is.
    // For example 0x00A0 becomes C2 A0, the same bytes MezeraNaKonci looks for.
    char bajty[3];
    qsizetype delka = 0;
    if (znak < 0x80) {
        bajty[delka++] = char(znak);
    } else if (znak < 0x800) {
        bajty[delka++] = char(0xC0 | (znak >> 6));
        bajty[delka++] = char(0x80 | (znak & 0x3F));
    } else {
        bajty[delka++] = char(0xE0 | (znak >> 12));
        bajty[delka++] = char(0x80 | ((znak >> 6) & 0x3F));
        bajty[delka++] = char(0x80 | (znak & 0x3F));
    }
    // When o lies beyond the end, the remaining count goes negative and the match fails, so memcmp
    // never reads past m_konec.
    if (m_konec - m_p - o < delka)
        return 0;
    return std::memcmp(m_p + o, bajty, std::size_t(delka)) == 0 ? delka : 0;
}

template <>
qsizetype Ctec<char16_t>::MezeraNaKonci() const
{
    const char32_t u = Posledni();
    return u == U' ' || u == Nbsp || u == UzkaNbsp || u == Bom ? 1 : 0;
}

template <>
qsizetype Ctec<char>::MezeraNaKonci() const
{
    const qsizetype zbyva = m_konec - m_p;
    if (zbyva >= 2 && std::memcmp(m_konec - 2, "\xC2\xA0", 2) == 0)
        return 2;
    if (zbyva >= 3 && (std::memcmp(m_konec - 3, "\xE2\x80\xAF", 3) == 0 || std::memcmp(m_konec - 3, "\xEF\xBB\xBF", 3) == 0))
        return 3;
    return 0;
}

template <typename J>
TvarCastky Precti(const J *zacatek, const J *konec, std::string &cislo)
{
    // On Jine, `cislo` keeps whatever was read before the failure.
    cislo.clear();
    Ctec<J> c(zacatek, konec);
    c.Orizni();

    bool mena = c.Mena();
    if (mena)
        c.PreskocMezery();
    // Only a minus reaches `cislo`, and a plus is dropped.
    if (c.Jednotka() == U'-')
        cislo.push_back('-');
    if (c.Jednotka() == U'-' || c.Jednotka() == U'+')
        c.Posun(1);
    if (!mena && c.Mena()) {
        mena = true;
        c.PreskocMezery();
    }

    // The whole part: a first run of digits, then groups of three.
    if (!c.Cislice())
        return TvarCastky::Jine;
    qsizetype prvnich = 0;
    bool jenNuly = true;
    for (; c.Cislice(); c.Posun(1), ++prvnich) {
        jenNuly = jenNuly && c.Jednotka() == U'0';
        cislo.push_back(char(c.Jednotka()));
    }
    // A group: its separator, three digits, then no further digit.
    const auto skupina = [&c](qsizetype delkaOddelovace) {
        return delkaOddelovace > 0 && c.Cislice(delkaOddelovace) && c.Cislice(delkaOddelovace + 1)
               && c.Cislice(delkaOddelovace + 2) && !c.Cislice(delkaOddelovace + 3);
    };
    char32_t oddelovacSkupin = 0; // '.', or U' ' for any blank
    int skupin = 0;
    // A first run of zeros is no thousands group: 0.500 is half a crown.
    if (prvnich <= 3 && !jenNuly) {
        for (;;) {
            const qsizetype mezera = c.Mezera();
            // Every blank kind counts as ' ', so a space and a no-break space may be mixed, but a
            // point after blank groups ends the loop.
            const char32_t druh = mezera ? U' ' : U'.';
            const qsizetype delka = mezera ? mezera : (c.Jednotka() == U'.' ? 1 : 0);
            // On a break the reader stays at the separator, so a following "," or ",-" is handled
            // below.
            if (!skupina(delka) || (oddelovacSkupin && druh != oddelovacSkupin))
                break;
            oddelovacSkupin = druh;
            c.Posun(delka);
            for (int i = 0; i < 3; ++i, c.Posun(1))
                cislo.push_back(char(c.Jednotka()));
            ++skupin;
        }
    }

    // One point group alone may as well be three decimals (read so here, as
    // an order file reads it), unless a decimal comma or ",-" follows.
    bool nejednoznacna = oddelovacSkupin == U'.' && skupin == 1;
    if (nejednoznacna)
        cislo.insert(cislo.size() - 3, 1, '.');
    // Undoes that insertion once a later mark shows the point grouped thousands. The point sits 4
    // from the end while the group's three digits are still last.
    const auto bylaSkupina = [&] {
        if (nejednoznacna)
            cislo.erase(cislo.size() - 4, 1);
        nejednoznacna = false;
    };

    bool desetinna = false;
    // A point serves as the decimal mark only when points did not group thousands. "1.500,25"
    // therefore becomes "1500" and then "1500.25".
    if ((c.Jednotka() == U',' || (c.Jednotka() == U'.' && oddelovacSkupin != U'.')) && c.Cislice(1)) {
        bylaSkupina();
        desetinna = true;
        c.Posun(1);
        cislo.push_back('.');
        qsizetype desetin = 0;
        for (; c.Cislice(); c.Posun(1), ++desetin)
            cislo.push_back(char(c.Jednotka()));
        // 1,500: three decimals, or a comma grouping thousands.
        nejednoznacna = skupin == 0 && prvnich <= 3 && !jenNuly && desetin == 3;
    }
    // The ",-" ending applies only without decimals. "1.500,-" drops the inserted point and is
    // read as Cislo "1500".
    if (!desetinna && (c.Jednotka() == U',' || c.Jednotka() == U'.') && c.Jednotka(1) == U'-') {
        c.Posun(2);
        bylaSkupina();
    }

    c.PreskocMezery();
    if (!mena && c.Mena())
        c.PreskocMezery();
    // Anything left over, such as "+300" or "EUR", makes the text no amount.
    if (!c.Konec())
        return TvarCastky::Jine;
    return nejednoznacna ? TvarCastky::Nejednoznacna : TvarCastky::Cislo;
}

} // namespace

TvarCastky PrectiTvarCastky(QStringView text, std::string &cislo)
{
    // Both overloads share Precti, and the pointer type alone picks the UTF-16 or UTF-8
    // specializations of Je and MezeraNaKonci.
    const auto *p = reinterpret_cast<const char16_t *>(text.utf16());
    return Precti(p, p + text.size(), cislo);
}

TvarCastky PrectiTvarCastky(QByteArrayView utf8, std::string &cislo)
{
    return Precti(utf8.data(), utf8.data() + utf8.size(), cislo);
}
