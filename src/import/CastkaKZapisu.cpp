#include "import/CastkaKZapisu.h"

#include "import/NormalizujCastku.h"
#include "table/TextNaCislo.h"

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
    thread_local std::string precteno;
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
    return TextNaHalere(bunka);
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
