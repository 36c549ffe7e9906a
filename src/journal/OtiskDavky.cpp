#include "journal/OtiskDavky.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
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

bool Cislice(QByteArrayView r, qsizetype od, qsizetype pocet, std::uint64_t &hodnota)
{
    std::uint64_t h = 0;
    for (qsizetype i = od; i < od + pocet; ++i) {
        const char c = r[i];
        if (c < '0' || c > '9')
            return false;
        h = h * 10 + std::uint64_t(c - '0');
    }
    hodnota = h;
    return true;
}

// The item line as the composer writes it: account "pppppp-zzzzzzzzzz",
// amount, variable symbol, "00" and the bank code. The rest (constant and
// specific symbol, message) does not decide where money goes.
PrikazDavky CtiPolozku(QByteArrayView r)
{
    PrikazDavky p;
    std::uint64_t predcisli = 0, zaklad = 0, halere = 0, vs = 0, kod = 0;
    if (r.size() < 51 || r[6] != '-' || r[17] != ' ' || r[33] != ' ' || r[44] != ' ' || r[45] != '0'
        || r[46] != '0' || !Cislice(r, 0, 6, predcisli) || !Cislice(r, 7, 10, zaklad)
        || !Cislice(r, 18, 15, halere) || !Cislice(r, 34, 10, vs) || !Cislice(r, 47, 4, kod))
        return p;
    p.predcisli = std::uint32_t(predcisli);
    p.zakladUctu = zaklad;
    p.halere = std::int64_t(halere);
    p.variabilniSymbol = vs;
    p.kodBanky = std::uint16_t(kod);
    p.citelny = 1;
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
    m_otisk.prikazy.reserve(std::size_t(std::max<qsizetype>(prikazu, 0)));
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
    if (radek.startsWith("2 ")) {
        m_veSkupine = true;
        // "2 " account " " total " " ddmmyy: the payment date.
        std::uint64_t ddmmyy = 0;
        if (radek.size() >= 42 && Cislice(radek, 36, 6, ddmmyy))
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
    if (m_veSkupine || p.citelny)
        m_otisk.prikazy.push_back(p);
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
    m_otisk.otisky.reserve(m_otisk.prikazy.size());
    for (const PrikazDavky &p : m_otisk.prikazy) {
        if (!p.citelny)
            continue;
        m_otisk.otisky.push_back(p.Otisk());
        // Far beyond any real batch, far below an overflow.
        m_otisk.celkemHalere = std::min(m_otisk.celkemHalere + p.halere, std::int64_t(1) << 62);
    }
    SeradOtisky(m_otisk.otisky);
    return std::move(m_otisk);
}

OtiskDavky OtiskZBajtu(QByteArrayView abo)
{
    SestavovacOtisku s;
    s.Pridej(abo);
    return s.Dokonci();
}

void SeradOtisky(std::vector<std::uint64_t> &otisky)
{
    // Four passes of 16 bits.
    std::vector<std::uint64_t> pomocne(otisky.size());
    std::vector<std::size_t> pocty(1 << 16);
    for (int posun = 0; posun < 64; posun += 16) {
        std::fill(pocty.begin(), pocty.end(), 0);
        for (const std::uint64_t o : otisky)
            ++pocty[(o >> posun) & 0xFFFF];
        std::size_t soucet = 0;
        for (std::size_t &p : pocty) {
            const std::size_t n = p;
            p = soucet;
            soucet += n;
        }
        for (const std::uint64_t o : otisky)
            pomocne[pocty[(o >> posun) & 0xFFFF]++] = o;
        otisky.swap(pomocne);
    }
}
