#include "abo/VarovaniExportu.h"

#include "abo/RadekTabulky.h"
#include "accounts/CteniUctu.h"
#include "accounts/SeznamKoduBank.h"
#include "common/RidiciZnaky.h"
#include "common/VelkeStranky.h"
#include "table/TabulkaPlateb.h"
#include "table/TextNaCislo.h"

#include <QHash>
#include <array>
#include <bit>
#include <vector>

namespace {

// The four fields as the composer writes them, as numbers.
struct Klic
{
    quint64 ucet = 0;      // prefix and base, 16 digits
    quint64 symbolKod = 0; // variable symbol * 10^4 + bank code
    qint64 halere = 0;

    bool operator==(const Klic &) const = default;
};

quint64 Hash(const Klic &k)
{
    // A multiply-xorshift mix of the three words; the table's size is a
    // power of two, so the low bits must be well stirred.
    quint64 h = k.ucet * 0x9E3779B97F4A7C15ULL;
    h ^= (h >> 29) + k.symbolKod * 0xBF58476D1CE4E5B9ULL;
    h ^= (h >> 31) + quint64(k.halere) * 0x94D049BB133111EBULL;
    return h ^ (h >> 32);
}

// Open addressing over the rows: a slot holds a row and 32 bits of its key's
// hash, so a million rows take no node each and no copy of their keys; a row
// whose hash bits match is read again and compared in full.
class OpakovanePlatby
{
public:
    explicit OpakovanePlatby(qsizetype radku)
        : m_maska(std::bit_ceil(std::size_t(qMax<qsizetype>(radku, 8)) * 2) - 1)
    {
        m_sloty.reserve(m_maska + 1);
        NabidniVelkeStranky(m_sloty.data(), (m_maska + 1) * sizeof(Slot));
        m_sloty.resize(m_maska + 1);
    }

    // The table is far larger than the processor's caches: a row's slot is
    // fetched while the rows before it are handled.
    void Predvyber(quint64 hash) const
    {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(&m_sloty[hash & m_maska]);
#else
        Q_UNUSED(hash);
#endif
    }

    // The first row with the same key, or 0 after noting this row as the
    // first. `klicRadku` gives the key of an earlier row.
    template <typename KlicRadku>
    qint32 Prvni(const Klic &klic, quint64 hash, qint32 radek, const KlicRadku &klicRadku)
    {
        const auto otisk = quint32(hash >> 32);
        for (std::size_t i = hash & m_maska;; i = (i + 1) & m_maska) {
            Slot &slot = m_sloty[i];
            if (slot.radek == 0) {
                slot = {otisk, radek};
                return 0;
            }
            if (slot.otisk == otisk && klicRadku(slot.radek) == klic)
                return slot.radek;
        }
    }

private:
    struct Slot
    {
        quint32 otisk = 0;
        qint32 radek = 0; // 0: free
    };
    std::vector<Slot> m_sloty;
    std::size_t m_maska;
};

using PoleRadku = std::array<QByteArrayView, TPolozka::PocetPoli>;

// One row read for the checks.
struct RozebranyRadek
{
    PoleRadku pole;
    std::optional<CastiUctu> ucet;
    std::optional<int> kod;
    std::optional<Klic> klic;
    quint64 hash = 0;
};

std::optional<Klic> KlicPoli(const std::optional<CastiUctu> &ucet, const std::optional<int> &kod,
                             const PoleRadku &pole)
{
    if (!ucet || !kod)
        return std::nullopt;
    const std::optional<qint64> halere = TextNaHalere(pole[2]);
    const std::optional<quint64> symbol = PrectiSymbol(Pohled(pole[3]));
    if (!halere || !symbol)
        return std::nullopt;
    return Klic{ucet->Cislo(), *symbol * 10'000 + quint64(*kod), *halere};
}

void Rozeber(const TabulkaPlateb &tabulka, int r, RozebranyRadek &radek)
{
    radek.pole = PoleRadkuUtf8(tabulka.RadekUtf8(r));
    radek.ucet = PrectiUcet(Pohled(radek.pole[0]));
    radek.kod = PrectiKodBanky(Pohled(radek.pole[1]));
    radek.klic = KlicPoli(radek.ucet, radek.kod, radek.pole);
    if (radek.klic)
        radek.hash = Hash(*radek.klic);
}

// Four digits, zeros on the left, as the composer writes the code.
QString KodBanky(int kod)
{
    const char16_t cislice[4] = {char16_t(u'0' + kod / 1000), char16_t(u'0' + kod / 100 % 10),
                                 char16_t(u'0' + kod / 10 % 10), char16_t(u'0' + kod % 10)};
    return QString(reinterpret_cast<const QChar *>(cislice), 4);
}

QString Ukazka(QByteArrayView pole)
{
    QString text = QString::fromUtf8(pole).trimmed();
    NahradRidiciZnaky(text);
    return text;
}

} // namespace

// Rows are read a block ahead of their look-up in the table of repeats, so
// that a row's slot is fetched while the rows before it are handled.
struct HledaniVarovani::Stav
{
    static constexpr int Blok = 32;

    Stav(const TabulkaPlateb &t, const SeznamKoduBank &s)
        : tabulka(t), seznam(s), opakovane(t.PocetZaznamu()),
          mimoSeznam(QStringLiteral(" není v seznamu kódů bank (") + s.KratkyPopis() + u')')
    {
    }

    void Pridej(int r)
    {
        if (blok[std::size_t(vBloku)].klic)
            opakovane.Predvyber(blok[std::size_t(vBloku)].hash);
        cisla[std::size_t(vBloku)] = r;
        if (++vBloku == Blok)
            Zpracuj();
    }
    void Zpracuj();
    void ZpracujRadek(int r, const RozebranyRadek &radek);

    const TabulkaPlateb &tabulka;
    const SeznamKoduBank &seznam;
    OpakovanePlatby opakovane;
    // Rows whose fields are not all numbers (the refusing checks stop these
    // before an export; the printout may still ask) compare by their text.
    QHash<QByteArray, qint32> opakovaneTexty;
    const QString mimoSeznam;
    std::array<RozebranyRadek, Blok> blok;
    std::array<int, Blok> cisla{};
    int vBloku = 0;
    QList<VarovaniRadku> varovani;
};

void HledaniVarovani::Stav::Zpracuj()
{
    for (int i = 0; i < vBloku; ++i)
        ZpracujRadek(cisla[std::size_t(i)], blok[std::size_t(i)]);
    vBloku = 0;
}

void HledaniVarovani::Stav::ZpracujRadek(int r, const RozebranyRadek &radek)
{
    static const QString opakovani = QStringLiteral(" (stejný účet, kód banky, částka i variabilní symbol)");
    const PoleRadku &pole = radek.pole;
    // Built by appending, without formatting per row: in a batch where
    // every row warns, the texts are most of the work.
    QString nalezy;
    const auto pripoj = [&nalezy](std::initializer_list<QStringView> casti) {
        if (!nalezy.isEmpty())
            nalezy += QLatin1String("; ");
        for (const QStringView cast : casti)
            nalezy += cast;
    };

    if (!radek.ucet) {
        pripoj({u"číslo účtu „", Ukazka(pole[0]), u"“ nelze přečíst"});
    } else {
        switch (ZkontrolujCislice(*radek.ucet)) {
        case KontrolaCislic::Plati:
            break;
        case KontrolaCislic::ChybnePredcisli:
            pripoj({u"předčíslí účtu ", Ukazka(pole[0]), u" nesplňuje kontrolu číslic"});
            break;
        case KontrolaCislic::ChybnyZaklad:
            pripoj({u"číslo účtu ", Ukazka(pole[0]), u" nesplňuje kontrolu číslic"});
            break;
        case KontrolaCislic::NulovyZaklad:
            pripoj({u"účet ", Ukazka(pole[0]), u" má základní číslo ze samých nul"});
            break;
        }
    }

    if (!radek.kod) {
        pripoj({u"kód banky „", Ukazka(pole[1]), u"“ nelze přečíst"});
    } else if (!seznam.ObsahujeKod(*radek.kod)) {
        pripoj({u"kód banky ", KodBanky(*radek.kod), mimoSeznam});
    }

    qint32 prvni = 0;
    if (radek.klic) {
        // An earlier row is read again only when 32 bits of its hash match.
        const auto klicRadku = [this](qint32 r) {
            RozebranyRadek drivejsi;
            Rozeber(tabulka, r, drivejsi);
            return drivejsi.klic;
        };
        prvni = opakovane.Prvni(*radek.klic, radek.hash, r, klicRadku);
    } else {
        QByteArray text;
        for (std::size_t p = 0; p < 4; ++p)
            text += QString::fromUtf8(pole[p]).trimmed().toUtf8() + TabulkaPlateb::OddelovacPoli;
        const auto it = opakovaneTexty.constFind(text);
        if (it != opakovaneTexty.cend())
            prvni = *it;
        else
            opakovaneTexty.insert(text, r);
    }
    if (prvni != 0) {
        pripoj({u"opakuje záznam ", QString::number(prvni), opakovani});
    }

    if (!nalezy.isEmpty())
        varovani.append({r, nalezy});
}

HledaniVarovani::HledaniVarovani(const TabulkaPlateb &tabulka, const SeznamKoduBank &seznam)
    : m_stav(std::make_unique<Stav>(tabulka, seznam))
{
}

HledaniVarovani::~HledaniVarovani() = default;

void HledaniVarovani::Radek(int radek, const std::array<QByteArrayView, TPolozka::PocetPoli> &pole,
                            const CastiUctu &ucet, int kodBanky, qint64 halere, quint64 variabilniSymbol)
{
    RozebranyRadek &r = m_stav->blok[std::size_t(m_stav->vBloku)];
    r.pole = pole;
    r.ucet = ucet;
    r.kod = kodBanky;
    r.klic = Klic{ucet.Cislo(), variabilniSymbol * 10'000 + quint64(kodBanky), halere};
    r.hash = Hash(*r.klic);
    m_stav->Pridej(radek);
}

QList<VarovaniRadku> HledaniVarovani::Dokonci()
{
    m_stav->Zpracuj();
    return std::move(m_stav->varovani);
}

QList<VarovaniRadku> NajdiVarovani(const TabulkaPlateb &tabulka, const SeznamKoduBank &seznam)
{
    HledaniVarovani hledani(tabulka, seznam);
    const int pocet = tabulka.PocetZaznamu();
    for (int r = 1; r <= pocet; ++r) {
        Rozeber(tabulka, r, hledani.m_stav->blok[std::size_t(hledani.m_stav->vBloku)]);
        hledani.m_stav->Pridej(r);
    }
    return hledani.Dokonci();
}

QString RadekVarovani(const VarovaniRadku &varovani)
{
    return QStringLiteral("Záznam ") + QString::number(varovani.radek) + QLatin1String(": ") + varovani.text;
}
