#pragma once
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

struct NacteniSeznamuKoduBank;

// The Czech National Bank's list of payment-system bank codes, in the bank's
// published form: ";"-separated lines of code, name, BIC and CERTIS, a header
// line, UTF-8 with a byte-order mark and CR LF. Read tolerantly: with or
// without the mark, windows-1250 where the bytes are not UTF-8, CR LF or LF,
// codes of fewer than four digits (a spreadsheet drops the zeros) padded.
//
// The program carries the list of 4 January 2026. A file of the same name
// beside the program, or in the user's data folder (where an update goes when
// the program's folder cannot be written), replaces it when it parses.
class SeznamKoduBank
{
public:
    enum class Zdroj { Vestaveny, VedleProgramu, DataUzivatele, Jiny };

    struct Banka
    {
        QString kod; // four digits
        QString nazev;
        QString bic;
    };

    static constexpr char NazevSouboru[] = "kody_bank_CR.csv";

    // An empty list: knows no code.
    SeznamKoduBank();

    // The list in `bajty`; no value when they do not parse, with the reason
    // in Czech (without a full stop) in `chyba`. A file of no codes does not
    // parse either.
    static std::optional<SeznamKoduBank> Rozeber(QByteArrayView bajty, QString *chyba = nullptr);
    // The same from a file (at most 1 MB); `chyba` says why it cannot be used.
    static std::optional<SeznamKoduBank> NactiSoubor(const QString &cesta, Zdroj zdroj, QString *chyba = nullptr);
    // The list the program carries.
    static const SeznamKoduBank &Vestaveny();

    // Which list is in force, given the program's folder and the user's data
    // folder: of the files there that parse, the newer (by their time of
    // change), else the bundled one. A file that exists but does not parse is
    // left out with a Czech warning naming it.
    static NacteniSeznamuKoduBank Nacti(const QString &slozkaProgramu, const QString &slozkaDat);
    // The user's data folder (the application's AppDataLocation).
    static QString SlozkaDat();

    // The list in force, loaded at the first call from the program file's
    // folder and the user's data folder. For the user-interface thread.
    static const SeznamKoduBank &Platny();
    // The warnings of that loading (files left out).
    static QStringList VarovaniPlatneho();
    // Loads the list in force again, from `slozkaProgramu` (the window's
    // folder of the settings file) instead; gives its warnings.
    static QStringList NactiPlatny(const QString &slozkaProgramu);
    // After an update: this list is in force from now on. References given
    // by Platny() before stay valid.
    static void NastavPlatny(const SeznamKoduBank &seznam);

    // The bank's name for a code of 1 to 4 digits ("800" is 0800); empty
    // when the list does not hold it.
    QString Nazev(QStringView kod) const;
    bool Obsahuje(QStringView kod) const;
    // The same for a code as a number 0..9999.
    const Banka *Najdi(int kod) const;
    bool ObsahujeKod(int kod) const { return Najdi(kod) != nullptr; }

    qsizetype Pocet() const { return qsizetype(m_banky.size()); }
    // In the order of the file.
    const std::vector<Banka> &Banky() const { return m_banky; }

    // The state of the list: 4 January 2026 for the bundled one, the time a
    // file was last changed for a file.
    QDate Datum() const { return m_datum; }
    Zdroj Puvod() const { return m_zdroj; }
    QString Soubor() const { return m_soubor; }
    void NastavPuvod(Zdroj zdroj, const QString &soubor, const QDate &datum);

    // Which list this is and its date, in Czech, e.g. "seznam kódů bank
    // vestavěný v programu, stav k 4. 1. 2026".
    QString Popis() const;
    // Shorter, for a line of its own per warning: "vestavěný seznam, stav k 4. 1. 2026".
    QString KratkyPopis() const;

private:
    std::vector<Banka> m_banky;
    std::vector<qint16> m_index; // code -> position in m_banky, -1 where none
    QDate m_datum;
    Zdroj m_zdroj = Zdroj::Jiny;
    QString m_soubor;
};

// The list in force and the warnings about files left out.
struct NacteniSeznamuKoduBank
{
    SeznamKoduBank seznam;
    QStringList varovani;
};
