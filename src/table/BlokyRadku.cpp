#include "table/BlokyRadku.h"

#include "table/TabulkaPlateb.h"

#include <QStringEncoder>

#include <cstring>

namespace {
// Small enough that a few rows kept from a large batch (in the undo history,
// say) hold little memory beside them.
constexpr qsizetype VelikostBloku = 64 * 1024 - 64;
// A longer row is allocated alone.
constexpr qsizetype NejdelsiVBloku = VelikostBloku / 16;
} // namespace

char *BlokyRadku::Misto(qsizetype delka)
{
    if (delka + 1 > NejdelsiVBloku)
        return nullptr;
    if (delka + 1 > m_zbyva) {
        m_blok = QByteArray(VelikostBloku, Qt::Uninitialized);
        m_volne = m_blok.data(); // not shared yet: no copy
        m_zbyva = VelikostBloku;
    }
    return m_volne;
}

QByteArray BlokyRadku::Radek(char *zacatek, qsizetype delka)
{
    // The block's bytes past the rows handed out belong to none of them, so
    // they are written while the block is shared.
    zacatek[delka] = '\0';
    m_volne += delka + 1;
    m_zbyva -= delka + 1;
    QByteArray::DataPointer sdilena = m_blok.data_ptr(); // one more reference to the block
    sdilena.setBegin(zacatek);
    sdilena.size = delka;
    return QByteArray(std::move(sdilena));
}

QByteArray BlokyRadku::Sloz(const std::array<QByteArrayView, TPolozka::PocetPoli> &pole)
{
    qsizetype delka = TPolozka::PocetPoli - 1;
    for (const QByteArrayView p : pole)
        delka += p.size();
    char *const zacatek = Misto(delka);
    if (!zacatek)
        return TabulkaPlateb::SlozRadekUtf8(pole);
    // Fields that lie one after another with one byte between them (a line
    // of a file split at its tabs) go in one copy, and only the bytes
    // between them change.
    bool zaSebou = pole[0].data() != nullptr;
    for (std::size_t i = 1; zaSebou && i < pole.size(); ++i)
        zaSebou = pole[i].data() == pole[i - 1].data() + pole[i - 1].size() + 1;
    if (zaSebou) {
        std::memcpy(zacatek, pole[0].data(), std::size_t(delka));
        qsizetype od = 0;
        for (std::size_t i = 0; i + 1 < pole.size(); ++i) {
            od += pole[i].size();
            zacatek[od++] = TabulkaPlateb::OddelovacPoli;
        }
        return Radek(zacatek, delka);
    }
    char *kam = zacatek;
    for (std::size_t i = 0; i < pole.size(); ++i) {
        if (i > 0)
            *kam++ = TabulkaPlateb::OddelovacPoli;
        if (!pole[i].isEmpty())
            std::memcpy(kam, pole[i].data(), std::size_t(pole[i].size()));
        kam += pole[i].size();
    }
    return Radek(zacatek, delka);
}

QByteArray BlokyRadku::Sloz(const std::array<QStringView, TPolozka::PocetPoli> &pole)
{
    // Encoded aside first, so that the row takes its exact length of the
    // block (at most three bytes of UTF-8 for each UTF-16 unit).
    qsizetype nejvic = TPolozka::PocetPoli - 1;
    for (const QStringView p : pole)
        nejvic += p.size() * 3;
    if (m_pracovni.size() < nejvic)
        m_pracovni.resize(nejvic);
    QStringEncoder koder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    char *const zacatek = m_pracovni.data();
    char *kam = zacatek;
    for (std::size_t i = 0; i < pole.size(); ++i) {
        if (i > 0)
            *kam++ = TabulkaPlateb::OddelovacPoli;
        kam = koder.appendToBuffer(kam, pole[i]);
    }
    const qsizetype delka = kam - zacatek;
    char *const cil = Misto(delka);
    if (!cil)
        return QByteArray(zacatek, delka);
    std::memcpy(cil, zacatek, std::size_t(delka));
    return Radek(cil, delka);
}
