#include "import/ZadrzeneRadky.h"

#include "app/TabulkaPlateb.h"
#include "common/VelmoraChyba.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>
#include <limits>

namespace {
// Large enough that the block list stays short, small enough that the unused
// tail of the last block does not matter.
constexpr qsizetype VelikostBloku = qsizetype(1) << 20;
constexpr qsizetype NejvyseVBloku = std::numeric_limits<std::uint32_t>::max();

[[noreturn]] void PrilisVelky()
{
    throw VelmoraChyba(QStringLiteral("Záznam souboru je větší než 4 GB; takový soubor nelze načíst."));
}
} // namespace

QByteArray &ZadrzeneRadky::Misto(qsizetype bajtu)
{
    if (bajtu > NejvyseVBloku)
        PrilisVelky();
    if (m_bloky.empty() || m_bloky.back().capacity() - m_bloky.back().size() < bajtu) {
        if (m_bloky.size() >= std::numeric_limits<std::uint32_t>::max())
            PrilisVelky();
        m_bloky.emplace_back();
        m_bloky.back().reserve(std::max(bajtu, VelikostBloku));
    }
    return m_bloky.back();
}

void ZadrzeneRadky::Pridej(const Bunky &bunky)
{
    QStringEncoder kodovac(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    qsizetype nejvyse = 0;
    for (const QStringView b : bunky)
        nejvyse += kodovac.requiredSpace(b.size());
    QByteArray &blok = Misto(nejvyse);
    const qsizetype zacatek = blok.size();
    blok.resize(zacatek + nejvyse); // within the reserved room: no copy
    char *pozice = blok.data() + zacatek;
    Radek radek{std::uint32_t(m_bloky.size() - 1), std::uint32_t(zacatek), {}};
    for (std::size_t i = 0; i < bunky.size(); ++i) {
        char *konec = kodovac.appendToBuffer(pozice, bunky[i]);
        radek.delky[i] = std::uint32_t(konec - pozice);
        pozice = konec;
    }
    blok.resize(pozice - blok.constData());
    m_radky.push_back(radek);
}

void ZadrzeneRadky::Pridej(const BunkyUtf8 &bunky)
{
    qsizetype delka = 0;
    for (const QByteArrayView b : bunky)
        delka += b.size();
    QByteArray &blok = Misto(delka);
    const qsizetype zacatek = blok.size();
    blok.resize(zacatek + delka); // within the reserved room: no copy
    char *pozice = blok.data() + zacatek;
    Radek radek{std::uint32_t(m_bloky.size() - 1), std::uint32_t(zacatek), {}};
    for (std::size_t i = 0; i < bunky.size(); ++i) {
        if (!bunky[i].isEmpty())
            std::memcpy(pozice, bunky[i].data(), std::size_t(bunky[i].size()));
        pozice += bunky[i].size();
        radek.delky[i] = std::uint32_t(bunky[i].size());
    }
    m_radky.push_back(radek);
}

void ZadrzeneRadky::PredejDo(TabulkaPlateb &tabulka)
{
    TabulkaPlateb::Davka davka(tabulka);
    std::size_t uvolneno = 0;
    std::array<QByteArrayView, TPolozka::PocetPoli> pole;
    while (!m_radky.empty()) {
        const Radek &radek = m_radky.front();
        // Each block is freed once its rows are in the table, so the copy
        // in the table and the held-back one do not both grow to full size.
        for (; uvolneno < radek.blok; ++uvolneno)
            m_bloky[uvolneno] = QByteArray();
        const char *data = m_bloky[radek.blok].constData() + radek.zacatek;
        for (std::size_t s = 0; s < pole.size(); ++s) {
            pole[s] = QByteArrayView(data, radek.delky[s]);
            data += radek.delky[s];
        }
        tabulka.PridejRadekUtf8(pole);
        m_radky.pop_front();
    }
    m_bloky.clear();
}
