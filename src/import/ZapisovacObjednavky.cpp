/*
 * Writes the table as a CSV, JSON or XML order file that the readers would read back into the same
 * cells, and lists the rows that could not make that round trip. Each row's line is split into
 * seven fields and its amount is normalised by CastkaKZapisu. ProblemRadku then decides whether
 * the chosen kind can carry the row. Zacatek, then Radek for each row, then Konec build the text.
 * Zapis writes it in chunks of about a megabyte, and Uloz wraps it in a QSaveFile so that a
 * failure keeps the old file.
 */
#include "import/ZapisovacObjednavky.h"

#include "abo/ChybaZapisu.h"
#include "common/VelmoraChyba.h"
#include "import/CastkaKZapisu.h"
#include "table/TabulkaPlateb.h"

#include <QSaveFile>

#include <cerrno>

namespace {

// The element and key names of the readers, in column order.
const std::array<QByteArrayView, 7> Nazvy{"CisloUctu",        "SmerovyKod",       "Castka", "VariabilniSymbol",
                                          "KonstantniSymbol", "SpecifickySymbol", "Zprava"};

constexpr qsizetype VelikostKusu = qsizetype(1) << 20;

bool MensiNez33(char c)
{
    // Covers space and every control byte. UTF-8 lead and continuation bytes are 128 or more, so
    // accented letters are not caught.
    return uchar(c) < 33;
}

// Characters XML 1.0 cannot hold: C0 controls other than tab, LF and CR,
// and U+FFFE, U+FFFF (the table holds valid UTF-8, so no surrogates).
bool NeniProXml(QByteArrayView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uchar c = uchar(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return true;
        // U+FFFE and U+FFFF are encoded as EF BF BE and EF BF BF; the test needs both following
        // bytes within the text.
        if (c == 0xEF && i + 2 < text.size() && uchar(text[i + 1]) == 0xBF
            && (uchar(text[i + 2]) == 0xBE || uchar(text[i + 2]) == 0xBF))
            return true;
    }
    return false;
}

void PridejXml(QByteArray &kam, QByteArrayView text)
{
    // Runs of plain characters go in one piece.
    qsizetype od = 0;
    // For example, a<b gives a&lt;b: the plain run "a" is appended, then the entity, and od moves
    // past the <.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char *nahrada = nullptr;
        switch (text[i]) {
        case '&': nahrada = "&amp;"; break;
        case '<': nahrada = "&lt;"; break;
        case '>': nahrada = "&gt;"; break;
        case '\r': nahrada = "&#13;"; break; // a parser makes a bare CR a LF
        default: continue;
        }
        kam.append(text.sliced(od, i - od));
        kam.append(nahrada);
        od = i + 1;
    }
    kam.append(text.sliced(od));
}

void PridejJson(QByteArray &kam, QByteArrayView text)
{
    static const char hex[] = "0123456789abcdef";
    kam += '"';
    qsizetype od = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Only quote, backslash and bytes below 0x20 are escaped; bytes 0x80 and above pass as raw
        // UTF-8.
        if (c != '"' && c != '\\' && uchar(c) >= 0x20)
            continue;
        kam.append(text.sliced(od, i - od));
        od = i + 1;
        switch (c) {
        case '"': kam += "\\\""; break;
        case '\\': kam += "\\\\"; break;
        case '\n': kam += "\\n"; break;
        case '\r': kam += "\\r"; break;
        case '\t': kam += "\\t"; break;
        default:
            kam += "\\u00";
            kam += hex[uchar(c) >> 4];
            kam += hex[uchar(c) & 15];
        }
    }
    kam.append(text.sliced(od));
    kam += '"';
}

} // namespace

QString ZapisovacObjednavky::Pripona(DruhObjednavky druh)
{
    switch (druh) {
    case DruhObjednavky::XML: return QStringLiteral("xml");
    case DruhObjednavky::JSON: return QStringLiteral("json");
    case DruhObjednavky::CSV: break;
    }
    return QStringLiteral("csv");
}

ZapisovacObjednavky::Pole ZapisovacObjednavky::Rozdel(QByteArrayView radek)
{
    // Always fills all seven fields. Once the separators run out, the rest are empty views, so "a"
    // then "b" gives a, b and five empty fields. Anything after a seventh separator is not read.
    Pole pole{};
    qsizetype zacatek = 0;
    for (std::size_t s = 0; s < pole.size(); ++s) {
        qsizetype konec = radek.indexOf(TabulkaPlateb::OddelovacPoli, zacatek);
        if (konec < 0)
            konec = radek.size();
        pole[s] = radek.sliced(zacatek, konec - zacatek);
        // After the last field, konec+1 would pass the line's end; the clamp keeps the next
        // sliced() a valid empty view.
        zacatek = std::min(konec + 1, radek.size());
    }
    return pole;
}

QString ZapisovacObjednavky::ProblemRadku(const Pole &pole, const std::optional<QByteArray> &castka) const
{
    // A non-empty amount that CastkaKZapisu refuses (nullopt) fails every kind.
    if (!pole[2].isEmpty() && !castka)
        return QStringLiteral("částku „%1“ by soubor přečetl jinak, než ji čte tabulka")
            .arg(QString::fromUtf8(pole[2]));
    switch (m_druh) {
    case DruhObjednavky::CSV: {
        // In the file read back, a tab would split the field and a line end would split the row.
        for (const QByteArrayView p : pole)
            if (p.contains('\t') || p.contains('\n') || p.contains('\r'))
                return QStringLiteral("obsahuje tabulátor nebo konec řádku");
        // The reader trims each line's ends; the line here runs from the
        // first field to the last one that is not empty.
        int posledni = -1;
        // posledni stays -1 when all seven fields are empty.
        for (int s = 0; s < int(pole.size()); ++s)
            if (!pole[std::size_t(s)].isEmpty())
                posledni = s;
        if (posledni < 0)
            return QStringLiteral("je prázdný");
        // An empty amount before other fields is read as an amount of zero.
        if (pole[2].isEmpty() && posledni > 2 && !CastkaKZapisu(pole[2]))
            return QStringLiteral("prázdnou částku by soubor přečetl jako nulu");
        // An empty first field stays one (the line opens with a tab).
        if (!pole[0].isEmpty() && MensiNez33(pole[0].front()))
            return QStringLiteral("začíná mezerou nebo jiným neviditelným znakem");
        // Only the end of the last non-empty field is checked, since trailing empty fields are not
        // written.
        if (MensiNez33(pole[std::size_t(posledni)].back()))
            return QStringLiteral("končí mezerou nebo jiným neviditelným znakem");
        break;
    }
    case DruhObjednavky::XML:
        // Escaping covers &, <, > and CR, but the control bytes NeniProXml finds have no form in
        // XML 1.0.
        for (const QByteArrayView p : pole)
            if (NeniProXml(p))
                return QStringLiteral("obsahuje řídicí znak, který XML neumí uložit");
        break;
    case DruhObjednavky::JSON:
        // JSON escapes every byte it must, so only the amount check above applies.
        break;
    }
    return {};
}

std::vector<ZapisovacObjednavky::Problem> ZapisovacObjednavky::Problemy(const TabulkaPlateb &tabulka,
                                                                       std::size_t nejvic) const
{
    std::vector<Problem> problemy;
    // Rows are numbered from 1; the scan stops once nejvic problems are found.
    for (int r = 1; r <= tabulka.PocetZaznamu() && problemy.size() < nejvic; ++r) {
        const Pole pole = Rozdel(tabulka.RadekUtf8(r));
        QString duvod = ProblemRadku(pole, Castka(pole));
        if (!duvod.isEmpty())
            problemy.push_back({r, std::move(duvod)});
    }
    return problemy;
}

void ZapisovacObjednavky::Zacatek(QByteArray &kam) const
{
    switch (m_druh) {
    case DruhObjednavky::CSV:
        // The header names the columns in Nazvy order, tab-separated and ended by CRLF like every
        // row.
        for (std::size_t s = 0; s < Nazvy.size(); ++s) {
            if (s > 0)
                kam += '\t';
            kam += Nazvy[s];
        }
        kam += "\r\n";
        break;
    case DruhObjednavky::JSON: kam += "["; break;
    case DruhObjednavky::XML: kam += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<davka>\n"; break;
    }
}

std::optional<QByteArray> ZapisovacObjednavky::Castka(const Pole &pole)
{
    // An empty amount stays empty (a value, not nullopt); any other goes through CastkaKZapisu,
    // which may refuse it.
    return pole[2].isEmpty() ? std::optional<QByteArray>(QByteArray()) : CastkaKZapisu(pole[2]);
}

void ZapisovacObjednavky::Radek(QByteArray &kam, const Pole &pole, const QByteArray &castka, bool prvni) const
{
    // Empty fields are left out where the reader leaves a missing one
    // empty: an empty amount stays empty instead of becoming 0,00.
    const auto hodnota = [&](std::size_t s) { return s == 2 ? QByteArrayView(castka) : pole[s]; };
    switch (m_druh) {
    case DruhObjednavky::CSV: {
        // Trailing empty fields are dropped: a row holding only the account 123 is written as 123
        // and CRLF.
        std::size_t posledni = 0;
        for (std::size_t s = 0; s < pole.size(); ++s)
            if (!pole[s].isEmpty())
                posledni = s;
        for (std::size_t s = 0; s <= posledni; ++s) {
            if (s > 0)
                kam += '\t';
            kam += hodnota(s);
        }
        kam += "\r\n";
        break;
    }
    case DruhObjednavky::JSON: {
        // The first object starts on a new line after the bracket; later ones are preceded by a
        // comma, one object per line.
        kam += prvni ? "\n{" : ",\n{";
        bool clen = false;
        for (std::size_t s = 0; s < pole.size(); ++s) {
            if (pole[s].isEmpty())
                continue;
            // exchange returns the old flag, so a comma goes before every member but the first.
            if (std::exchange(clen, true))
                kam += ',';
            kam += '"';
            kam += Nazvy[s];
            kam += "\":";
            PridejJson(kam, hodnota(s));
        }
        kam += '}';
        break;
    }
    case DruhObjednavky::XML: {
        kam += "<zaznam>";
        for (std::size_t s = 0; s < pole.size(); ++s) {
            // An empty field gets no element, which the reader takes as missing and leaves empty.
            if (pole[s].isEmpty())
                continue;
            kam += '<';
            kam += Nazvy[s];
            kam += '>';
            PridejXml(kam, hodnota(s));
            kam += "</";
            kam += Nazvy[s];
            kam += '>';
        }
        kam += "</zaznam>\n";
        break;
    }
    }
}

void ZapisovacObjednavky::Konec(QByteArray &kam) const
{
    switch (m_druh) {
    case DruhObjednavky::CSV: break;
    case DruhObjednavky::JSON: kam += "\n]\n"; break;
    case DruhObjednavky::XML: kam += "</davka>\n"; break;
    }
}

// Builds the whole file in memory without the ProblemRadku check; a refused amount is written as
// empty.
QByteArray ZapisovacObjednavky::Text(const TabulkaPlateb &tabulka) const
{
    QByteArray text;
    Zacatek(text);
    for (int r = 1; r <= tabulka.PocetZaznamu(); ++r) {
        const Pole pole = Rozdel(tabulka.RadekUtf8(r));
        Radek(text, pole, Castka(pole).value_or(QByteArray()), r == 1);
    }
    Konec(text);
    return text;
}

void ZapisovacObjednavky::Zapis(const TabulkaPlateb &tabulka, QIODevice &kam, const QString &nazev) const
{
    QByteArray kus;
    // The extra 4096 bytes leave room for the row that crosses the one-megabyte mark.
    kus.reserve(VelikostKusu + 4096);
    const auto vyprazdni = [&] {
        // errno is cleared before the write, so any value it holds afterwards was not left by an
        // earlier call.
        errno = 0;
        if (kam.write(kus) != kus.size())
            HlasChybuZapisu(nazev, kam);
        kus.resize(0);
    };
    Zacatek(kus);
    for (int r = 1; r <= tabulka.PocetZaznamu(); ++r) {
        const Pole pole = Rozdel(tabulka.RadekUtf8(r));
        const std::optional<QByteArray> castka = Castka(pole);
        // When the row passes, its amount is known to have a value, so the *castka below is set. A
        // failing row throws after earlier chunks may already be on the device.
        if (const QString duvod = ProblemRadku(pole, castka); !duvod.isEmpty())
            throw VelmoraChyba(QStringLiteral("Tabulku nelze uložit do „%1“: řádek %2 %3.").arg(nazev).arg(r).arg(duvod));
        Radek(kus, pole, *castka, r == 1);
        // Flushing at one megabyte keeps memory near one chunk, whatever the table's size.
        if (kus.size() >= VelikostKusu)
            vyprazdni();
    }
    Konec(kus);
    // The last chunk, with the closing text, is always written. For an empty table it holds only
    // the opening and closing.
    vyprazdni();
}

void ZapisovacObjednavky::Uloz(const TabulkaPlateb &tabulka, const QString &soubor) const
{
    QSaveFile f(soubor);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        HlasChybuZapisu(soubor, f);
    // An exception leaves before commit(): the temporary file is dropped.
    Zapis(tabulka, f, soubor);
    errno = 0;
    // commit() replaces the target with the finished temporary file; when it fails, the old file
    // stays.
    if (!f.commit())
        HlasChybuZapisu(soubor, f);
}
