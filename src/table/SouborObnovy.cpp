/*
 * Saves the table's rows to a recovery file and reads them back. The layout is a fixed marker
 * line, a QDataStream header (write time in milliseconds, payment date as ISO text, row count),
 * then each row as a four-byte big-endian length and its bytes. Zapis gathers rows into chunks of
 * about one mebibyte before each write; Cti rejects the whole file on any short read, wrong field
 * count or leftover bytes.
 */
#include "table/SouborObnovy.h"

#include "common/DuvodChyby.h"
#include "common/VelmoraChyba.h"
#include "table/TabulkaPlateb.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>

namespace {
const QByteArray Znacka = QByteArrayLiteral("VelmoraFIO obnova 1\n");
constexpr qsizetype VelikostKusu = qsizetype(1) << 20;

[[noreturn]] void HlasChybuZapisu(const QString &nazev, const QIODevice &zarizeni)
{
    const int cislo = errno; // called at once after the failed call
    throw VelmoraChyba(QStringLiteral("Soubor „%1“ nelze uložit: %2.")
                           .arg(QDir::toNativeSeparators(nazev), DuvodChybyZapisu(zarizeni, cislo)));
}

bool CtiHlavicku(QDataStream &proud, SouborObnovy::Hlavicka &hlavicka)
{
    QByteArray znacka(Znacka.size(), Qt::Uninitialized);
    // A missing or different marker rejects the file before anything else is parsed.
    if (proud.readRawData(znacka.data(), int(znacka.size())) != znacka.size() || znacka != Znacka)
        return false;
    qint64 kdy = 0;
    QString datum;
    // Read in the order Zapis writes them; a negative count is treated as damage.
    proud >> kdy >> datum >> hlavicka.pocet;
    if (proud.status() != QDataStream::Ok || hlavicka.pocet < 0)
        return false;
    hlavicka.kdy = QDateTime::fromMSecsSinceEpoch(kdy, Qt::UTC);
    hlavicka.datum = QDate::fromString(datum, Qt::ISODate);
    return true;
}
} // namespace

void SouborObnovy::Zapis(const QString &cesta, const TabulkaPlateb &tabulka, const QDate &datum, const QDateTime &kdy)
{
    QSaveFile f(cesta);
    // errno is cleared before each call whose failure is reported, so a stale value is not given
    // as the cause.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        HlasChybuZapisu(cesta, f);
    QByteArray kus;
    {
        QDataStream hlavicka(&kus, QIODevice::WriteOnly);
        hlavicka.writeRawData(Znacka.constData(), int(Znacka.size()));
        hlavicka << kdy.toMSecsSinceEpoch() << (datum.isValid() ? datum.toString(Qt::ISODate) : QString())
                 << qint64(tabulka.PocetZaznamu());
    }
    const auto vyprazdni = [&] {
        errno = 0;
        // A short write throws; the QSaveFile is then destroyed without commit, so any earlier
        // file at cesta stays as it was.
        if (f.write(kus) != kus.size())
            HlasChybuZapisu(cesta, f);
        kus.resize(0);
    };
    for (int r = 1; r <= tabulka.PocetZaznamu(); ++r) {
        const QByteArrayView radek = tabulka.RadekUtf8(r);
        const quint32 delka = quint32(radek.size());
        // For a row of 300 bytes this gives 00 00 01 2C.
        const char bajty[4] = {char(delka >> 24), char(delka >> 16), char(delka >> 8), char(delka)};
        kus.append(bajty, 4);
        kus.append(radek);
        if (kus.size() >= VelikostKusu)
            vyprazdni();
    }
    // Writes the last partial chunk; with no rows it is the header alone.
    vyprazdni();
    errno = 0;
    // Only commit replaces the target file, so a reader never finds half a file there.
    if (!f.commit())
        HlasChybuZapisu(cesta, f);
}

std::optional<SouborObnovy::Hlavicka> SouborObnovy::CtiHlavicku(const QString &cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream proud(&f);
    Hlavicka hlavicka;
    if (!::CtiHlavicku(proud, hlavicka))
        return std::nullopt;
    return hlavicka;
}

std::optional<SouborObnovy::Obsah> SouborObnovy::Cti(const QString &cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Obsah obsah;
    QDataStream proud(&f);
    if (!::CtiHlavicku(proud, obsah.hlavicka))
        return std::nullopt;
    const QByteArray data = f.readAll();
    qsizetype i = 0;
    // The count comes from the file, so the reservation is capped by the data size: each row costs
    // at least ten bytes (four of length and the separators), and a damaged count cannot reserve
    // huge memory.
    obsah.radky.reserve(std::size_t(std::min<qint64>(obsah.hlavicka.pocet, data.size() / 10 + 1)));
    for (qint64 r = 0; r < obsah.hlavicka.pocet; ++r) {
        if (data.size() - i < 4)
            return std::nullopt;
        const auto *b = reinterpret_cast<const uchar *>(data.constData() + i);
        const qsizetype delka = qsizetype(quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3]);
        i += 4;
        if (data.size() - i < delka)
            return std::nullopt;
        QByteArray radek = data.mid(i, delka);
        i += delka;
        // A row of any other field count would put its cells in the wrong
        // columns: the file is damaged.
        if (radek.count(TabulkaPlateb::OddelovacPoli) != TabulkaPlateb::PocetSloupcu - 1)
            return std::nullopt;
        obsah.radky.push_back(std::move(radek));
    }
    // Bytes left after the counted rows also mark the file as damaged.
    if (i != data.size())
        return std::nullopt;
    return obsah;
}
