#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// The command line of velmora-abo, read but not yet acted on.
struct Volby
{
    enum class Prikaz { Zadny, Export, Odeslani, KontrolaUctu, Tisk, Napoveda, Verze };
    enum class Format { PodlePripony, XML, JSON, CSV };

    Prikaz prikaz = Prikaz::Zadny;
    Format format = Format::PodlePripony;
    QDate datum;          // invalid: today
    QString nastaveni;    // empty: VelmoraFIO.ini beside the program
    QString vystup;       // empty: standard output; the printout always names its file
    QString vstup;        // "-": standard input
    QString tokenSoubor;  // upload: the file holding the token, "-": standard input
    bool prisne = false;      // export, upload: a warning before export refuses the batch
    bool podrobnosti = false; // check-accounts: the bank's name and the IBAN after each line

    // Reads the arguments (without the program name). On a usage error
    // throws VelmoraChyba with the Czech reason.
    static Volby Precti(const QStringList &argumenty);
    // The reader for the input: the --format option, else the extension.
    Format UrciFormat() const;
    static QString Napoveda();
};
