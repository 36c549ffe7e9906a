#include "import/CtenarJSON.h"

#include "import/ChybaSouboru.h"
#include "import/NormalizujCastku.h"
#include "import/ObecnyTvar.h"

#include <string_view>

namespace {
// Member keys in the order of the table's columns 1..7.
constexpr std::array<std::string_view, TPolozka::PocetPoli> Klice{
    "CisloUctu", "SmerovyKod", "Castka", "VariabilniSymbol", "KonstantniSymbol", "SpecifickySymbol", "Zprava"};
} // namespace

bool CtenarJSON::null()
{
    return Skalar(Hodnota{Druh::Null, {}, {}});
}

bool CtenarJSON::boolean(bool val)
{
    return Skalar(Hodnota{Druh::Logicka, val ? "True" : "False", {}});
}

bool CtenarJSON::number_integer(number_integer_t val)
{
    return Skalar(Hodnota{Druh::CeleCislo, Zajima() ? std::to_string(val) : std::string(), {}});
}

bool CtenarJSON::number_unsigned(number_unsigned_t val)
{
    return Skalar(Hodnota{Druh::CeleCislo, Zajima() ? std::to_string(val) : std::string(), {}});
}

bool CtenarJSON::number_float(number_float_t val, const string_t &)
{
    return Skalar(Hodnota{Druh::Cislo, {}, val});
}

bool CtenarJSON::string(string_t &val)
{
    // The parser has checked the UTF-8; the bytes go to the cell as they are.
    return Skalar(Hodnota{Druh::Retezec, Zajima() ? std::move(val) : std::string(), {}});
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

bool CtenarJSON::parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &ex)
{
    QString detail = QString::fromUtf8(ex.what());
    // "[json.exception.parse_error.101] parse error at line 1, ..."
    if (detail.startsWith(u'[')) {
        const qsizetype konec = detail.indexOf(QLatin1String("] "));
        if (konec > 0)
            detail.remove(0, konec + 2);
    }
    m_chybaSyntaxe = detail;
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

bool CtenarJSON::Skalar(Hodnota hodnota)
{
    if (m_hloubka == 1 && m_korenJePole)
        Prvek(hodnota.druh);
    else if (Zajima())
        m_hodnoty[std::size_t(m_klic)] = std::move(hodnota);
    return true;
}

bool CtenarJSON::Zacatek(Druh druh)
{
    if (m_hloubka == 0)
        m_korenJePole = druh == Druh::Pole;
    else if (m_hloubka == 1 && m_korenJePole)
        Prvek(druh);
    else if (Zajima())
        m_hodnoty[std::size_t(m_klic)] = Hodnota{druh, {}, {}};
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
            h.reset();
        return;
    }
    m_radky.Pridej(ZadrzeneRadky::BunkyUtf8());
    m_chybaZaznamu = QStringLiteral("%1, záznam %2: prvek pole není objekt, ale %3.")
                         .arg(ChybaSouboru::Nazev(m_soubor))
                         .arg(m_cisloZaznamu)
                         .arg(NazevDruhu(druh));
}

// The members in the order of the columns; a value that has no text ends the
// row there and, after the parse, the load.
void CtenarJSON::Zapis()
{
    if (m_chybaZaznamu)
        return;
    ZadrzeneRadky::BunkyUtf8 bunky;
    std::array<std::string, TPolozka::PocetPoli> texty; // cell texts made here
    for (std::size_t i = 0; i < m_hodnoty.size(); ++i) {
        if (!m_hodnoty[i])
            continue;
        const Hodnota &h = *m_hodnoty[i];
        if (i == 0) {
            // Only a string is an account number; anything else is none.
            if (h.druh == Druh::Retezec)
                bunky[i] = h.text;
            continue;
        }
        if (h.druh == Druh::Null || h.druh == Druh::Pole || h.druh == Druh::Objekt) {
            m_chybaZaznamu = QStringLiteral("%1, záznam %2: hodnotu klíče „%3“ (%4) nelze převést na text.")
                                 .arg(ChybaSouboru::Nazev(m_soubor))
                                 .arg(m_cisloZaznamu)
                                 .arg(QLatin1String(Klice[i].data(), qsizetype(Klice[i].size())), NazevDruhu(h.druh));
            break;
        }
        if (i == 2) {
            // An amount number is read from its plain digits: "1E20" would
            // lose its exponent in the normalisation.
            const QString text = h.druh == Druh::Cislo ? ObecnyTvar(h.cislo, true)
                                                       : QString::fromUtf8(h.text.data(), qsizetype(h.text.size()));
            texty[i] = NormalizujCastku(text).toStdString();
            bunky[i] = texty[i];
        } else if (h.druh == Druh::Cislo) {
            texty[i] = ObecnyTvar(h.cislo, false).toStdString();
            bunky[i] = texty[i];
        } else {
            bunky[i] = h.text;
        }
    }
    m_radky.Pridej(bunky);
}
