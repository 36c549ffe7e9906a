#pragma once
#include <QString>

// Where the bank's API token is kept between sessions: the operating
// system's secure store (UlozisteTokenuSystem), never the INI file. The
// windows reach it through Vychozi(); tests put an in-memory store there.
class UlozisteTokenu
{
public:
    enum class Stav {
        Ok,
        Nenalezeno, // the store works but holds no token
        Nedostupne, // no secure store on this system (e.g. no secret service)
        Chyba,      // the store refused (access denied ...)
    };
    struct Cteni
    {
        Stav stav = Stav::Nenalezeno;
        QString token;
        QString chyba; // the store's own reason, never the token
    };

    virtual ~UlozisteTokenu() = default;
    virtual Cteni Nacti() = 0;
    // Stav::Ok when stored; otherwise `chyba` says why.
    virtual Stav Uloz(const QString &token, QString &chyba) = 0;
    virtual Stav Smaz(QString &chyba) = 0;

    // The store the windows use: the system's, unless a test set another.
    static UlozisteTokenu &Vychozi();
    // Tests only; nullptr goes back to the system's store.
    static void NastavVychozi(UlozisteTokenu *uloziste);

    // A token kept for this session only, in memory, when the system has no
    // secure store or the user typed it at sending time.
    static QString &TokenRelace();
};
