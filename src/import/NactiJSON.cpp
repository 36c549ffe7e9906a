#include "import/NactiJSON.h"

#include "common/VelmoraChyba.h"
#include "import/ChybaJSON.h"
#include "import/ChybaSouboru.h"
#include "import/CtenarJSON.h"
#include "import/ProudSouboru.h"
#include "import/RychleCteniJSON.h"

#include <QFile>

#include <iterator>
#include <optional>
#include <streambuf>

namespace {

// The stream's bytes as the parser's input iterator: read straight from the
// stream's buffer, without an istream's bookkeeping for every byte.
class ZnakyProudu
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char *;
    using reference = const char &;

    ZnakyProudu() = default;
    explicit ZnakyProudu(std::streambuf &proud) : m_proud(&proud) {}

    char operator*() const { return std::char_traits<char>::to_char_type(m_proud->sgetc()); }
    ZnakyProudu &operator++()
    {
        m_proud->sbumpc();
        return *this;
    }
    ZnakyProudu operator++(int)
    {
        ZnakyProudu pred = *this;
        ++*this;
        return pred;
    }
    bool operator==(const ZnakyProudu &jiny) const { return Konec() == jiny.Konec(); }

private:
    bool Konec() const { return !m_proud || m_proud->sgetc() == std::char_traits<char>::eof(); }

    std::streambuf *m_proud = nullptr;
};

// Line and column of the parser's byte count (counted after a byte-order
// mark, as the parser sees the text), for a message that names no place.
ChybaJSON::Misto MistoBajtu(QFile &f, const QString &soubor, qint64 pozice)
{
    ChybaJSON::Misto misto{1, pozice};
    if (!f.seek(0))
        ChybaSouboru::NelzeCist(soubor, f);
    const QByteArray zacatek = f.peek(3);
    if (zacatek == "\xEF\xBB\xBF")
        f.skip(3);
    QByteArray kus;
    for (qint64 precteno = 0; precteno < pozice;) {
        kus = f.read(qMin<qint64>(pozice - precteno, qint64(1) << 20));
        if (kus.isEmpty())
            break;
        for (qsizetype i = 0; i < kus.size(); ++i)
            if (kus[i] == '\n') {
                ++misto.radek;
                misto.sloupec = pozice - (precteno + i + 1);
            }
        precteno += kus.size();
    }
    return misto;
}

} // namespace

void PrectiJsonPresNlohmann(QFile &f, const QString &soubor, CtenarJSON &ctenar)
{
    ProudSouboru proud(f);
    const bool platny = nlohmann::json::sax_parse(ZnakyProudu(proud), ZnakyProudu(), &ctenar);
    if (proud.ChybaCteni())
        ChybaSouboru::NelzeCist(soubor, f);
    // The parser ends at a NUL byte as at the end of the text; whatever
    // follows it would be dropped without a word.
    if (platny && proud.PoziceNuly() >= 0)
        throw VelmoraChyba(QStringLiteral("%1 není platný JSON: za dokumentem následuje nulový bajt (bajt %2).")
                               .arg(ChybaSouboru::Nazev(soubor))
                               .arg(proud.PoziceNuly() + 1));
    if (!platny) {
        if (proud.JenMezery())
            return; // no value at all: nothing to load, nothing to say
        ChybaJSON::Misto misto;
        if (!ChybaJSON::MistoVeZprave(ctenar.ChybaSyntaxe(), misto))
            misto = MistoBajtu(f, soubor, qint64(ctenar.PoziceChyby()));
        throw VelmoraChyba(QStringLiteral("%1 není platný JSON: %2")
                               .arg(ChybaSouboru::Nazev(soubor),
                                    ChybaSouboru::Zkrat(ChybaJSON::Popis(ctenar.ChybaSyntaxe(), misto))));
    }
}

void NactiJSON(const QString &soubor, TabulkaPlateb &tabulka)
{
    QFile f;
    ChybaSouboru::OtevriProCteni(f, soubor);

    // One pass, in order. Not a DOM: it would cost about ten times the file. simdjson's pass first; whatever it leaves undecided
    // (an error above all) is read again by nlohmann's parser, which alone
    // words the messages, so the rows and the messages are nlohmann's.
    std::optional<CtenarJSON> ctenar(std::in_place, soubor);
    if (!PrectiJsonRychle(f, soubor, *ctenar)) {
        ctenar.emplace(soubor);
        if (!f.seek(0))
            ChybaSouboru::NelzeCist(soubor, f);
        PrectiJsonPresNlohmann(f, soubor, *ctenar);
    }
    f.close();

    ctenar->Radky().PredejDo(tabulka);
    if (ctenar->ChybaZaznamu())
        throw VelmoraChyba(*ctenar->ChybaZaznamu());
}
