#include "import/RychleCteniJSON.h"

#include "import/ChybaSouboru.h"
#include "import/CtenarJSON.h"

#include <QFile>

#include <simdjson.h>

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace simdjson;

// Bytes read at a time; a chunk handed to the parser holds the whole elements
// among them, so the parser's own buffers stay a few MiB whatever the file.
constexpr qsizetype Blok = 1 << 20;
// A record longer than this (a message of many MiB) takes the slow road.
constexpr qsizetype NejvetsiKus = 64 << 20;

bool JeMezera(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view BezMezerNaKonci(std::string_view text)
{
    while (!text.empty() && JeMezera(text.back()))
        text.remove_suffix(1);
    return text;
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, and whether it is an integer.
bool PlatneCislo(std::string_view t, bool &celeCislo)
{
    std::size_t i = 0;
    const auto cifry = [&] {
        const std::size_t od = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        return i > od;
    };
    if (i < t.size() && t[i] == '-')
        ++i;
    if (i < t.size() && t[i] == '0')
        ++i;
    else if (!cifry())
        return false;
    celeCislo = true;
    if (i < t.size() && t[i] == '.') {
        ++i;
        celeCislo = false;
        if (!cifry())
            return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        celeCislo = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (!cifry())
            return false;
    }
    return i == t.size();
}

// A \u escape of a UTF-16 surrogate: simdjson and nlohmann need not agree on
// a lone one, so such a string takes nlohmann's road.
bool MaNahradniEscape(std::string_view surovy)
{
    for (std::size_t i = surovy.find('\\'); i != std::string_view::npos && i + 2 < surovy.size();
         i = surovy.find('\\', i + 2)) {
        if (surovy[i + 1] != 'u')
            continue;
        const char c = surovy[i + 2];
        if (c == 'd' || c == 'D')
            return true;
    }
    return false;
}

class Pruchod
{
public:
    explicit Pruchod(CtenarJSON &ctenar) : m_ctenar(ctenar) {}

    // One chunk: a JSON array of whole elements of the file's top-level
    // array. The file's own opening bracket comes with the first chunk, its
    // closing one with the last.
    bool Kus(padded_string_view text, bool prvni, bool posledni)
    {
        ondemand::document dokument;
        if (m_parser.iterate(text).get(dokument))
            return false;
        ondemand::array pole;
        if (dokument.get_array().get(pole))
            return false;
        if (prvni)
            m_ctenar.start_array(std::size_t(-1));
        bool prazdne = true;
        for (auto prvek : pole) {
            ondemand::value hodnota;
            if (prvek.get(hodnota) || !Hodnota(hodnota, 1))
                return false;
            prazdne = false;
        }
        // A chunk after a cut stands behind a comma: an element must follow.
        if (prazdne && !prvni)
            return false;
        if (posledni)
            m_ctenar.end_array();
        // Out of bounds is the end of the text; anything else after the
        // array is content nlohmann would refuse.
        return dokument.current_location().error() == OUT_OF_BOUNDS;
    }

private:
    // Nesting deeper than this is left to nlohmann's parser, which counts
    // levels instead of recursing.
    static constexpr int NejvetsiHloubka = 256;

    bool Hodnota(ondemand::value &hodnota, int hloubka)
    {
        if (hloubka > NejvetsiHloubka)
            return false;
        ondemand::json_type druh;
        if (hodnota.type().get(druh))
            return false;
        switch (druh) {
        case ondemand::json_type::object: {
            ondemand::object objekt;
            if (hodnota.get_object().get(objekt))
                return false;
            m_ctenar.start_object(std::size_t(-1));
            for (auto clen : objekt) {
                ondemand::field pole;
                std::string_view klic;
                if (std::move(clen).get(pole) || pole.unescaped_key().get(klic))
                    return false;
                m_text.assign(klic);
                m_ctenar.key(m_text);
                if (!Hodnota(pole.value(), hloubka + 1))
                    return false;
            }
            m_ctenar.end_object();
            return true;
        }
        case ondemand::json_type::array: {
            ondemand::array pole;
            if (hodnota.get_array().get(pole))
                return false;
            m_ctenar.start_array(std::size_t(-1));
            for (auto prvek : pole) {
                ondemand::value vnoreny;
                if (prvek.get(vnoreny) || !Hodnota(vnoreny, hloubka + 1))
                    return false;
            }
            m_ctenar.end_array();
            return true;
        }
        case ondemand::json_type::string: {
            std::string_view text;
            if (MaNahradniEscape(hodnota.raw_json_token()) || hodnota.get_string().get(text))
                return false;
            m_text.assign(text);
            m_ctenar.string(m_text);
            return true;
        }
        case ondemand::json_type::number:
            return Cislo(hodnota);
        case ondemand::json_type::boolean:
        case ondemand::json_type::null: {
            const std::string_view surovy = BezMezerNaKonci(hodnota.raw_json_token());
            if (surovy == "true")
                m_ctenar.boolean(true);
            else if (surovy == "false")
                m_ctenar.boolean(false);
            else if (surovy == "null")
                m_ctenar.null();
            else
                return false;
            return true;
        }
        }
        return false;
    }

    // A number as nlohmann hands it over: an integer that fits 64 bits as
    // such, anything else as a double with its own text.
    bool Cislo(ondemand::value &hodnota)
    {
        const std::string_view t = BezMezerNaKonci(hodnota.raw_json_token());
        bool celeCislo = false;
        if (!PlatneCislo(t, celeCislo))
            return false;
        const char *konec = t.data() + t.size();
        if (celeCislo) {
            if (t.front() == '-') {
                std::int64_t cislo = 0;
                if (std::from_chars(t.data(), konec, cislo).ec == std::errc()) {
                    m_ctenar.number_integer(cislo);
                    return true;
                }
            } else {
                std::uint64_t cislo = 0;
                if (std::from_chars(t.data(), konec, cislo).ec == std::errc()) {
                    m_ctenar.number_unsigned(cislo);
                    return true;
                }
            }
        }
        double cislo = 0;
        const auto [kde, chyba] = std::from_chars(t.data(), konec, cislo);
        if (chyba != std::errc() || kde != konec)
            return false; // out of range: nlohmann words it (or takes an underflow as 0)
        m_text.assign(t);
        m_ctenar.number_float(cislo, m_text);
        return true;
    }

    CtenarJSON &m_ctenar;
    ondemand::parser m_parser;
    std::string m_text; // the event's text, its room kept from one to the next
};

// Where the last whole record of a chunk ends: just after a "}" followed by
// "," and the next record's "{" and the opening quote of its first key.
// Outside a string only: a quote there can only open the key, since a
// closing one is never followed at once by a letter, digit or another
// opening sign in valid JSON. The "}" may still close an object deeper
// down; such a cut leaves a bracket open, so the chunk does not parse and
// the file takes the slow road: it costs time, never a row. Commas are
// looked for from `odCarky` on: those before it were looked at with the
// read before.
qsizetype Rez(const char *data, qsizetype od, qsizetype odCarky, qsizetype delka, qsizetype &carka)
{
    const auto mezery = [&](qsizetype i) {
        while (i < delka && JeMezera(data[i]))
            ++i;
        return i;
    };
    for (qsizetype i = delka - 1; i > od && i >= odCarky; --i) {
        if (data[i] != ',')
            continue;
        qsizetype j = i - 1;
        while (j > od && JeMezera(data[j]))
            --j;
        if (data[j] != '}')
            continue;
        qsizetype k = mezery(i + 1);
        if (k >= delka || data[k] != '{')
            continue;
        k = mezery(k + 1);
        if (k + 1 >= delka || data[k] != '"')
            continue;
        const char c = data[k + 1];
        if (JeMezera(c) || c == ',' || c == '}' || c == ']' || c == ':')
            continue;
        carka = i;
        return j + 1;
    }
    return -1;
}

} // namespace

bool PrectiJsonRychle(QFile &soubor, const QString &nazev, CtenarJSON &ctenar)
{
    Pruchod pruchod(ctenar);
    std::vector<char> buffer;
    qsizetype delka = 0;
    qsizetype zacatek = -1; // where the chunk at hand starts, once the opening "[" is found
    bool prvni = true;
    for (;;) {
        buffer.resize(std::size_t(delka + Blok + SIMDJSON_PADDING));
        const qint64 precteno = soubor.read(buffer.data() + delka, Blok);
        if (precteno < 0)
            ChybaSouboru::NelzeCist(nazev, soubor);
        const bool konec = precteno == 0;
        delka += precteno;

        if (zacatek < 0) {
            qsizetype i = delka >= 3 && std::memcmp(buffer.data(), "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
            while (i < delka && JeMezera(buffer[std::size_t(i)]))
                ++i;
            if (i == delka) {
                if (konec)
                    return false; // nothing but white space: nlohmann's road says so
                continue;
            }
            if (buffer[std::size_t(i)] != '[')
                return false;
            zacatek = i;
        }

        if (konec)
            return pruchod.Kus(padded_string_view(buffer.data() + zacatek, std::size_t(delka - zacatek),
                                                  buffer.size() - std::size_t(zacatek)),
                               prvni, true);

        qsizetype carka = -1;
        const qsizetype rez = Rez(buffer.data(), zacatek, delka - precteno, delka, carka);
        if (rez < 0) {
            // No record ends here. An array of anything but records is no
            // order file; nlohmann's road reads it without holding it whole.
            if (delka - zacatek > NejvetsiKus)
                return false;
            continue;
        }
        const char puvodni = buffer[std::size_t(rez)];
        buffer[std::size_t(rez)] = ']';
        const bool dobre = pruchod.Kus(padded_string_view(buffer.data() + zacatek, std::size_t(rez + 1 - zacatek),
                                                          buffer.size() - std::size_t(zacatek)),
                                       prvni, false);
        buffer[std::size_t(rez)] = puvodni;
        if (!dobre)
            return false;
        prvni = false;
        // The rest starts a new chunk behind an opening bracket of its own.
        const qsizetype zbytek = delka - (carka + 1);
        std::memmove(buffer.data() + 1, buffer.data() + carka + 1, std::size_t(zbytek));
        buffer[0] = '[';
        zacatek = 0;
        delka = 1 + zbytek;
    }
}
