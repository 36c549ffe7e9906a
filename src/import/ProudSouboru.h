#pragma once
#include <QtGlobal>

#include <streambuf>
#include <vector>

class QIODevice;

// An order file as a stream for a parser, read in pieces into one buffer that
// is used again and again: the text is never held whole. Skips a UTF-8
// byte-order mark and notes whether anything but white space came by, and
// where the first NUL byte was: a parser may take it for the end of the text.
class ProudSouboru : public std::streambuf
{
public:
    explicit ProudSouboru(QIODevice &soubor);

    bool ChybaCteni() const { return m_chybaCteni; }
    bool JenMezery() const { return m_jenMezery; }
    // Offset of the first NUL byte read, counted from the file's start; -1 none.
    qint64 PoziceNuly() const { return m_poziceNuly; }

protected:
    int_type underflow() override;

private:
    QIODevice &m_soubor;
    std::vector<char> m_buffer;
    bool m_prvni = true;
    bool m_jenMezery = true;
    bool m_chybaCteni = false;
    qint64 m_precteno = 0;
    qint64 m_poziceNuly = -1;
};
