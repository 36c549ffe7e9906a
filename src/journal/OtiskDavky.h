#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// One order as the journal keeps it: the fields that decide where money goes,
// read back from an item line of the file and held in their normal form
// (numbers without the padding zeros), so that "000019-0001803729684" and
// "19-1803729684" are the same account.
struct PrikazDavky
{
    std::uint64_t zakladUctu = 0;
    std::uint64_t variabilniSymbol = 0;
    std::int64_t halere = 0;
    std::uint32_t predcisli = 0;
    std::uint16_t kodBanky = 0;
    std::uint16_t citelny = 0; // 0: the line had no item form, the fields are empty

    // The order's fingerprint. Stored in journals: changing it needs a new
    // schema version.
    std::uint64_t Otisk() const;
    // "19-1803729684/0800".
    QString Ucet() const;
};
static_assert(sizeof(PrikazDavky) == 32);

// What the journal keeps of one batch, read from the bytes that were saved or
// sent (the preview can be edited, so the table is not the source).
struct OtiskDavky
{
    QByteArray sha256;                   // of the whole file, 32 bytes
    QDate splatnost;                     // from the group header; invalid when none
    std::vector<PrikazDavky> prikazy;    // in the file's order: row R is prikazy[R-1]
    std::vector<std::uint64_t> otisky;   // fingerprints of the readable orders, sorted
    std::int64_t celkemHalere = 0;       // sum of the readable orders

    qint64 Prikazu() const { return qint64(prikazy.size()); }
};

// Reads a file's bytes as they pass (written to a file, standard output or
// the bank), so a large batch is never read twice.
class SestavovacOtisku
{
public:
    SestavovacOtisku();
    ~SestavovacOtisku();
    SestavovacOtisku(const SestavovacOtisku &) = delete;
    SestavovacOtisku &operator=(const SestavovacOtisku &) = delete;

    // About how many orders will come: their records are held at once, so a
    // large batch's list never grows by copying.
    void Ocekavej(qsizetype prikazu);
    void Pridej(QByteArrayView bajty);
    OtiskDavky Dokonci();

private:
    void Radek(QByteArrayView radek);

    struct Hash;
    std::unique_ptr<Hash> m_hash;
    QByteArray m_zbytek;
    OtiskDavky m_otisk;
    // The orders until Dokonci, in 16 bytes each rather than 32: a large
    // batch is read while the table it was made from is still held.
    std::vector<std::array<std::uint64_t, 2>> m_zhustene;
    std::vector<std::int64_t> m_velkeHalere; // those that do not fit, in order
    bool m_veSkupine = false;
};

OtiskDavky OtiskZBajtu(QByteArrayView abo);

// The orders as the journal keeps them: their count (8 bytes), then 16 bytes
// each, then the hellers held apart (8 bytes each, in order), half the room
// of the records themselves. The fields fit by the item line's widths.
QByteArray ZhustenePrikazy(const std::vector<PrikazDavky> &prikazy);
// Back; nothing for bytes of another length or form (a damaged journal).
std::optional<std::vector<PrikazDavky>> RozbalenePrikazy(QByteArrayView bajty);

// Sorts fingerprints (radix sort: a million in milliseconds).
void SeradOtisky(std::vector<std::uint64_t> &otisky);
