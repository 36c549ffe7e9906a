#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

// One batch in the journal: saved as an ABO file or sent to the bank.
struct ZaznamDeniku
{
    enum class Zpusob { Ulozeni = 0, Odeslani = 1 };
    enum class Stav {
        Ulozeno = 0,    // the file is in place
        OdesilaSe = 1,  // written before the first byte left; stays so if the program ended
        Prijato = 2,    // the bank took it
        Odmitnuto = 3,  // the bank refused it
        Nejiste = 4,    // no answer: the bank may have taken it
    };

    qint64 id = 0;
    QDateTime cas;          // local time
    Zpusob zpusob = Zpusob::Ulozeni;
    Stav stav = Stav::Ulozeno;
    QString soubor;         // saves: the path; empty for standard output
    QString cisloDavky;     // sends: the bank's batch number
    int kodOdpovedi = -1;   // sends: the bank's error code, or -1
    QDate splatnost;
    qint64 prikazu = 0;
    qint64 celkemHalere = 0;

    // A send the bank took or may have taken: its orders may be paid.
    bool MoznaPrijato() const
    {
        return zpusob == Zpusob::Odeslani && (stav == Stav::Prijato || stav == Stav::OdesilaSe || stav == Stav::Nejiste);
    }
    // "Uloženo do souboru", "Odesláno do banky".
    QString TextZpusobu() const;
    // "přijata bankou", "odmítnuta bankou", "výsledek neznámý" ...; empty for saves.
    QString TextStavu() const;
    // "10.12.2026 v 10:31".
    QString TextCasu() const;
};
