/*
 * Copies selected table cells into a clipboard block of its own and reads them back.
 * VybranePolozky shifts each row's selected fields so the leftmost selected column lands in field
 * 1. PresneRadkyProSchranku serialises the items with QDataStream behind a mark and a count.
 * CtiPresneRadky checks the mark, the count, every read and the exact end before returning
 * anything. Writer and reader share the mark and the stream version, so both must change together.
 */
#include "import/PresneRadky.h"

#include "table/TabulkaPlateb.h"

#include <QDataStream>
#include <QIODevice>
#include <bit>

namespace {
constexpr quint32 Znacka = 0x56465231; // "VFR1": this program, first version of the layout
// Fixed so the serialised layout does not change with the Qt version running.
constexpr QDataStream::Version Verze = QDataStream::Qt_6_0;
} // namespace

std::vector<TPolozka> VybranePolozky(const TabulkaPlateb &tabulka, const std::vector<VybranyRadek> &radky)
{
    // The union of all rows' masks: bit s-1 stands for field s.
    quint8 vsechnaPole = 0;
    for (const VybranyRadek &r : radky)
        vsechnaPole |= r.pole;
    std::vector<TPolozka> polozky;
    if (vsechnaPole == 0)
        return polozky;
    // Masks 0b0110 and 0b1100 give union 0b1110, so prvni is 2 and posledni is 4; the row 0b1100
    // then puts fields 3 and 4 into fields 2 and 3.
    const int prvni = std::countr_zero(unsigned(vsechnaPole)) + 1;
    const int posledni = 32 - std::countl_zero(unsigned(vsechnaPole));
    for (const VybranyRadek &r : radky) {
        // A row with no selected cell gives no item, so there can be fewer items than rows.
        if (r.pole == 0)
            continue;
        const TPolozka radek = tabulka.Polozka(r.radek);
        TPolozka polozka;
        for (int s = prvni; s <= posledni; ++s)
            if (r.pole & (1u << (s - 1)))
                polozka.Pole(s - prvni + 1) = radek.Pole(s);
        polozky.push_back(std::move(polozka));
    }
    return polozky;
}

QByteArray PresneRadkyProSchranku(const std::vector<TPolozka> &polozky)
{
    QByteArray data;
    QDataStream proud(&data, QIODevice::WriteOnly);
    proud.setVersion(Verze);
    // The count precedes the items so the reader can bound it before reserving any room.
    proud << Znacka << quint32(polozky.size());
    for (const TPolozka &p : polozky)
        for (int s = 1; s <= TPolozka::PocetPoli; ++s)
            proud << p.Pole(s);
    return data;
}

std::optional<std::vector<TPolozka>> CtiPresneRadky(const QByteArray &data)
{
    QDataStream proud(data);
    proud.setVersion(Verze);
    quint32 znacka = 0;
    quint32 pocet = 0;
    proud >> znacka >> pocet;
    // Every field takes four bytes at least: a count beyond that is no
    // block of ours, and nothing is reserved for it.
    if (proud.status() != QDataStream::Ok || znacka != Znacka || pocet == 0
        || pocet > quint32(data.size()) / (4 * TPolozka::PocetPoli))
        return std::nullopt;
    std::vector<TPolozka> polozky;
    polozky.reserve(pocet);
    for (quint32 i = 0; i < pocet; ++i) {
        TPolozka p;
        for (int s = 1; s <= TPolozka::PocetPoli; ++s)
            proud >> p.Pole(s);
        if (proud.status() != QDataStream::Ok)
            return std::nullopt;
        polozky.push_back(std::move(p));
    }
    // Bytes left over mean a different or damaged block, so the whole read is refused.
    if (!proud.atEnd())
        return std::nullopt;
    return polozky;
}

void PridejPresneRadky(const std::vector<TPolozka> &polozky, TabulkaPlateb &tabulka)
{
    // The Davka is held across all the appends and ends at return.
    TabulkaPlateb::Davka davka(tabulka);
    for (const TPolozka &p : polozky)
        tabulka.PridejRadek({p.CisloUctu, p.SmerovyKod, p.Castka, p.VariabilniSymbol, p.KonstantniSymbol,
                             p.SpecifickySymbol, p.Zprava});
}
