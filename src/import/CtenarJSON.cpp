#include "import/CtenarJSON.h"

#include "import/ChybaSouboru.h"
#include "import/NormalizujCastku.h"
#include "import/ObecnyTvar.h"

#include <charconv>
#include <string_view>

namespace {
// Member keys in the order of the table's columns 1..7.
constexpr std::array<std::string_view, TPolozka::PocetPoli> Klice{
    "CisloUctu", "SmerovyKod", "Castka", "VariabilniSymbol", "KonstantniSymbol", "SpecifickySymbol", "Zprava"};
} // namespace

bool CtenarJSON::null()
{
    return Skalar(Druh::Null);
}

bool CtenarJSON::boolean(bool val)
{
    if (Hodnota *h = Cil())
        h->text = val ? "True" : "False";
    return Skalar(Druh::Logicka);
}

bool CtenarJSON::number_integer(number_integer_t val)
{
    if (Hodnota *h = Cil()) {
        char cifry[24];
        h->text.assign(cifry, std::to_chars(cifry, cifry + sizeof cifry, val).ptr);
    }
    return Skalar(Druh::CeleCislo);
}

bool CtenarJSON::number_unsigned(number_unsigned_t val)
{
    if (Hodnota *h = Cil()) {
        char cifry[24];
        h->text.assign(cifry, std::to_chars(cifry, cifry + sizeof cifry, val).ptr);
    }
    return Skalar(Druh::CeleCislo);
}

bool CtenarJSON::number_float(number_float_t val, const string_t &s)
{
    if (Hodnota *h = Cil()) {
        h->text = s;
        h->cislo = val;
    }
    return Skalar(Druh::Cislo);
}

bool CtenarJSON::string(string_t &val)
{
    // The parser has checked the UTF-8; the bytes go to the cell as they
    // are. Copied, not moved: the parser keeps its buffer's room.
    if (Hodnota *h = Cil())
        h->text = val;
    return Skalar(Druh::Retezec);
}

bool CtenarJSON::binary(binary_t &)
{
    return true; // never produced by the text parser
}

bool CtenarJSON::start_object(std::size_t)
{
    return Zacatek(Druh::Objekt);
}

bool CtenarJSON::end_object()
{
    return Konec();
}

bool CtenarJSON::start_array(std::size_t)
{
    return Zacatek(Druh::Pole);
}

bool CtenarJSON::end_array()
{
    return Konec();
}

bool CtenarJSON::key(string_t &val)
{
    if (m_hloubka == 2 && m_vZaznamu) {
        m_klic = -1;
        for (std::size_t i = 0; i < Klice.size(); ++i)
            if (std::string_view(val) == Klice[i]) {
                m_klic = int(i);
                break;
            }
    }
    return true;
}

bool CtenarJSON::parse_error(std::size_t pozice, const std::string &, const nlohmann::detail::exception &ex)
{
    m_chybaSyntaxe = ex.what();
    m_poziceChyby = pozice;
    return false;
}

QString CtenarJSON::NazevDruhu(Druh druh)
{
    switch (druh) {
    case Druh::Retezec: return QStringLiteral("řetězec");
    case Druh::CeleCislo:
    case Druh::Cislo: return QStringLiteral("číslo");
    case Druh::Logicka: return QStringLiteral("logická hodnota");
    case Druh::Null: return QStringLiteral("null");
    case Druh::Pole: return QStringLiteral("pole");
    case Druh::Objekt: return QStringLiteral("objekt");
    }
    return {};
}

// Whether the value now being read may reach a cell: a member of a record,
// before any record failed.
bool CtenarJSON::Zajima() const
{
    return m_hloubka == 2 && m_vZaznamu && m_klic >= 0 && !m_chybaZaznamu;
}

// Where a scalar now being read goes, or none.
CtenarJSON::Hodnota *CtenarJSON::Cil()
{
    return Zajima() ? &m_hodnoty[std::size_t(m_klic)] : nullptr;
}

bool CtenarJSON::Skalar(Druh druh)
{
    if (m_hloubka == 1 && m_korenJePole) {
        Prvek(druh);
    } else if (Zajima()) {
        Hodnota &h = m_hodnoty[std::size_t(m_klic)];
        h.je = true;
        h.druh = druh;
    }
    return true;
}

bool CtenarJSON::Zacatek(Druh druh)
{
    if (m_hloubka == 0) {
        m_korenJePole = druh == Druh::Pole;
    } else if (m_hloubka == 1 && m_korenJePole) {
        Prvek(druh);
    } else if (Zajima()) {
        Hodnota &h = m_hodnoty[std::size_t(m_klic)];
        h.je = true;
        h.druh = druh;
    }
    ++m_hloubka;
    return true;
}

bool CtenarJSON::Konec()
{
    --m_hloubka;
    if (m_hloubka == 1 && m_vZaznamu) {
        m_vZaznamu = false;
        Zapis();
    }
    return true;
}

// An element of the top-level array: its row exists before it is looked at.
void CtenarJSON::Prvek(Druh druh)
{
    if (m_chybaZaznamu)
        return;
    ++m_cisloZaznamu;
    if (druh == Druh::Objekt) {
        m_vZaznamu = true;
        m_klic = -1;
        for (auto &h : m_hodnoty)
            h.je = false;
        return;
    }
    m_radky.Pridej(ZadrzeneRadky::BunkyUtf8());
    m_chybaZaznamu = QStringLiteral("%1, záznam %2: prvek pole není objekt, ale %3.")
                         .arg(ChybaSouboru::Nazev(m_soubor))
                         .arg(m_cisloZaznamu)
                         .arg(NazevDruhu(druh));
}

namespace {

// -?digits: an integer too large for 64 bits, which the parser hands over
// as a floating-point number.
bool JenCifry(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// -?digits.digits without an exponent, of at most 15 significant digits: a
// double gives back exactly these digits, so the text itself is what the
// number's general form would say.
bool KratkeDesetinne(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    int vyznamnych = 0;
    bool tecka = false;
    bool nenulova = false;
    for (const char c : text) {
        if (c == '.') {
            if (tecka)
                return false;
            tecka = true;
        } else if (c >= '0' && c <= '9') {
            nenulova = nenulova || c != '0';
            if (nenulova)
                ++vyznamnych;
        } else {
            return false;
        }
    }
    return vyznamnych <= 15;
}

} // namespace

QByteArrayView CtenarJSON::CastkaZCisla(const Hodnota &h)
{
    std::string &kam = m_texty[2];
    // An amount number is read from its plain digits: "1E20" would lose its
    // exponent in the normalisation.
    if (JenCifry(h.text) || KratkeDesetinne(h.text)) {
        NormalizujCastku(QByteArrayView(h.text.data(), qsizetype(h.text.size())), kam);
    } else {
        const QByteArray text = NormalizujCastku(ObecnyTvar(h.cislo, true)).toUtf8();
        kam.assign(text.constData(), std::size_t(text.size()));
    }
    return QByteArrayView(kam.data(), qsizetype(kam.size()));
}

QByteArrayView CtenarJSON::TextCisla(const Hodnota &h, std::string &kam)
{
    // An integer is written as its digits, however many.
    if (JenCifry(h.text))
        return QByteArrayView(h.text.data(), qsizetype(h.text.size()));
    const QByteArray text = ObecnyTvar(h.cislo, false).toUtf8();
    kam.assign(text.constData(), std::size_t(text.size()));
    return QByteArrayView(kam.data(), qsizetype(kam.size()));
}

// The members in the order of the columns; a value that has no text ends the
// row there and, after the parse, the load.
void CtenarJSON::Zapis()
{
    if (m_chybaZaznamu)
        return;
    ZadrzeneRadky::BunkyUtf8 bunky;
    for (std::size_t i = 0; i < m_hodnoty.size(); ++i) {
        const Hodnota &h = m_hodnoty[i];
        if (!h.je)
            continue;
        const QByteArrayView text(h.text.data(), qsizetype(h.text.size()));
        if (i == 0) {
            // Only a string is an account number; anything else is none.
            if (h.druh == Druh::Retezec)
                bunky[i] = text;
            continue;
        }
        if (h.druh == Druh::Null || h.druh == Druh::Pole || h.druh == Druh::Objekt) {
            m_chybaZaznamu = QStringLiteral("%1, záznam %2: hodnotu klíče „%3“ (%4) nelze převést na text.")
                                 .arg(ChybaSouboru::Nazev(m_soubor))
                                 .arg(m_cisloZaznamu)
                                 .arg(QLatin1String(Klice[i].data(), qsizetype(Klice[i].size())), NazevDruhu(h.druh));
            break;
        }
        if (i == 2 && h.druh == Druh::Cislo) {
            bunky[i] = CastkaZCisla(h);
        } else if (i == 2) {
            NormalizujCastku(text, m_texty[i]);
            bunky[i] = QByteArrayView(m_texty[i].data(), qsizetype(m_texty[i].size()));
        } else if (h.druh == Druh::Cislo) {
            bunky[i] = TextCisla(h, m_texty[i]);
        } else {
            bunky[i] = text;
        }
    }
    m_radky.Pridej(bunky);
}
