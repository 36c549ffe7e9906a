#pragma once
#include <QStringList>

class QIODevice;

// velmora-abo: the window program's road from an order file to an ABO file,
// without a window. Runs one command line and gives the exit status:
// 0 done, 1 an empty batch or a failed export check, 2 bad usage or a file
// that cannot be read, parsed or written. Messages go to `chyby` in Czech.
class ProgramABO
{
public:
    ProgramABO(QIODevice &vstup, QIODevice &vystup, QIODevice &chyby);

    int Spust(const QStringList &argumenty);

    static constexpr int Hotovo = 0;
    static constexpr int Odmitnuto = 1;
    static constexpr int Chyba = 2;

private:
    void Hlaseni(const QString &text);
    // Writes a text to standard output; Hotovo, or Chyba with a message.
    int Vypis(const QString &text);

    QIODevice &m_vstup;
    QIODevice &m_vystup;
    QIODevice &m_chyby;
};
