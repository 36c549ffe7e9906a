#include "import/NactiJSON.h"

#include "common/FormatCisel.h"
#include "common/VelmoraChyba.h"
#include "import/ChybaSouboru.h"
#include "import/NormalizujCastku.h"
#include "import/ZadrzeneRadky.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// A JSON number in its general form: up to 15 significant digits, the
// process's decimal separator, and an exponent ("E") for values of 10^15 and
// more or below 10^-5. `bezExponentu` writes those in plain digits too.
QString ObecnyTvar(double hodnota, bool bezExponentu)
{
    if (hodnota == 0)
        return QStringLiteral("0");
    char buf[40];
    const auto zapsano = std::to_chars(buf, buf + sizeof buf, hodnota, std::chars_format::scientific, 14);
    const std::string text(buf, zapsano.ptr); // "-1.23450000000000e+03"
    const bool zaporne = text.front() == '-';
    const std::size_t e = text.find('e');
    std::string cifry = text.substr(zaporne ? 1 : 0, e - (zaporne ? 1 : 0));
    cifry.erase(1, 1); // the point after the first digit
    const int exponent = std::atoi(text.c_str() + e + 1);
    while (cifry.size() > 1 && cifry.back() == '0')
        cifry.pop_back();

    const QString oddelovac(FormatCisel::Desetinny());
    QString vysledek = zaporne ? QStringLiteral("-") : QString();
    if (!bezExponentu && (exponent >= 15 || exponent < -5)) {
        vysledek += QLatin1Char(cifry[0]);
        if (cifry.size() > 1)
            vysledek += oddelovac + QLatin1String(cifry.data() + 1, qsizetype(cifry.size() - 1));
        return vysledek + QStringLiteral("E") + QString::number(exponent);
    }
    if (exponent < 0)
        return vysledek + QStringLiteral("0") + oddelovac + QString(-exponent - 1, u'0')
               + QLatin1String(cifry.data(), qsizetype(cifry.size()));
    const std::size_t cela = std::size_t(exponent) + 1;
    if (cifry.size() <= cela)
        return vysledek + QLatin1String(cifry.data(), qsizetype(cifry.size()))
               + QString(qsizetype(cela - cifry.size()), u'0');
    return vysledek + QLatin1String(cifry.data(), qsizetype(cela)) + oddelovac
           + QLatin1String(cifry.data() + cela, qsizetype(cifry.size() - cela));
}

enum class Druh { Retezec, CeleCislo, Cislo, Logicka, Null, Pole, Objekt };

QString NazevDruhu(Druh druh)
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

struct Hodnota
{
    Druh druh;
    std::string text; // UTF-8, what a cell gets; empty for other numbers, null, arrays and objects
    double cislo = 0; // other numbers only, formatted when their key is known
};

const std::array<const char *, TPolozka::PocetPoli> Klice{
    "CisloUctu", "SmerovyKod", "Castka", "VariabilniSymbol", "KonstantniSymbol", "SpecifickySymbol", "Zprava"};

// Builds the records one at a time while the parser walks the text, and holds
// them back until the text has proved valid JSON. Nesting is counted, not
// recursed, so any depth costs nothing but the parser's own bit per level.
class Ctenar : public nlohmann::json_sax<json>
{
public:
    explicit Ctenar(const QString &soubor) : m_soubor(soubor) {}

    ZadrzeneRadky &Radky() { return m_radky; }
    const std::optional<QString> &ChybaZaznamu() const { return m_chybaZaznamu; }
    const QString &ChybaSyntaxe() const { return m_chybaSyntaxe; }

    bool null() override { return Skalar(Hodnota{Druh::Null, {}, {}}); }
    bool boolean(bool val) override { return Skalar(Hodnota{Druh::Logicka, val ? "True" : "False", {}}); }
    bool number_integer(number_integer_t val) override
    {
        return Skalar(Hodnota{Druh::CeleCislo, Zajima() ? std::to_string(val) : std::string(), {}});
    }
    bool number_unsigned(number_unsigned_t val) override
    {
        return Skalar(Hodnota{Druh::CeleCislo, Zajima() ? std::to_string(val) : std::string(), {}});
    }
    bool number_float(number_float_t val, const string_t &) override
    {
        return Skalar(Hodnota{Druh::Cislo, {}, val});
    }
    bool string(string_t &val) override
    {
        // The parser has checked the UTF-8; the bytes go to the cell as they are.
        return Skalar(Hodnota{Druh::Retezec, Zajima() ? std::move(val) : std::string(), {}});
    }
    bool binary(binary_t &) override { return true; } // never produced by the text parser

    bool start_object(std::size_t) override { return Zacatek(Druh::Objekt); }
    bool end_object() override { return Konec(); }
    bool start_array(std::size_t) override { return Zacatek(Druh::Pole); }
    bool end_array() override { return Konec(); }

    bool key(string_t &val) override
    {
        if (m_hloubka == 2 && m_vZaznamu) {
            m_klic = -1;
            for (std::size_t i = 0; i < Klice.size(); ++i)
                if (val == Klice[i])
                    m_klic = int(i);
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &ex) override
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

private:
    // Whether the value now being read may reach a cell: a member of a
    // record, before any record failed.
    bool Zajima() const { return m_hloubka == 2 && m_vZaznamu && m_klic >= 0 && !m_chybaZaznamu; }

    bool Skalar(Hodnota hodnota)
    {
        if (m_hloubka == 1 && m_korenJePole)
            Prvek(hodnota.druh);
        else if (Zajima())
            m_hodnoty[std::size_t(m_klic)] = std::move(hodnota);
        return true;
    }

    bool Zacatek(Druh druh)
    {
        if (m_hloubka == 0) {
            m_korenJePole = druh == Druh::Pole;
        } else if (m_hloubka == 1 && m_korenJePole) {
            Prvek(druh);
        } else if (Zajima()) {
            m_hodnoty[std::size_t(m_klic)] = Hodnota{druh, {}, {}};
        }
        ++m_hloubka;
        return true;
    }

    bool Konec()
    {
        --m_hloubka;
        if (m_hloubka == 1 && m_vZaznamu) {
            m_vZaznamu = false;
            Zapis();
        }
        return true;
    }

    // An element of the top-level array: its row exists before it is looked at.
    void Prvek(Druh druh)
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

    // The members in the order of the columns; a value that has no text
    // ends the row there and, after the parse, the load.
    void Zapis()
    {
        if (m_chybaZaznamu)
            return;
        ZadrzeneRadky::BunkyUtf8 bunky;
        std::array<std::string, TPolozka::PocetPoli> cisla; // texts made here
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
                                     .arg(QLatin1String(Klice[i]), NazevDruhu(h.druh));
                break;
            }
            if (i == 2) {
                // An amount number is read from its plain digits: "1E20"
                // would lose its exponent in the normalisation.
                const QString text = h.druh == Druh::Cislo
                                         ? ObecnyTvar(h.cislo, true)
                                         : QString::fromUtf8(h.text.data(), qsizetype(h.text.size()));
                cisla[i] = NormalizujCastku(text).toStdString();
                bunky[i] = cisla[i];
            } else if (h.druh == Druh::Cislo) {
                cisla[i] = ObecnyTvar(h.cislo, false).toStdString();
                bunky[i] = cisla[i];
            } else {
                bunky[i] = h.text;
            }
        }
        m_radky.Pridej(bunky);
    }

    QString m_soubor;
    ZadrzeneRadky m_radky;
    std::optional<QString> m_chybaZaznamu;
    QString m_chybaSyntaxe;

    int m_hloubka = 0; // open arrays and objects; 1 = inside the top-level value
    bool m_korenJePole = false;
    bool m_vZaznamu = false;
    int m_klic = -1; // index into Klice of the member being read, -1 none
    qint64 m_cisloZaznamu = 0;
    std::array<std::optional<Hodnota>, TPolozka::PocetPoli> m_hodnoty;
};

// The file as a stream for the parser, read in pieces into one buffer that
// is used again and again: the text is never held whole. Skips a UTF-8
// byte-order mark and notes whether anything but white space came by.
class ProudSouboru : public std::streambuf
{
public:
    explicit ProudSouboru(QFile &soubor) : m_soubor(soubor), m_buffer(std::size_t(1) << 20) {}

    bool ChybaCteni() const { return m_chybaCteni; }
    bool JenMezery() const { return m_jenMezery; }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const qint64 n = m_soubor.read(m_buffer.data(), qint64(m_buffer.size()));
        if (n <= 0) {
            m_chybaCteni = n < 0 || m_soubor.error() != QFileDevice::NoError;
            return traits_type::eof();
        }
        char *zacatek = m_buffer.data();
        char *konec = zacatek + n;
        if (m_prvni) {
            m_prvni = false;
            if (n >= 3 && std::memcmp(zacatek, "\xEF\xBB\xBF", 3) == 0)
                zacatek += 3;
        }
        for (const char *p = zacatek; m_jenMezery && p != konec; ++p)
            m_jenMezery = *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r';
        setg(zacatek, zacatek, konec);
        if (zacatek == konec)
            return underflow();
        return traits_type::to_int_type(*gptr());
    }

private:
    QFile &m_soubor;
    std::vector<char> m_buffer;
    bool m_prvni = true;
    bool m_jenMezery = true;
    bool m_chybaCteni = false;
};

} // namespace

void NactiJSON(const QString &soubor, TabulkaPlateb &tabulka)
{
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly))
        ChybaSouboru::NelzeOtevrit(soubor, f);

    Ctenar ctenar(soubor);
    {
        ProudSouboru proud(f);
        std::istream vstup(&proud);
        const bool platny = json::sax_parse(vstup, &ctenar);
        if (proud.ChybaCteni())
            ChybaSouboru::NelzeCist(soubor, f);
        if (!platny) {
            if (proud.JenMezery())
                return; // no value at all: nothing to load, nothing to say
            throw VelmoraChyba(QStringLiteral("%1 není platný JSON: %2")
                                   .arg(ChybaSouboru::Nazev(soubor), ChybaSouboru::Zkrat(ctenar.ChybaSyntaxe())));
        }
    }
    f.close();

    ctenar.Radky().PredejDo(tabulka);
    if (ctenar.ChybaZaznamu())
        throw VelmoraChyba(*ctenar.ChybaZaznamu());
}
