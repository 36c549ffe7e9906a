#pragma once
#include "app/KrokTabulky.h"
#include "table/TabulkaPlateb.h"

// The whole table replaced (emptying it, opening an order file): the step
// keeps the other content, rows and total, and exchanges it with the table's
// in one move, whatever its size.
class KrokVymenyObsahu : public KrokTabulky
{
public:
    KrokVymenyObsahu(TabulkaPlateb &tabulka, const bool &bezUcinku, const QString &nazev,
                     TabulkaPlateb::Obsah &&obsah);

    qint64 Velikost() const override;
    int Radek() const override { return 1; }
    KrokTabulky *Presun() override;

protected:
    void Vrat() override;
    void Proved() override;

private:
    void Vymen();

    TabulkaPlateb::Obsah m_obsah;
    qint64 m_bajty[2] = {0, 0}; // of the content kept here, of the table's
};
