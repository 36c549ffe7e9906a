#include "table/TextNaCislo.h"

#include "common/FormatCisel.h"
#include "common/TextUtf8.h"
#include "table/TvarCastky.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Builds the filtered text in ASCII ("." as the decimal mark) from the kept
// characters; refuses a minus that is not in front and a second mark.
class Filtr
{
public:
    explicit Filtr(std::string &cislo) : m_cislo(cislo) { m_cislo.clear(); }

    void Cislice(char c)
    {
        m_cislo.push_back(c);
        m_cislice = true;
    }
    bool Minus()
    {
        if (!m_cislo.empty())
            return false;
        m_cislo.push_back('-');
        return true;
    }
    bool Znacka()
    {
        if (m_znacka)
            return false;
        m_znacka = true;
        m_cislo.push_back('.');
        return true;
    }
    // The form -?digits[.digits] with at least one digit.
    bool JeCislo() const { return m_cislice; }

private:
    std::string &m_cislo;
    bool m_znacka = false;
    bool m_cislice = false;
};

bool JePrepinaciZnacka(char32_t c)
{
    return c == U'.' || c == U',';
}

// The text's decimal mark: the system's separator where the text holds it;
// else its only point or comma; else the system's separator (and every
// point and comma of the text is dropped).
char16_t ZnackaTextu(QStringView text, char16_t system)
{
    int jinych = 0;
    char16_t jina = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == system)
            return system;
        if (JePrepinaciZnacka(u)) {
            ++jinych;
            jina = u;
        }
    }
    return jinych == 1 ? jina : system;
}

bool Filtruj(QStringView text, std::string &cislo)
{
    const char16_t znacka = ZnackaTextu(text, FormatCisel::Desetinny().unicode());
    Filtr filtr(cislo);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            filtr.Cislice(char(u));
        } else if (u == u'-') {
            if (!filtr.Minus())
                return false;
        } else if (u == znacka) {
            if (!filtr.Znacka())
                return false;
        }
    }
    return filtr.JeCislo();
}

// A character of the basic plane in UTF-8: the decimal mark in row bytes.
struct ZnackaUtf8
{
    char bajty[4] = {};
    qsizetype delka = 0;

    explicit ZnackaUtf8(char16_t u) : delka(ZnakDoUtf8(u, bajty)) {}
    // A multi-byte mark starts with a lead byte, which no other sequence
    // holds inside, so a match is always a whole character.
    bool Na(QByteArrayView text, qsizetype i) const
    {
        return text[i] == bajty[0]
               && (delka == 1 || (i + delka <= text.size() && std::memcmp(text.data() + i, bajty, size_t(delka)) == 0));
    }
};

ZnackaUtf8 ZnackaTextu(QByteArrayView text, const ZnackaUtf8 &system)
{
    int jinych = 0;
    char jina = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (system.Na(text, i))
            return system;
        if (JePrepinaciZnacka(char32_t(static_cast<unsigned char>(text[i])))) {
            ++jinych;
            jina = text[i];
        }
    }
    return jinych == 1 ? ZnackaUtf8(char16_t(jina)) : system;
}

bool Filtruj(QByteArrayView text, std::string &cislo)
{
    const ZnackaUtf8 znacka = ZnackaTextu(text, ZnackaUtf8(FormatCisel::Desetinny().unicode()));
    Filtr filtr(cislo);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            filtr.Cislice(c);
        } else if (c == '-') {
            if (!filtr.Minus())
                return false;
        } else if (znacka.Na(text, i)) {
            if (!filtr.Znacka())
                return false;
            i += znacka.delka - 1;
        }
    }
    return filtr.JeCislo();
}

bool JeNula(QStringView text)
{
    return text.isEmpty() || (text.size() == 1 && text[0] == u'0');
}

bool JeNula(QByteArrayView text)
{
    return text.isEmpty() || (text.size() == 1 && text[0] == '0');
}

double CisloZFiltru(const std::string &cislo)
{
    double hodnota = 0;
    const auto [konec, chyba] = std::from_chars(cislo.data(), cislo.data() + cislo.size(), hodnota);
    if (chyba != std::errc() || konec != cislo.data() + cislo.size() || !std::isfinite(hodnota))
        return 0;
    return hodnota;
}

std::optional<qint64> HalereZFiltru(const std::string &cislo)
{
    const char *p = cislo.data();
    const char *const konec = p + cislo.size();
    const bool zaporne = *p == '-';
    if (zaporne)
        ++p;
    while (p < konec && *p == '0')
        ++p;
    const char *const cela = p;
    while (p < konec && *p != '.')
        ++p;
    const std::ptrdiff_t delkaCele = p - cela;
    const char *const zlomek = p < konec ? p + 1 : konec;
    const std::ptrdiff_t delkaZlomku = konec - zlomek;

    if (delkaCele > 13) {
        // A number that the floating-point reading cannot take counts as 0
        // there, so it must here too.
        if (CisloZFiltru(cislo) == 0)
            return 0;
        return std::nullopt;
    }
    qint64 halere = 0;
    for (const char *c = cela; c < cela + delkaCele; ++c)
        halere = halere * 10 + (*c - '0');
    for (std::ptrdiff_t i = 0; i < 2; ++i)
        halere = halere * 10 + (i < delkaZlomku ? zlomek[i] - '0' : 0);
    if (delkaZlomku > 2 && zlomek[2] >= '5')
        ++halere;
    if (halere > NejvyssiHalere) // 10^13 crowns after rounding up
        return std::nullopt;
    return zaporne ? -halere : halere;
}

// The value of a text: its form's where it has one, else the tolerant
// reading's; `cislo` gets "-?digits[.digits]".
template <typename Text>
bool CisloTextu(Text text, std::string &cislo)
{
    if (PrectiTvarCastky(text, cislo) != TvarCastky::Jine)
        return true;
    return Filtruj(text, cislo);
}

} // namespace

namespace {

template <typename Text>
double CisloZTextu(Text text)
{
    if (JeNula(text))
        return 0;
    std::string cislo;
    if (!CisloTextu(text, cislo))
        return 0;
    return CisloZFiltru(cislo);
}

template <typename Text>
std::optional<qint64> HalereTextu(Text text)
{
    if (JeNula(text))
        return 0;
    std::string cislo;
    if (!CisloTextu(text, cislo))
        return 0;
    return HalereZFiltru(cislo);
}

template <typename Text>
std::optional<qint64> HalereTvaru(Text text)
{
    std::string cislo;
    if (PrectiTvarCastky(text, cislo) != TvarCastky::Cislo)
        return 0;
    return HalereZFiltru(cislo);
}

} // namespace

double TextNaCislo(QStringView text)
{
    return CisloZTextu(text);
}

double TextNaCislo(QByteArrayView utf8)
{
    return CisloZTextu(utf8);
}

std::optional<qint64> CteniCastky::TextNaHalere(QStringView text)
{
    return HalereTextu(text);
}

std::optional<qint64> CteniCastky::TextNaHalere(QByteArrayView utf8)
{
    return HalereTextu(utf8);
}

std::optional<qint64> CteniCastky::HalereDoSouctu(QStringView text)
{
    return HalereTvaru(text);
}

std::optional<qint64> CteniCastky::HalereDoSouctu(QByteArrayView utf8)
{
    return HalereTvaru(utf8);
}
