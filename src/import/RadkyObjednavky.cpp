#include "import/RadkyObjednavky.h"

#include "common/TextUtf8.h"
#include "common/TextoveFunkce.h"
#include "common/VelkeStranky.h"
#include "common/VelmoraChyba.h"
#include "import/NormalizujCastku.h"

#include <QStringEncoder>

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool MensiNez33(char c)
{
    return uchar(c) < 33;
}

#if defined(__SSE2__)
// Sixteen bytes at a time from `od` while sixteen are left: the first byte
// that `shoda` marks (0xFF in its result, as a compare gives), or null with
// `od` where fewer than sixteen are left.
template <typename Shoda>
const char *PoSestnacti(const char *&od, const char *konec, Shoda shoda)
{
    for (; konec - od >= 16; od += 16) {
        const __m128i sestnact = _mm_loadu_si128(reinterpret_cast<const __m128i *>(od));
        if (const auto maska = unsigned(_mm_movemask_epi8(shoda(sestnact))))
            return od + std::countr_zero(maska);
    }
    return nullptr;
}
#endif

// The first CR or LF from `od`, or `konec`.
const char *KonecRadku(const char *od, const char *konec)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    if (const char *zlom = PoSestnacti(od, konec, [&](__m128i sestnact) {
            return _mm_or_si128(_mm_cmpeq_epi8(sestnact, lf), _mm_cmpeq_epi8(sestnact, cr));
        }))
        return zlom;
#endif
    // Eight bytes at a time while none of them is CR or LF (a zero byte
    // after XOR with the byte sought).
    constexpr quint64 Jednicky = 0x0101010101010101u;
    constexpr quint64 Horni = 0x8080808080808080u;
    for (; konec - od >= 8; od += 8) {
        quint64 osm;
        std::memcpy(&osm, od, 8);
        const quint64 lf = osm ^ (Jednicky * '\n');
        const quint64 cr = osm ^ (Jednicky * '\r');
        if ((((lf - Jednicky) & ~lf) | ((cr - Jednicky) & ~cr)) & Horni)
            break;
    }
    for (; od != konec; ++od)
        if (*od == '\n' || *od == '\r')
            return od;
    return konec;
}

// The first tab from `od`, or `konec`. Fields are short: sixteen bytes at
// a time where the processor compares them at once, then eight at a time
// (the tab's place is the lowest zero byte after XOR, exact for the first
// one; the bytes above it may be marked falsely).
const char *DalsiTab(const char *od, const char *konec)
{
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t');
    if (const char *nalezeny = PoSestnacti(od, konec, [&](__m128i sestnact) { return _mm_cmpeq_epi8(sestnact, tab); }))
        return nalezeny;
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr quint64 Jednicky = 0x0101010101010101u;
        constexpr quint64 Horni = 0x8080808080808080u;
        for (; konec - od >= 8; od += 8) {
            quint64 osm;
            std::memcpy(&osm, od, 8);
            const quint64 x = osm ^ (Jednicky * '\t');
            if (const quint64 nuly = (x - Jednicky) & ~x & Horni)
                return od + (std::countr_zero(nuly) >> 3);
        }
    }
    return std::find(od, konec, '\t');
}

} // namespace

RadkyObjednavky::RadkyObjednavky(TabulkaPlateb &tabulka, Zdroj zdroj, QString popis)
    : m_tabulka(tabulka), m_zdroj(zdroj), m_popis(std::move(popis))
{
}

void RadkyObjednavky::Pridej(QByteArrayView kus)
{
    if (kus.isEmpty())
        return;
    m_nejakyZnak = true;
    const char *p = kus.data();
    const char *const konec = p + kus.size();
    if (m_crNaKonci) {
        m_crNaKonci = false;
        if (*p == '\n')
            ++p;
    }
    m_prijato += kus.size();
    while (p != konec) {
        const char *zlom = KonecRadku(p, konec);
        if (zlom == konec) {
            m_zbytek.append(p, konec - p);
            break;
        }
        if (m_zbytek.isEmpty()) {
            ZpracujRadek(QByteArrayView(p, zlom - p));
        } else {
            m_zbytek.append(p, zlom - p);
            ZpracujRadek(m_zbytek);
            m_zbytek.clear();
        }
        if (*zlom == '\r') {
            if (zlom + 1 == konec)
                m_crNaKonci = true;
            else if (zlom[1] == '\n')
                ++zlom;
        }
        p = zlom + 1;
    }
    if (m_ocekavano > 0)
        Odhadni();
}

void RadkyObjednavky::Odhadni()
{
    if (m_radky.size() < 64 && m_prijato < m_ocekavano)
        return;
    // Rows as long on average as those so far, and a little more; every
    // row needs at least two bytes. Too few only means one growth later.
    const double naBajt = double(m_radky.size()) / double(m_prijato);
    const auto odhad = qint64(naBajt * double(m_ocekavano) * 1.02) + 16;
    m_radky.reserve(std::size_t(std::min(odhad, m_ocekavano / 2 + 16)));
    NabidniVelkeStranky(m_radky.data() + m_radky.size(), (m_radky.capacity() - m_radky.size()) * sizeof(QByteArray));
    m_ocekavano = 0;
}

void RadkyObjednavky::Dokonci()
{
    if (!m_zbytek.isEmpty()) {
        const QByteArray radek = std::exchange(m_zbytek, QByteArray());
        ZpracujRadek(radek);
    }
    PredejHotove();
}

void RadkyObjednavky::PredejHotove()
{
    m_tabulka.PridejRadky(std::move(m_radky));
    m_radky = {};
}

void RadkyObjednavky::ZpracujRadek(QByteArrayView radek)
{
    ++m_cisloRadku;
    if (m_cisloRadku == 1 && radek.contains("CisloUctu"))
        return;
    // The end loses every character below 33, tabs too; the start only those
    // before the first tab, so that a line opening with an empty field keeps
    // every field in its column.
    while (!radek.isEmpty() && MensiNez33(radek.back()))
        radek.chop(1);
    if (radek.isEmpty())
        return;
    while (radek.front() != '\t' && MensiNez33(radek.front()))
        radek = radek.sliced(1);
    radek = PlatneUtf8(radek, m_opravena);

    // Fields by position; the treated ones are written into texts of their own.
    std::array<QByteArrayView, TabulkaPlateb::PocetSloupcu> pole{};
    int sloupec = 0;
    const char *zacatek = radek.data();
    const char *const konecRadku = zacatek + radek.size();
    bool navic = false;
    for (;;) {
        const char *const tab = DalsiTab(zacatek, konecRadku);
        if (sloupec == TabulkaPlateb::PocetSloupcu) {
            navic = true;
            break;
        }
        const auto i = std::size_t(sloupec++);
        const QByteArrayView jakJe(zacatek, tab - zacatek);
        // From a file only the amount is treated, and mostly stays as it is.
        const bool upravit = m_zdroj == Zdroj::Schranka || (sloupec == 3 && !JeNormalizovanaCastka(jakJe));
        pole[i] = upravit ? UpravPole(sloupec, jakJe, m_upravene[i]) : jakJe;
        if (tab == konecRadku)
            break;
        zacatek = tab + 1;
    }
    m_radky.push_back(m_bloky.Sloz(pole));
    // A line with an eighth field keeps its first seven, then fails.
    if (navic) {
        PredejHotove();
        throw VelmoraChyba(QStringLiteral("%1, řádek %2: řádek má víc než %3 polí oddělených tabulátorem.")
                               .arg(m_popis)
                               .arg(m_cisloRadku)
                               .arg(TabulkaPlateb::PocetSloupcu));
    }
}

QByteArrayView RadkyObjednavky::UpravPole(int sloupec, QByteArrayView pole, std::string &upravene) const
{
    if (sloupec == 3) {
        NormalizujCastku(pole, upravene, m_zdroj == Zdroj::Soubor ? ZdrojCastky::Soubor : ZdrojCastky::Ruka);
    } else if (m_zdroj == Zdroj::Schranka && sloupec == 1) {
        if (!pole.contains(' '))
            return pole;
        upravene.clear();
        for (const char c : pole)
            if (c != ' ')
                upravene.push_back(c);
    } else if (m_zdroj == Zdroj::Schranka && sloupec == 7) {
        // Only letters outside ASCII lose their accents.
        bool ascii = true;
        for (qsizetype i = 0; ascii && i < pole.size(); ++i)
            ascii = uchar(pole[i]) < 0x80;
        if (ascii)
            return pole;
        QStringEncoder koder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QByteArray bez = koder.encode(OdstranDiakritiku(TextZUtf8(pole)));
        upravene.assign(bez.constData(), std::size_t(bez.size()));
    } else {
        return pole;
    }
    return QByteArrayView(upravene.data(), qsizetype(upravene.size()));
}
