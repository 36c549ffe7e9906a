#pragma once
#include <QString>

#include <array>

// An encoding an XML document declares and the parser does not know itself,
// as the table of 256 characters the parser takes instead: one character per
// byte, filled from Qt's decoder. Only single-byte encodings that keep ASCII
// where it is (windows-1250, ISO-8859-2, KOI8-R ...) can be read so.
class JednobajtoveKodovani
{
public:
    explicit JednobajtoveKodovani(const char *nazev);

    // Empty when the table is usable; otherwise why not, in Czech, naming
    // the encoding.
    const QString &Chyba() const { return m_chyba; }
    // The character of each byte; -1 for a byte that stands for none.
    const std::array<int, 256> &Znaky() const { return m_znaky; }

private:
    std::array<int, 256> m_znaky{};
    QString m_chyba;
};
