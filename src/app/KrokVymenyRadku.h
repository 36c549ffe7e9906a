#pragma once
#include "app/KrokTabulky.h"

#include <QByteArray>
#include <utility>
#include <vector>

// Rows whose cells changed (typing into a cell, emptying cells): the step
// keeps the other version of each row, and undo and redo both exchange it
// with the table's.
class KrokVymenyRadku : public KrokTabulky
{
public:
    KrokVymenyRadku(TabulkaPlateb &tabulka, const bool &bezUcinku, const QString &nazev,
                    std::vector<std::pair<int, QByteArray>> &&radky);

    qint64 Velikost() const override;
    int Radek() const override;
    KrokTabulky *Presun() override;

protected:
    void Vrat() override;
    void Proved() override;

private:
    std::vector<std::pair<int, QByteArray>> m_radky;
    qint64 m_bajty = 0; // counted once: the two versions of a row differ little
};
