#include "import/SestavovacZaznamuXML.h"

#include "import/NormalizujCastku.h"

namespace {

// Field elements in the order of the table's columns 1..7; 0 for any other.
// One comparison at most: every field element is looked up.
int SloupecPole(std::string_view nazev)
{
    if (nazev.empty())
        return 0;
    switch (nazev[0]) {
    case 'C':
        return nazev == "CisloUctu" ? 1 : nazev == "Castka" ? 3 : 0;
    case 'S':
        return nazev == "SmerovyKod" ? 2 : nazev == "SpecifickySymbol" ? 6 : 0;
    case 'V':
        return nazev == "VariabilniSymbol" ? 4 : 0;
    case 'K':
        return nazev == "KonstantniSymbol" ? 5 : 0;
    case 'Z':
        return nazev == "Zprava" ? 7 : 0;
    default:
        return 0;
    }
}

} // namespace

void SestavovacZaznamuXML::Zacatek(std::string_view nazev)
{
    ++m_hloubka;
    if (m_hloubka == 1) {
        m_korenZacal = true;
    } else if (m_hloubka == 2) {
        m_vZaznamu = nazev == "zaznam";
        if (m_vZaznamu) {
            for (std::string &text : m_texty)
                text.clear();
            m_nalezeno.fill(false);
        }
    } else if (m_hloubka == 3 && m_vZaznamu) {
        // The first element of each name counts.
        const int s = SloupecPole(nazev);
        if (s > 0 && !m_nalezeno[std::size_t(s - 1)]) {
            m_nalezeno[std::size_t(s - 1)] = true;
            m_pole = s;
        }
    }
}

void SestavovacZaznamuXML::Konec()
{
    if (m_hloubka == 3) {
        m_pole = 0;
    } else if (m_hloubka == 2 && m_vZaznamu) {
        m_vZaznamu = false;
        Zaznam();
    } else if (m_hloubka == 1) {
        m_korenSkoncil = true;
    }
    --m_hloubka;
}

void SestavovacZaznamuXML::Zaznam()
{
    // A missing amount leaves its cell empty; an empty one is zero. The
    // normalisation every import path shares, on the bytes.
    m_castka.clear();
    if (m_nalezeno[2])
        NormalizujCastku(QByteArrayView(m_texty[2].data(), qsizetype(m_texty[2].size())), m_castka);
    ZadrzeneRadky::BunkyUtf8 bunky;
    for (std::size_t i = 0; i < bunky.size(); ++i) {
        const std::string &text = i == 2 ? m_castka : m_texty[i];
        bunky[i] = QByteArrayView(text.data(), qsizetype(text.size()));
    }
    m_radky.Pridej(bunky);
}
