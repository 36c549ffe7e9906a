#pragma once
#include "table/TPolozka.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <array>

// Rows in the table's own form (TabulkaPlateb::SlozRadek) made for a reader
// of many rows: each row is a QByteArray of its own, copy-on-write as any
// other, but rows share the allocation of the block they were made in. A
// million rows then cost no allocation each and no allocator overhead, and
// they are handed back in a moment. A block goes when its last row goes; a
// row that is changed gets an allocation of its own, as any shared copy does.
class BlokyRadku
{
public:
    QByteArray Sloz(const std::array<QByteArrayView, TPolozka::PocetPoli> &pole);
    QByteArray Sloz(const std::array<QStringView, TPolozka::PocetPoli> &pole);

private:
    // Room for `delka` bytes and the terminating zero in the current block.
    char *Misto(qsizetype delka);
    QByteArray Radek(char *zacatek, qsizetype delka);

    QByteArray m_blok;
    QByteArray m_pracovni; // a row encoded from UTF-16 before it takes its room
    char *m_volne = nullptr;
    qsizetype m_zbyva = 0;
};
