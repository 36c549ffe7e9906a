#pragma once
// Where the settings file lives. Beside the program file, as a program copied
// into a folder of its own keeps it; where that folder cannot be written (an
// installed program), "VelmoraFIO.ini" in the user's config folder. A file
// beside such a program (one an administrator left there, or the older name)
// is copied there once, at the first start, as the starting values; after
// that the user's own file is the only one read and written.

#include <QString>

class UmisteniNastaveni
{
public:
    // `slozkaProgramu` ends with "/"; the user's config folder is
    // QStandardPaths::AppConfigLocation.
    static UmisteniNastaveni Urci(const QString &slozkaProgramu);
    // The same with the user's folder given (empty: none can be had).
    static UmisteniNastaveni Urci(const QString &slozkaProgramu, const QString &slozkaUzivatele);

    // The folder of the settings file, ending with "/".
    const QString &Slozka() const { return m_slozka; }
    // The settings file in use (it need not exist yet).
    QString Soubor() const;
    bool VeSlozceUzivatele() const { return m_uzivatele; }

private:
    QString m_slozka;
    bool m_uzivatele = false;
};
