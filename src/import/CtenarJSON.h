#pragma once
// Only for the core's own sources: nlohmann-json is a private dependency.
#include "import/ZadrzeneRadky.h"

#include <QString>

class QFile;

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>

// Builds the records of a JSON order file one at a time while the parser
// walks the text (SAX), and holds them back until the text has proved valid.
// Nesting is counted, not recursed, so any depth costs nothing but the
// parser's own bit per level.
//
// An element that is no object, or a member that has no text, ends the
// records: the rows so far (that one included, as far as it got) stay held,
// and ChybaZaznamu() tells what failed.
class CtenarJSON : public nlohmann::json_sax<nlohmann::json>
{
public:
    explicit CtenarJSON(const QString &soubor) : m_soubor(soubor) {}

    ZadrzeneRadky &Radky() { return m_radky; }
    const std::optional<QString> &ChybaZaznamu() const { return m_chybaZaznamu; }
    // The parser's own (English) message when the text is not valid JSON,
    // and its byte count there.
    const std::string &ChybaSyntaxe() const { return m_chybaSyntaxe; }
    std::size_t PoziceChyby() const { return m_poziceChyby; }

    bool null() override;
    bool boolean(bool val) override;
    bool number_integer(number_integer_t val) override;
    bool number_unsigned(number_unsigned_t val) override;
    bool number_float(number_float_t val, const string_t &) override;
    bool string(string_t &val) override;
    bool binary(binary_t &) override;
    bool start_object(std::size_t) override;
    bool end_object() override;
    bool start_array(std::size_t) override;
    bool end_array() override;
    bool key(string_t &val) override;
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &ex) override;

private:
    enum class Druh { Retezec, CeleCislo, Cislo, Logicka, Null, Pole, Objekt };

    // The value of one member of the record being read. Its text keeps its
    // room from record to record, so reading a record allocates nothing but
    // its row.
    struct Hodnota
    {
        bool je = false;
        Druh druh = Druh::Null;
        std::string text; // UTF-8: a string's text, an integer's digits, another number's own text
        double cislo = 0; // other numbers only, formatted once their key is known
    };

    static QString NazevDruhu(Druh druh);
    bool Zajima() const;
    Hodnota *Cil();
    bool Skalar(Druh druh);
    bool Zacatek(Druh druh);
    bool Konec();
    void Prvek(Druh druh);
    void Zapis();
    // The cell text of an amount, or of another field, given as a number that
    // is no 64-bit integer.
    QByteArrayView CastkaZCisla(const Hodnota &h);
    QByteArrayView TextCisla(const Hodnota &h, std::string &kam);

    QString m_soubor;
    ZadrzeneRadky m_radky;
    std::optional<QString> m_chybaZaznamu;
    std::string m_chybaSyntaxe;
    std::size_t m_poziceChyby = 0;

    int m_hloubka = 0; // open arrays and objects; 1 = inside the top-level value
    bool m_korenJePole = false;
    bool m_vZaznamu = false;
    int m_klic = -1; // column - 1 of the member being read, -1 none
    qint64 m_cisloZaznamu = 0;
    std::array<Hodnota, TPolozka::PocetPoli> m_hodnoty;
    std::array<std::string, TPolozka::PocetPoli> m_texty; // cell texts made here
};

// Reads the whole file from where it stands with nlohmann's SAX parser into
// `ctenar`, throwing VelmoraChyba with the parser's place and reason when
// the text is not valid JSON (and nothing when it is empty or white space).
void PrectiJsonPresNlohmann(QFile &soubor, const QString &nazev, CtenarJSON &ctenar);
