#include "journal/OtiskDavky.h"

#include "common/OsmCislic.h"
#include "common/VelkeStranky.h"

#include <openssl/evp.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace {
std::uint64_t Promichej(std::uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// Fewer than eight digits, where eight bytes can be read from `p`: the bytes
// after them are replaced by leading zeros.
bool MeneCislic(const char *p, qsizetype pocet, std::uint64_t &hodnota)
{
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    const int posun = int(8 - pocet) * 8;
    x = x << posun | 0x3030303030303030ULL >> (64 - posun);
    char osm[8];
    std::memcpy(osm, &x, 8);
    return OsmCislic(osm, hodnota);
}

// `Pocet` digits at `Od` of a line at least Od + Pocet long. The places are
// constants of the line's layout, so each field's reading is unrolled.
template <qsizetype Od, qsizetype Pocet>
bool Cislice(QByteArrayView r, std::uint64_t &hodnota)
{
    // The long numbers of an item line eight digits at a time.
    std::uint64_t h = 0;
    for (qsizetype i = 0; i < Pocet / 8; ++i) {
        std::uint64_t osm;
        if (!OsmCislic(r.data() + Od + 8 * i, osm))
            return false;
        h = h * 100'000'000 + osm;
    }
    constexpr qsizetype Zbyva = Pocet % 8;
    constexpr qsizetype Dalsi = Od + Pocet - Zbyva;
    if constexpr (Zbyva > 0) {
        if (Dalsi + 8 <= r.size()) {
            std::uint64_t zbytek;
            if (!MeneCislic(r.data() + Dalsi, Zbyva, zbytek))
                return false;
            std::uint64_t rad = 1;
            for (qsizetype i = 0; i < Zbyva; ++i)
                rad *= 10;
            hodnota = h * rad + zbytek;
            return true;
        }
        for (qsizetype i = Dalsi; i < Od + Pocet; ++i) {
            const char c = r[i];
            if (c < '0' || c > '9')
                return false;
            h = h * 10 + std::uint64_t(c - '0');
        }
    }
    hodnota = h;
    return true;
}

// The item line as the composer writes it: account "pppppp-zzzzzzzzzz",
// amount, variable symbol, "00" and the bank code. The rest (constant and
// specific symbol, message) does not decide where money goes.
#if defined(__SSE2__)
// Whether the bytes 0 to 50 are digits where an item line has them and the
// separators "-", " ", " ", " " at 6, 17, 33 and 44: four compares of
// sixteen bytes.
bool TvarPolozky(const char *r)
{
    const __m128i nula = _mm_set1_epi8('0');
    const __m128i devet = _mm_set1_epi8(9);
    const auto cislice = [&](const char *od) {
        const __m128i d = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(od)), nula);
        return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, devet), d)));
    };
    // Bit i of each mask is byte `od + i`; bytes 35 to 50 are the last
    // sixteen.
    return cislice(r) == 0xFFFFu - (1u << 6) && cislice(r + 16) == 0xFFFFu - (1u << 1)
        && cislice(r + 32) == 0xFFFFu - (1u << 1) - (1u << 12) && cislice(r + 35) == 0xFFFFu - (1u << 9)
        && r[6] == '-' && r[17] == ' ' && r[33] == ' ' && r[44] == ' ' && r[45] == '0' && r[46] == '0';
}

// `Pocet` (1 to 8) digits at `p`, known to be digits, where eight bytes can
// be read: the bytes after them are shifted out.
template <int Pocet>
std::uint64_t Cislo(const char *p)
{
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    // Digits less '0' never borrow; what a byte after them borrows goes up
    // into the bytes shifted out.
    return HodnotaOsmiCislic((x - 0x3030303030303030ULL) << ((8 - Pocet) * 8));
}
#endif

PrikazDavky CtiPolozku(QByteArrayView r)
{
    PrikazDavky p;
#if defined(__SSE2__)
    // The usual line, longer than its numbers by the symbols and message.
    if (r.size() >= 55) {
        const char *d = r.data();
        if (!TvarPolozky(d))
            return p;
        p.predcisli = std::uint32_t(Cislo<6>(d));
        p.zakladUctu = Cislo<8>(d + 7) * 100 + Cislo<2>(d + 15);
        p.halere = std::int64_t(Cislo<8>(d + 18) * 10'000'000 + Cislo<7>(d + 26));
        p.variabilniSymbol = Cislo<8>(d + 34) * 100 + Cislo<2>(d + 42);
        p.kodBanky = std::uint16_t(Cislo<4>(d + 47));
        p.citelny = 1;
        return p;
    }
#endif
    std::uint64_t predcisli = 0, zaklad = 0, halere = 0, vs = 0, kod = 0;
    if (r.size() < 51 || r[6] != '-' || r[17] != ' ' || r[33] != ' ' || r[44] != ' ' || r[45] != '0'
        || r[46] != '0' || !Cislice<0, 6>(r, predcisli) || !Cislice<7, 10>(r, zaklad)
        || !Cislice<18, 15>(r, halere) || !Cislice<34, 10>(r, vs) || !Cislice<47, 4>(r, kod))
        return p;
    p.predcisli = std::uint32_t(predcisli);
    p.zakladUctu = zaklad;
    p.halere = std::int64_t(halere);
    p.variabilniSymbol = vs;
    p.kodBanky = std::uint16_t(kod);
    p.citelny = 1;
    return p;
}

// An order in two words: the account's base (34 bits) and prefix (20),
// whether the line was readable, whether the hellers are held apart, the
// variable symbol's top 2 bits and the hellers' top 6 in the first; the
// symbol's low 32 bits, the bank code (14) and the hellers' low 18 in the
// second. The item line's widths (10, 6, 10 and 4 digits) fit; hellers of
// 2^24 and more (above 167,772 CZK) are held apart, in order.
constexpr int BityHaleru = 24;

bool HalereZvlast(const PrikazDavky &p)
{
    return std::uint64_t(p.halere) >> BityHaleru != 0;
}

std::array<std::uint64_t, 2> Zhusti(const PrikazDavky &p)
{
    const bool zvlast = HalereZvlast(p);
    const std::uint64_t halere = zvlast ? 0 : std::uint64_t(p.halere);
    const std::uint64_t a = p.zakladUctu | std::uint64_t(p.predcisli) << 34 | std::uint64_t(p.citelny != 0) << 54
                            | std::uint64_t(zvlast) << 55 | (p.variabilniSymbol >> 32) << 56 | (halere >> 18) << 58;
    const std::uint64_t b = (p.variabilniSymbol & 0xFFFFFFFFu) | std::uint64_t(p.kodBanky) << 32
                            | (halere & ((1 << 18) - 1)) << 46;
    return {a, b};
}

// `zvlast` gives the next of the hellers held apart.
template <typename Zvlast>
PrikazDavky Rozbal(const std::array<std::uint64_t, 2> &z, Zvlast &&zvlast)
{
    const std::uint64_t a = z[0];
    const std::uint64_t b = z[1];
    PrikazDavky p;
    p.zakladUctu = a & ((std::uint64_t(1) << 34) - 1);
    p.predcisli = std::uint32_t(a >> 34 & ((1 << 20) - 1));
    p.citelny = std::uint16_t(a >> 54 & 1);
    p.variabilniSymbol = (a >> 56 & 3) << 32 | (b & 0xFFFFFFFFu);
    p.kodBanky = std::uint16_t(b >> 32 & ((1 << 14) - 1));
    p.halere = a >> 55 & 1 ? zvlast() : std::int64_t((a >> 58) << 18 | b >> 46);
    return p;
}

bool JeKonecSkupiny(QByteArrayView r)
{
    const QByteArrayView t = r.trimmed();
    return t == "3 +" || t == "5 +";
}
} // namespace

std::uint64_t PrikazDavky::Otisk() const
{
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    h = Promichej(h ^ predcisli);
    h = Promichej(h ^ zakladUctu);
    h = Promichej(h ^ kodBanky);
    h = Promichej(h ^ std::uint64_t(halere));
    h = Promichej(h ^ variabilniSymbol);
    return h;
}

QString PrikazDavky::Ucet() const
{
    QString text;
    if (predcisli != 0)
        text = QString::number(predcisli) + u'-';
    return text + QString::number(zakladUctu) + u'/' + QStringLiteral("%1").arg(kodBanky, 4, 10, QLatin1Char('0'));
}

struct SestavovacOtisku::Hash
{
    EVP_MD_CTX *kontext = EVP_MD_CTX_new();
    ~Hash() { EVP_MD_CTX_free(kontext); }
};

SestavovacOtisku::SestavovacOtisku() : m_hash(std::make_unique<Hash>())
{
    if (!m_hash->kontext || EVP_DigestInit_ex(m_hash->kontext, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 unavailable");
}

SestavovacOtisku::~SestavovacOtisku() = default;

void SestavovacOtisku::Ocekavej(qsizetype prikazu)
{
    m_zhustene.reserve(std::size_t(std::max<qsizetype>(prikazu, 0)));
    NabidniVelkeStranky(m_zhustene.data(), m_zhustene.capacity() * sizeof(m_zhustene[0]));
}

void SestavovacOtisku::Pridej(QByteArrayView bajty)
{
    if (bajty.isEmpty())
        return;
    EVP_DigestUpdate(m_hash->kontext, bajty.data(), std::size_t(bajty.size()));
    qsizetype od = 0;
    const char *data = bajty.data();
    while (od < bajty.size()) {
        const void *nl = std::memchr(data + od, '\n', std::size_t(bajty.size() - od));
        if (!nl) {
            m_zbytek.append(data + od, bajty.size() - od);
            return;
        }
        const qsizetype konec = static_cast<const char *>(nl) - data;
        if (!m_zbytek.isEmpty()) {
            m_zbytek.append(data + od, konec - od);
            Radek(m_zbytek);
            m_zbytek.clear();
        } else {
            Radek(bajty.sliced(od, konec - od));
        }
        od = konec + 1;
    }
}

void SestavovacOtisku::Radek(QByteArrayView radek)
{
    if (radek.endsWith('\r'))
        radek.chop(1);
    // Item lines first: nearly every line is one, and no header or closing
    // line has an item's form.
    if (m_veSkupine) {
        if (const PrikazDavky p = CtiPolozku(radek); p.citelny) {
            m_zhustene.push_back(Zhusti(p));
            if (HalereZvlast(p))
                m_velkeHalere.push_back(p.halere);
            return;
        }
    }
    if (radek.startsWith("2 ")) {
        m_veSkupine = true;
        // "2 " account " " total " " ddmmyy: the payment date.
        std::uint64_t ddmmyy = 0;
        if (radek.size() >= 42 && Cislice<36, 6>(radek, ddmmyy))
            m_otisk.splatnost = QDate(2000 + int(ddmmyy % 100), int(ddmmyy / 100 % 100), int(ddmmyy / 10000));
        return;
    }
    if (JeKonecSkupiny(radek)) {
        m_veSkupine = false;
        return;
    }
    PrikazDavky p = CtiPolozku(radek);
    // Within a group every line is an order, also one the user broke; outside
    // (a header deleted in the preview) only lines of the item form are.
    if (m_veSkupine || p.citelny) {
        m_zhustene.push_back(Zhusti(p));
        if (HalereZvlast(p))
            m_velkeHalere.push_back(p.halere);
    }
}

OtiskDavky SestavovacOtisku::Dokonci()
{
    if (!m_zbytek.isEmpty()) {
        Radek(m_zbytek);
        m_zbytek.clear();
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> vysledek{};
    unsigned int delka = 0;
    EVP_DigestFinal_ex(m_hash->kontext, vysledek.data(), &delka);
    m_otisk.sha256 = QByteArray(reinterpret_cast<const char *>(vysledek.data()), qsizetype(delka));
    m_otisk.prikazy.reserve(m_zhustene.size());
    NabidniVelkeStranky(m_otisk.prikazy.data(), m_otisk.prikazy.capacity() * sizeof(PrikazDavky));
    m_otisk.otisky.reserve(m_zhustene.size());
    NabidniVelkeStranky(m_otisk.otisky.data(), m_otisk.otisky.capacity() * sizeof(std::uint64_t));
    std::size_t velka = 0;
    const auto zvlast = [this, &velka] { return m_velkeHalere[velka++]; };
    for (const std::array<std::uint64_t, 2> &z : m_zhustene) {
        const PrikazDavky &p = m_otisk.prikazy.emplace_back(Rozbal(z, zvlast));
        if (!p.citelny)
            continue;
        m_otisk.otisky.push_back(p.Otisk());
        // Far beyond any real batch, far below an overflow.
        m_otisk.celkemHalere = std::min(m_otisk.celkemHalere + p.halere, std::int64_t(1) << 62);
    }
    // Handed back before the sort (`= {}` would keep their memory).
    m_zhustene = decltype(m_zhustene)();
    m_velkeHalere = decltype(m_velkeHalere)();
    SeradOtisky(m_otisk.otisky);
    return std::move(m_otisk);
}

OtiskDavky OtiskZBajtu(QByteArrayView abo)
{
    SestavovacOtisku s;
    s.Pridej(abo);
    return s.Dokonci();
}

QByteArray ZhustenePrikazy(const std::vector<PrikazDavky> &prikazy)
{
    std::size_t zvlast = 0;
    for (const PrikazDavky &p : prikazy)
        zvlast += HalereZvlast(p);
    QByteArray bajty(qsizetype(8 + 16 * prikazy.size() + 8 * zvlast), Qt::Uninitialized);
    char *kam = bajty.data();
    const std::uint64_t pocet = prikazy.size();
    std::memcpy(kam, &pocet, 8);
    kam += 8;
    char *velke = kam + 16 * prikazy.size();
    for (const PrikazDavky &p : prikazy) {
        const std::array<std::uint64_t, 2> z = Zhusti(p);
        std::memcpy(kam, z.data(), 16);
        kam += 16;
        if (HalereZvlast(p)) {
            std::memcpy(velke, &p.halere, 8);
            velke += 8;
        }
    }
    return bajty;
}

std::optional<std::vector<PrikazDavky>> RozbalenePrikazy(QByteArrayView bajty)
{
    std::uint64_t pocet = 0;
    if (bajty.size() < 8)
        return std::nullopt;
    std::memcpy(&pocet, bajty.data(), 8);
    const std::size_t zbyva = std::size_t(bajty.size()) - 8;
    if (pocet > zbyva / 16)
        return std::nullopt;
    const char *zaznam = bajty.data() + 8;
    const char *velke = zaznam + 16 * pocet;
    const char *const konec = bajty.data() + bajty.size();
    std::vector<PrikazDavky> prikazy;
    prikazy.reserve(std::size_t(pocet));
    bool chybi = false;
    const auto dalsi = [&velke, konec, &chybi] {
        std::int64_t halere = 0;
        if (konec - velke < 8) {
            chybi = true;
            return halere;
        }
        std::memcpy(&halere, velke, 8);
        velke += 8;
        return halere;
    };
    for (std::uint64_t i = 0; i < pocet; ++i, zaznam += 16) {
        std::array<std::uint64_t, 2> z;
        std::memcpy(z.data(), zaznam, 16);
        prikazy.push_back(Rozbal(z, dalsi));
    }
    if (chybi || velke != konec)
        return std::nullopt;
    return prikazy;
}

void SeradOtisky(std::vector<std::uint64_t> &otisky)
{
    // Fingerprints are hashes, spread evenly: one pass into 2^16 buckets by
    // their top bits leaves a few in each, which are then sorted where they
    // lie. Many equal fingerprints (a batch of one order repeated) share a
    // bucket, which a general sort takes.
    constexpr int Posun = 48;
    if (otisky.size() < 1024) {
        std::sort(otisky.begin(), otisky.end());
        return;
    }
    std::vector<std::size_t> zacatky((std::size_t(1) << (64 - Posun)) + 1);
    for (const std::uint64_t o : otisky)
        ++zacatky[(o >> Posun) + 1];
    for (std::size_t i = 1; i < zacatky.size(); ++i)
        zacatky[i] += zacatky[i - 1];
    std::vector<std::size_t> kam(zacatky.begin(), zacatky.end() - 1);
    std::vector<std::uint64_t> pomocne(otisky.size());
    for (const std::uint64_t o : otisky)
        pomocne[kam[o >> Posun]++] = o;
    for (std::size_t k = 0; k + 1 < zacatky.size(); ++k) {
        const auto od = pomocne.begin() + std::ptrdiff_t(zacatky[k]);
        const auto po = pomocne.begin() + std::ptrdiff_t(zacatky[k + 1]);
        if (po - od > 16) {
            std::sort(od, po);
            continue;
        }
        for (auto i = od + 1; i < po; ++i) {
            const std::uint64_t o = *i;
            auto j = i;
            for (; j != od && o < *(j - 1); --j)
                *j = *(j - 1);
            *j = o;
        }
    }
    otisky.swap(pomocne);
}
