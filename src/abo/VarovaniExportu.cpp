#include "abo/VarovaniExportu.h"

#include "abo/RadekTabulky.h"
#include "accounts/CteniUctu.h"
#include "accounts/SeznamKoduBank.h"
#include "common/RidiciZnaky.h"
#include "table/TabulkaPlateb.h"
#include "table/TextNaCislo.h"

#include <QHash>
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
    // power of two, so the high bits must be well stirred.
    quint64 h = k.ucet * 0x9E3779B97F4A7C15ULL;
    h ^= (h >> 29) + k.symbolKod * 0xBF58476D1CE4E5B9ULL;
    h ^= (h >> 31) + quint64(k.halere) * 0x94D049BB133111EBULL;
    return h ^ (h >> 32);
}

// Open addressing over the rows' keys: a million rows without a node each.
class OpakovanePlatby
{
public:
    explicit OpakovanePlatby(qsizetype radku)
        : m_sloty(std::bit_ceil(std::size_t(qMax<qsizetype>(radku, 8)) * 2), 0), m_maska(m_sloty.size() - 1)
    {
        m_klice.reserve(std::size_t(radku));
    }

    // The first row with the same key, or 0 after noting this row as the first.
    qint32 Prvni(const Klic &klic, qint32 radek)
    {
        for (std::size_t i = Hash(klic) & m_maska;; i = (i + 1) & m_maska) {
            const qint32 index = m_sloty[i];
            if (index == 0) {
                m_klice.push_back({klic, radek});
                m_sloty[i] = qint32(m_klice.size());
                return 0;
            }
            const Zaznam &z = m_klice[std::size_t(index - 1)];
            if (z.klic == klic)
                return z.radek;
        }
    }

private:
    struct Zaznam
    {
        Klic klic;
        qint32 radek;
    };
    std::vector<qint32> m_sloty; // 1 + index into m_klice, 0 when free
    std::vector<Zaznam> m_klice;
    std::size_t m_maska;
};

QString Ukazka(QByteArrayView pole)
{
    QString text = QString::fromUtf8(pole).trimmed();
    NahradRidiciZnaky(text);
    return text;
}

} // namespace

QList<VarovaniRadku> NajdiVarovani(const TabulkaPlateb &tabulka, const SeznamKoduBank &seznam)
{
    QList<VarovaniRadku> varovani;
    const int pocet = tabulka.PocetZaznamu();
    OpakovanePlatby opakovane(pocet);
    // Rows whose fields are not all numbers (the refusing checks stop these
    // before an export; the printout may still ask) compare by their text.
    QHash<QByteArray, qint32> opakovaneTexty;

    for (int r = 1; r <= pocet; ++r) {
        const auto pole = PoleRadkuUtf8(tabulka.RadekUtf8(r));
        QString nalezy;
        const auto pridej = [&nalezy](const QString &text) {
            if (!nalezy.isEmpty())
                nalezy += QStringLiteral("; ");
            nalezy += text;
        };

        const std::optional<CastiUctu> ucet = PrectiUcet(Pohled(pole[0]));
        if (!ucet) {
            pridej(QStringLiteral("číslo účtu „%1“ nelze přečíst").arg(Ukazka(pole[0])));
        } else {
            switch (ZkontrolujCislice(*ucet)) {
            case KontrolaCislic::Plati:
                break;
            case KontrolaCislic::ChybnePredcisli:
                pridej(QStringLiteral("předčíslí účtu %1 nesplňuje kontrolu číslic").arg(Ukazka(pole[0])));
                break;
            case KontrolaCislic::ChybnyZaklad:
                pridej(QStringLiteral("číslo účtu %1 nesplňuje kontrolu číslic").arg(Ukazka(pole[0])));
                break;
            case KontrolaCislic::NulovyZaklad:
                pridej(QStringLiteral("účet %1 má základní číslo ze samých nul").arg(Ukazka(pole[0])));
                break;
            }
        }

        const std::optional<int> kod = PrectiKodBanky(Pohled(pole[1]));
        if (!kod)
            pridej(QStringLiteral("kód banky „%1“ nelze přečíst").arg(Ukazka(pole[1])));
        else if (!seznam.ObsahujeKod(*kod))
            pridej(QStringLiteral("kód banky %1 není v seznamu kódů bank (%2)")
                       .arg(*kod, 4, 10, QLatin1Char('0'))
                       .arg(seznam.KratkyPopis()));

        std::optional<qint64> halere = HalereObvyklehoTvaru(Pohled(pole[2]));
        if (!halere)
            halere = TextNaHalere(pole[2]);
        const std::optional<quint64> symbol = PrectiSymbol(Pohled(pole[3]));
        qint32 prvni = 0;
        if (ucet && kod && halere && symbol) {
            prvni = opakovane.Prvni({ucet->Cislo(), *symbol * 10'000 + quint64(*kod), *halere}, r);
        } else {
            QByteArray text;
            for (int i = 0; i < 4; ++i)
                text += QString::fromUtf8(pole[std::size_t(i)]).trimmed().toUtf8() + TabulkaPlateb::OddelovacPoli;
            const auto it = opakovaneTexty.constFind(text);
            if (it != opakovaneTexty.cend())
                prvni = *it;
            else
                opakovaneTexty.insert(text, r);
        }
        if (prvni != 0)
            pridej(QStringLiteral("opakuje záznam %1 (stejný účet, kód banky, částka i variabilní symbol)").arg(prvni));

        if (!nalezy.isEmpty())
            varovani.append({r, nalezy});
    }
    return varovani;
}

QString RadekVarovani(const VarovaniRadku &varovani)
{
    return QStringLiteral("Záznam %1: %2").arg(varovani.radek).arg(varovani.text);
}
