#pragma once
// The folders of the last order file opened and the last ABO file saved,
// kept in the settings file's own section [Slozky] so that the dialogs start
// there, also after a restart. Written as the settings are (atomically, the
// rest of the file byte for byte), but never to anyone's harm: a settings
// file that cannot be read or written just means nothing is remembered.

#include <QString>

class ZapamatovaneSlozky
{
public:
    static constexpr char Sekce[] = "Slozky";

    ZapamatovaneSlozky() = default;
    // Reads the folders from the settings file in `slozkaProgramu`.
    explicit ZapamatovaneSlozky(const QString &slozkaProgramu);

    // The remembered folder when it still exists; otherwise empty (the
    // dialog then starts where it always did).
    QString SlozkaObjednavek() const;
    QString SlozkaABO() const;

    // Where the save dialog of an ABO file starts: the folder of the last
    // ABO file saved, else that of the last order file read, else the
    // user's documents folder (never the working folder).
    QString SlozkaUlozeniABO() const;
    // The user's documents folder; the home folder when there is none.
    static QString SlozkaDokumentu();

    // Remember the folder of `soubor`. Never throws.
    void ZapamatujObjednavku(const QString &soubor) noexcept;
    void ZapamatujABO(const QString &soubor) noexcept;

private:
    void Zapamatuj(const char *klic, QString &pamet, const QString &soubor) noexcept;

    QString m_slozkaProgramu;
    QString m_objednavky;
    QString m_abo;
};
