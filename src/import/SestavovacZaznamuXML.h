#pragma once
#include "import/ZadrzeneRadky.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Turns an XML parser's events into rows: one per `zaznam` child of the
// document element, the text of its field elements as cells. Both roads
// through an XML order file feed one of these, so the same events make the
// same rows.
class SestavovacZaznamuXML
{
public:
    explicit SestavovacZaznamuXML(ZadrzeneRadky &radky) : m_radky(radky) {}

    // An element's start, its name as written (a prefix is part of it).
    void Zacatek(std::string_view nazev);
    // The end of the element last started and not yet ended. Throws
    // std::bad_alloc when a row finds no memory.
    void Konec();
    // Character data in UTF-8; a text may come in any number of pieces.
    // Throws std::bad_alloc when memory runs out.
    void Text(const char *text, std::size_t delka)
    {
        if (m_pole > 0)
            m_texty[std::size_t(m_pole - 1)].append(text, delka);
    }

    bool KorenZacal() const { return m_korenZacal; }
    bool KorenSkoncil() const { return m_korenSkoncil; }

private:
    void Zaznam();

    ZadrzeneRadky &m_radky;
    int m_hloubka = 0;         // 1 = the document element
    bool m_korenZacal = false;
    bool m_korenSkoncil = false;
    bool m_vZaznamu = false;   // inside a `zaznam` child of the document element
    int m_pole = 0;            // column of the field whose text is being read, 0 none
    // The texts of the record being read, UTF-8. Kept from record to record:
    // their room is reused.
    std::array<std::string, TPolozka::PocetPoli> m_texty;
    std::string m_castka; // the normalised amount of the record at hand
    std::array<bool, TPolozka::PocetPoli> m_nalezeno{};
};
