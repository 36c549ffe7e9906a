// The order-line format on any bytes, three ways: the tab-separated file
// reader, the paste of the same bytes as text, and the line splitter fed in
// pieces cut at places the input picks, which must give what the whole text
// gives.
#include "PomocnikFuzz.h"

#include "table/TabulkaPlateb.h"
#include "common/VelmoraChyba.h"
#include "import/NactiCSV.h"
#include "import/RadkyObjednavky.h"
#include "import/VlozText.h"

#include <optional>

using namespace PomocnikFuzz;

namespace {

QList<TPolozka> Radky(const TabulkaPlateb &tabulka)
{
    QList<TPolozka> radky;
    for (int r = 1; r <= tabulka.PocetZaznamu(); ++r)
        radky.append(tabulka.Polozka(r));
    return radky;
}

// The bytes through RadkyObjednavky, whole or cut at every `krok`-th byte
// (a CR LF or a character may be cut in two); gives the rows and the error,
// if any.
std::pair<QList<TPolozka>, std::optional<QString>> PoKusech(const QByteArray &text, qsizetype krok)
{
    TabulkaPlateb tabulka;
    std::optional<QString> chyba;
    try {
        RadkyObjednavky radky(tabulka, RadkyObjednavky::Zdroj::Soubor, QStringLiteral("Soubor"));
        for (qsizetype i = 0; i < text.size(); i += krok)
            radky.Pridej(QByteArrayView(text).sliced(i, qMin(krok, text.size() - i)));
        radky.Dokonci();
    } catch (const VelmoraChyba &e) {
        chyba = e.Zprava();
    }
    return {Radky(tabulka), chyba};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t velikost)
{
    NastavFormat(velikost);
    const QByteArray vstup = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(velikost));
    const qsizetype tabulatoru = vstup.count('\t');
    const qsizetype zlomu = vstup.count('\n') + vstup.count('\r');

    // The file reader.
    {
        const QString cesta = ZapisSoubor("vstup.csv", data, velikost);
        TabulkaPlateb tabulka;
        try {
            if (NactiCSV(cesta, tabulka))
                Over(velikost <= 3, "a file with text reported as empty");
        } catch (const VelmoraChyba &chyba) {
            OverZpravu(chyba, cesta);
            // Only a file has an encoding of its own: UTF-16 with half a
            // character at the end is an error there too.
            const bool lichyUtf16 = (vstup.startsWith("\xFF\xFE") || vstup.startsWith("\xFE\xFF")) && velikost % 2 != 0
                                    && chyba.Zprava().contains(QStringLiteral("lichý počet bajtů"));
            Over(tabulatoru >= TabulkaPlateb::PocetSloupcu || lichyUtf16, "an error without an eighth field",
                 chyba.Zprava());
        }
        Over(tabulka.PocetZaznamu() <= zlomu + 1, "more rows than lines");
        OverTabulku(tabulka, vstup);
    }

    // The same bytes pasted: spaces out of the account, accents out of the
    // message.
    const QString text = QString::fromUtf8(vstup);
    {
        TabulkaPlateb tabulka;
        try {
            if (VlozText(text, tabulka))
                Over(text.isEmpty(), "a text reported as empty");
        } catch (const VelmoraChyba &chyba) {
            OverZpravu(chyba, QStringLiteral("Text ze schránky"));
            Over(tabulatoru >= TabulkaPlateb::PocetSloupcu, "an error without an eighth field", chyba.Zprava());
        }
        Over(tabulka.PocetZaznamu() <= zlomu + 1, "more rows than lines");
        OverTabulku(tabulka, vstup);
        for (int r = 1; r <= tabulka.PocetZaznamu(); ++r) {
            Over(!tabulka.Bunka(1, r).contains(u' '), "a space left in a pasted account", tabulka.Bunka(1, r));
            for (const QChar c : tabulka.Bunka(7, r))
                Over(!QStringLiteral("ÁÄČÇĎÉĚËÍŇÓÖŘŠŤÚŮÜÝŽáäčçďéěëíňóöřšťúůüýž").contains(c),
                     "an accent left in a pasted message", tabulka.Bunka(7, r));
        }
    }

    // Pieces: every cut gives the rows and the error of the whole text.
    if (!vstup.isEmpty()) {
        const auto cely = PoKusech(vstup, vstup.size());
        const qsizetype krok = 1 + qsizetype(data[0] % 7);
        const auto kusy = PoKusech(vstup, krok);
        Over(kusy.first == cely.first, "rows differ when the text comes in pieces");
        Over(kusy.second == cely.second, "errors differ when the text comes in pieces", kusy.second.value_or(QString()));
    }
    return 0;
}
