#pragma once
#include <QtGlobal>

#include <mutex>

class QFile;

// One open file read at given offsets by several threads in turn. All of
// them read the same file, even if the path names another one by then.
class SdilenySoubor
{
public:
    explicit SdilenySoubor(QFile &soubor) : m_soubor(soubor) {}

    // Bytes read, fewer at the file's end; -1 when reading fails.
    qint64 Precti(qint64 pozice, char *kam, qint64 kolik);

private:
    QFile &m_soubor;
    std::mutex m_zamek;
};
