// Amount texts: NormalizujCastku gives the normal form, or the text as written
// where it has no amount's form, is settled by one pass, and gives the same
// on the UTF-8 bytes of the text; the form is read the same from the text and
// its bytes, and a form's hellers are TextNaHalere's; TextNaHalere
// agrees with TextNaCislo to the heller, refuses exactly the amounts of 10^13
// crowns and more, and its reading of a table row's UTF-8 bytes gives the
// same hellers as the reading of the text.
#include "PomocnikFuzz.h"

#include "table/TextNaCislo.h"
#include "common/FormatCisel.h"
#include "import/NormalizujCastku.h"
#include "table/TvarCastky.h"

#include <QRegularExpression>

#include <cmath>
#include <string>

using namespace PomocnikFuzz;

namespace {

void OverCteni(const QString &text)
{
    const double cislo = TextNaCislo(text);
    Over(std::isfinite(cislo), "TextNaCislo not finite", text);
    const std::optional<qint64> halere = TextNaHalere(text);
    Over(TextNaHalere(QByteArrayView(text.toUtf8())) == halere, "the UTF-8 reading disagrees", text);
    if (halere) {
        // The double keeps 15 to 16 digits; beyond that only its rounding.
        const double rozdil = std::fabs(cislo - double(*halere) / 100);
        Over(rozdil <= 0.005 + std::fabs(cislo) * 1e-15, "TextNaHalere disagrees with TextNaCislo",
             text + QStringLiteral(" -> %1 / %2").arg(cislo, 0, 'f', 4).arg(*halere));
        Over(*halere < 1'000'000'000'000'000 && *halere > -1'000'000'000'000'000, "hellers out of range", text);
    } else {
        Over(std::fabs(cislo) >= 9'999'999'999'999.995 * (1 - 1e-15), "TextNaHalere refused a small amount",
             text + QStringLiteral(" -> %1").arg(cislo, 0, 'f', 4));
    }

    const QString celkem = FormatCisel::Formatuj(cislo, true);
    Over(!celkem.isEmpty() && celkem.at(celkem.size() - 3) == FormatCisel::Desetinny(), "a total without two decimals",
         celkem);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t velikost)
{
    if (velikost < 1)
        return 0;
    NastavFormat(data[0]);
    const QString text = data[0] & 2 ? JakoUtf16(data + 1, velikost - 1)
                                     : QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(velikost - 1));
    if (!(data[0] & 2)) {
        // The raw bytes too, valid UTF-8 or not: a bad sequence is no digit
        // and no mark either way.
        const QByteArrayView bajty(data + 1, qsizetype(velikost - 1));
        Over(TextNaHalere(bajty) == TextNaHalere(text), "the UTF-8 reading of raw bytes disagrees", text);
    }

    // The form, from the text and from its bytes alike.
    std::string cislo;
    std::string cisloBajtu;
    const TvarCastky tvarTextu = PrectiTvarCastky(QStringView(text), cislo);
    Over(PrectiTvarCastky(QByteArrayView(text.toUtf8()), cisloBajtu) == tvarTextu, "the form of the bytes differs", text);
    if (!(data[0] & 2)) {
        const QByteArrayView bajty(data + 1, qsizetype(velikost - 1));
        Over(PrectiTvarCastky(bajty, cisloBajtu) == tvarTextu, "the form of the raw bytes differs", text);
        Over(tvarTextu == TvarCastky::Jine || cisloBajtu == cislo, "the value of the raw bytes differs", text);
        Over(HalereDoSouctu(bajty) == HalereDoSouctu(QStringView(text)), "the total's reading of the bytes differs", text);
    }
    if (tvarTextu == TvarCastky::Cislo)
        Over(HalereDoSouctu(QStringView(text)) == TextNaHalere(text), "a form's hellers differ", text);
    else
        Over(HalereDoSouctu(QStringView(text)) == 0, "a text of no form counts in the total", text);

    static const QRegularExpression tvar(QStringLiteral("^-?(0|[1-9][0-9]*)[.,][0-9]{2}$"));
    for (const ZdrojCastky zdroj : {ZdrojCastky::Soubor, ZdrojCastky::Ruka}) {
        const QString vysledek = NormalizujCastku(text, zdroj);
        const bool normalni = tvar.match(vysledek).hasMatch() && vysledek.at(vysledek.size() - 3) == FormatCisel::Desetinny();
        // As written only where the form allows it.
        Over(normalni || (vysledek == text && (tvarTextu == TvarCastky::Jine
                                                || (tvarTextu == TvarCastky::Nejednoznacna && zdroj == ZdrojCastky::Ruka))),
             "NormalizujCastku gave no normal form", text + QStringLiteral(" -> ") + vysledek);
        Over(vysledek != QStringLiteral("-0") + FormatCisel::Desetinny() + QStringLiteral("00"), "a negative zero", text);
        std::string bajty;
        NormalizujCastku(QByteArrayView(text.toUtf8()), bajty, zdroj);
        Over(QString::fromStdString(bajty) == (normalni ? vysledek : QString::fromUtf8(text.toUtf8())),
             "NormalizujCastku on bytes differs",
             text + QStringLiteral(" -> ") + vysledek + QStringLiteral(" / ") + QString::fromStdString(bajty));
        // The raw bytes, valid UTF-8 or not; a text kept as written keeps a
        // U+FEFF that QString::fromUtf8 drops from the start.
        const QByteArrayView surove(reinterpret_cast<const char *>(data + 1), qsizetype(velikost - 1));
        if (!(data[0] & 2) && (normalni || !surove.startsWith("\xEF\xBB\xBF"))) {
            NormalizujCastku(surove, bajty, zdroj);
            Over(QString::fromStdString(bajty) == vysledek, "NormalizujCastku on raw bytes differs",
                 text + QStringLiteral(" -> ") + vysledek + QStringLiteral(" / ") + QString::fromStdString(bajty));
        }
        Over(NormalizujCastku(vysledek, zdroj) == vysledek, "NormalizujCastku of its own result differs",
             text + QStringLiteral(" -> ") + vysledek + QStringLiteral(" -> ") + NormalizujCastku(vysledek, zdroj));
    }
    const QString normalni = NormalizujCastku(text);
    if (!(tvar.match(normalni).hasMatch() && normalni.at(normalni.size() - 3) == FormatCisel::Desetinny())) {
        OverCteni(text);
        return 0;
    }

    // The normal form reads back as exactly its own hellers, and is refused
    // exactly from 10^13 crowns (16 digits of hellers) on.
    QString cifry = normalni;
    cifry.remove(FormatCisel::Desetinny());
    const bool zaporne = cifry.startsWith(u'-');
    cifry.remove(u'-');
    while (cifry.size() > 1 && cifry.startsWith(u'0'))
        cifry.remove(0, 1);
    const std::optional<qint64> halere = TextNaHalere(normalni);
    if (halere)
        Over(QString::number(*halere) == (zaporne && cifry != u"0" ? u'-' + cifry : cifry),
             "hellers of a normal form differ from its digits", normalni + QStringLiteral(" -> %1").arg(*halere));
    else
        Over(cifry.size() >= 16, "a normal form below 10^13 refused", normalni);

    OverCteni(text);
    OverCteni(normalni);
    return 0;
}
