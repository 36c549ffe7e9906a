#pragma once
#include "app/KrokTabulky.h"

#include <QByteArray>
#include <vector>

// Rows that came into the table (a paste) or left it (removing rows): the
// step keeps their numbers, and holds the rows themselves, moved and not
// copied, while they are out of the table.
class KrokPresunuRadku : public KrokTabulky
{
public:
    enum class Smer { Pridany, Odebrany };

    // `radky`: ascending row numbers as they are while the rows are in the
    // table; `mimo`: the rows while they are out (removed ones), else empty.
    KrokPresunuRadku(TabulkaPlateb &tabulka, const bool &bezUcinku, const QString &nazev, Smer smer,
                     std::vector<int> &&radky, std::vector<QByteArray> &&mimo);

    qint64 Velikost() const override;
    int Radek() const override;
    KrokTabulky *Presun() override;

protected:
    void Vrat() override;
    void Proved() override;

private:
    void Vyjmi();
    void Vloz();

    Smer m_smer;
    std::vector<int> m_radky;
    std::vector<QByteArray> m_mimo;
    qint64 m_bajty = 0; // of the rows, in or out of the table
};
