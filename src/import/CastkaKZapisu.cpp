#include "import/CastkaKZapisu.h"

#include "import/NormalizujCastku.h"
#include "table/TextNaCislo.h"
#include "table/TvarCastky.h"

#include <string>

namespace {
// What a reader writes into the table for the field `text`.
QByteArrayView Precteno(QByteArrayView text, std::string &kam)
{
    NormalizujCastku(text, kam);
    return QByteArrayView(kam.data(), qsizetype(kam.size()));
}

bool VratiSe(QByteArrayView zapsano, QByteArrayView bunka, std::optional<qint64> hodnota)
{
    std::string precteno;
    const QByteArrayView zpet = Precteno(zapsano, precteno);
    return zpet == bunka || (hodnota && HodnotaCastky(zpet) == hodnota);
}

QByteArray ProstyTvar(qint64 halere)
{
    const bool zaporne = halere < 0;
    const quint64 velikost = zaporne ? quint64(-(halere + 1)) + 1 : quint64(halere);
    QByteArray text = QByteArray::number(velikost / 100);
    text += '.';
    const int setiny = int(velikost % 100);
    text += char('0' + setiny / 10);
    text += char('0' + setiny % 10);
    return zaporne ? '-' + text : text;
}
} // namespace

std::optional<qint64> HodnotaCastky(QByteArrayView bunka)
{
    // An ambiguous 1.500 or a text of no amount's form is no value: the
    // total leaves it out and the export refuses it. An empty cell is nought.
    std::string cislo;
    const TvarCastky tvar = PrectiTvarCastky(bunka, cislo);
    bool prazdna = true;
    for (const char c : bunka)
        prazdna = prazdna && uchar(c) < 33;
    if (tvar != TvarCastky::Cislo && !prazdna)
        return std::nullopt;
    return HalereDoSouctu(bunka);
}

std::optional<QByteArray> CastkaKZapisu(QByteArrayView bunka)
{
    const std::optional<qint64> hodnota = HodnotaCastky(bunka);
    if (VratiSe(bunka, bunka, hodnota))
        return bunka.toByteArray();
    if (!hodnota)
        return std::nullopt;
    QByteArray prosty = ProstyTvar(*hodnota);
    if (VratiSe(prosty, bunka, hodnota))
        return prosty;
    return std::nullopt;
}
