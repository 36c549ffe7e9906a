#pragma once
#include <QByteArray>
#include <QIODevice>

#include <vector>

class SdilenySoubor;

// Pieces of a file, and texts of our own between them, read as one stream:
// the way a parser sees a part of a large document as a whole one. Read-only
// and sequential; a file that ends early or fails to read is an error.
class UsekySouboru : public QIODevice
{
public:
    struct Usek
    {
        qint64 od = 0;    // in the file
        qint64 delka = 0; // bytes of the file; 0 with a text
        QByteArray text;  // when not empty, the piece is this text
    };

    UsekySouboru(SdilenySoubor &soubor, std::vector<Usek> useky);

    bool isSequential() const override { return true; }
    bool ChybaCteni() const { return m_chyba; }

protected:
    qint64 readData(char *data, qint64 maxlen) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // Straight from the pieces into `data`.
    qint64 Presun(char *data, qint64 maxlen);

    SdilenySoubor &m_soubor;
    std::vector<Usek> m_useky;
    std::size_t m_usek = 0;
    qint64 m_vUseku = 0; // bytes of the current piece already handed on
    bool m_chyba = false;
    // Read ahead for readers that ask for a few kB at a time: one read of
    // the file a megabyte, not one a request.
    std::vector<char> m_zasoba;
    qint64 m_zasobaOd = 0;
    qint64 m_zasobaDo = 0;
};
