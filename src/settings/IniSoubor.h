#pragma once
// A small INI file that keeps its text as found. Only the lines of keys that
// are written change; foreign sections, keys, comments, blank lines, line
// ends and even bytes that are not valid text go back to disk untouched.
//
// Reading rules: section and key names match without regard to case; spaces
// and control characters around a key name and around a value are dropped,
// then a value longer than one character that begins and ends with the same
// quote (" or ') loses that pair. The first matching key wins.
//
// Encoding: a byte-order mark for UTF-8, UTF-16 or UTF-32 (LE or BE) is
// honoured and written back. Without one the text is UTF-8, unless its bytes
// are no valid UTF-8: such a file comes from older Windows programs and is
// read and written in windows-1250, so that a save loses none of its
// letters. A value that windows-1250 cannot hold turns the whole file into
// UTF-8 (every letter of it survives the change), rather than lose it.

#include <QByteArray>
#include <QString>

#include <optional>

class IniSoubor
{
public:
    enum class Kodovani { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Windows1250 };

    // Files larger than this are no settings file; reading one is refused.
    static constexpr qint64 NejvetsiVelikost = 64 * 1024 * 1024;

    // A new, empty file: UTF-8 without a byte-order mark.
    IniSoubor() = default;

    static IniSoubor ZObsahu(const QByteArray &obsah);
    // A missing file gives an empty one; a file that cannot be read throws
    // VelmoraChyba naming the file and the reason.
    static IniSoubor Nacti(const QString &cesta);

    // The whole file as it would be written, byte-order mark included.
    QByteArray Obsah() const;
    // Writes atomically: on failure the old file stays whole and VelmoraChyba
    // is thrown with the file name and the reason.
    void Uloz(const QString &cesta) const;

    Kodovani KodovaniSouboru() const { return m_kodovani; }
    bool MaZnackuPoradi() const { return m_znackaPoradi; }

    // The value after trimming and unquoting; no value when the key (or its
    // section) is absent. A key with an empty value gives an empty text.
    std::optional<QString> Hodnota(const QString &sekce, const QString &klic) const;

    QString CtiText(const QString &sekce, const QString &klic, const QString &vychozi) const;
    // Decimal; an absent, empty or non-integer value gives the default.
    qint32 CtiCislo(const QString &sekce, const QString &klic, qint32 vychozi) const;
    // True exactly when the value begins with "1"; absent or empty: default.
    bool CtiLogickou(const QString &sekce, const QString &klic, bool vychozi) const;

    void ZapisText(const QString &sekce, const QString &klic, const QString &hodnota);
    void ZapisCislo(const QString &sekce, const QString &klic, qint32 hodnota);
    void ZapisLogickou(const QString &sekce, const QString &klic, bool hodnota);

private:
    // One line of m_data: its content and its line end, in bytes.
    struct Radek
    {
        qsizetype zacatek = 0;
        qsizetype delka = 0;
        qsizetype konec = 0;
    };
    // Where a key is, or where it would go.
    struct Misto
    {
        bool nalezen = false;
        Radek klic;
        bool sekceNalezena = false;
        Radek posledniVSekci; // last key or other text line of the first matching section, or its header
        bool souborPrazdny = true;
        Radek posledni; // last line of the file
        bool posledniPrazdny = true;
    };

    // The line that starts at byte `od`; false past the end.
    bool DalsiRadek(qsizetype od, Radek &radek) const;
    QString Dekoduj(const Radek &radek) const;
    QByteArray Zakoduj(const QString &text) const;
    QByteArray KonecRadku() const;
    // Bytes of one code unit: 1, 2 or 4.
    qsizetype SirkaZnaku() const;
    char32_t Jednotka(qsizetype i) const;
    // ZapisText without the check of the file's encoding afterwards.
    void VlozRadekKlice(const QString &sekce, const QString &klic, const QString &hodnota);
    // A windows-1250 file that must take a value the code page lacks.
    void PrevedNaUtf8Pro(const QString &hodnota, const QString &radek);
    Misto Najdi(const QString &sekce, const QString &klic) const;

    QByteArray m_data; // the file without its byte-order mark
    Kodovani m_kodovani = Kodovani::Utf8;
    bool m_znackaPoradi = false;
};
