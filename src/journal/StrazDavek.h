#pragma once
#include "journal/OtiskDavky.h"
#include "journal/ZaznamDeniku.h"

#include <QList>
#include <QString>

// What the guard found before a save or a send.
struct NalezStraze
{
    struct Shoda
    {
        int radek = 0;          // in the batch being checked, from 1
        PrikazDavky prikaz;
        ZaznamDeniku davka;     // the newest earlier batch that held the order
    };

    QList<Shoda> shody;                 // the first NejvicePojmenovanych, by row
    qint64 shodCelkem = 0;              // all orders seen before
    QList<ZaznamDeniku> stejneBajty;    // sends of the same file the bank took or may have taken, newest first

    static constexpr int NejvicePojmenovanych = 50;

    bool Prazdny() const { return shodCelkem == 0 && stejneBajty.isEmpty(); }
    // The stronger warning: the same file already went to the bank.
    bool UzOdeslano() const { return !stejneBajty.isEmpty(); }

    // The warning, in Czech: the same file first, then the orders (at most
    // 50 named, then how many more). `kOdeslani`: said before a send (else a
    // save).
    QString Text(bool kOdeslani) const;
    // The sentence before the list of orders seen before ("" when none).
    QString UvodShod() const;
    // The warning before the list: the same-file sentence, then UvodShod.
    QString Uvod(bool kOdeslani) const;
    // One line per order, for standard error.
    QStringList RadkyShod() const;
    // The same-file sentence.
    QString TextStejnychBajtu() const;
};

// "Řádek 3: 1 250,00 Kč na 19-1803729684/0800, VS 2024105 byl už odeslán
// 10.12.2026 v 10:31 v dávce 123456".
QString TextShody(const NalezStraze::Shoda &shoda);
