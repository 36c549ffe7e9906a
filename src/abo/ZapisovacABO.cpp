/*
 * Encodes lines into an in-memory byte buffer and hands the buffer to the device whenever it
 * reaches about one mebibyte, so memory stays bounded however long the batch is. Each flushed
 * block is counted in the written total and then shown to the optional observer, in file order.
 * UlozABOAtomicky wraps the writer in an atomic save and finishes it only after the filling
 * callback returns.
 */
#include "abo/ZapisovacABO.h"

#include "abo/ChybaZapisu.h"
#include "abo/Kodovani1250.h"
#include "abo/UlozeniSouboru.h"

#include <QFileDevice>

#include <cerrno>

namespace {
// Large enough that writes cost little, small enough to stay out of the way.
constexpr qsizetype VelikostDavky = 1 << 20;
} // namespace

ZapisovacABO::ZapisovacABO(QIODevice &zarizeni, const QString &nazev)
    : m_zarizeni(zarizeni), m_nazev(nazev)
{
    if (m_nazev.isEmpty())
        if (const auto *soubor = qobject_cast<const QFileDevice *>(&zarizeni))
            m_nazev = soubor->fileName();
    // One line may push the buffer past the threshold before the flush, so the extra headroom lets
    // that last short line fit without a reallocation.
    m_buffer.reserve(VelikostDavky + 256);
}

void ZapisovacABO::ZapisRadek(QStringView radek)
{
    PridejRadek1250(m_buffer, radek);
    if (m_buffer.size() >= VelikostDavky)
        Vyprazdni();
}

void ZapisovacABO::ZapisBajty(QByteArrayView bajty)
{
    m_buffer.append(bajty);
    if (m_buffer.size() >= VelikostDavky)
        Vyprazdni();
}

void ZapisovacABO::Dokonci()
{
    Vyprazdni();
}

void ZapisovacABO::Vyprazdni()
{
    if (m_buffer.isEmpty())
        return;
    // Cleared before the write so that any errno seen after a short write comes from this write
    // and not an earlier call.
    errno = 0;
    if (m_zarizeni.write(m_buffer) != m_buffer.size())
        HlasChybuZapisu(m_nazev, m_zarizeni);
    if (m_pozorovatel)
        m_pozorovatel(m_buffer);
    // The total grows only here, while ZapsanoBajtu adds the pending buffer, so it reports every
    // byte accepted so far.
    m_zapsano += m_buffer.size();
    m_buffer.resize(0); // keeps the capacity
}

void UlozABOAtomicky(const QString &cesta, const std::function<void(ZapisovacABO &)> &plneni)
{
    UlozAtomicky(cesta, [&](QFileDevice &soubor) {
        ZapisovacABO zapisovac(soubor, cesta);
        plneni(zapisovac);
        // Reached only when `plneni` returns normally; after an exception the buffered tail is
        // never written.
        zapisovac.Dokonci();
    });
}
