#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class TabulkaPlateb;

// The recovery file: the table's rows in its own form, byte for byte, with
// the payment date and the time of writing. Written atomically; read back
// only when whole.
class SouborObnovy
{
public:
    struct Hlavicka
    {
        QDateTime kdy;  // when it was written
        QDate datum;    // the payment date shown then; invalid when none
        qint64 pocet = 0;
    };
    struct Obsah
    {
        Hlavicka hlavicka;
        std::vector<QByteArray> radky;
    };

    // Throws VelmoraChyba when the file cannot be written.
    static void Zapis(const QString &cesta, const TabulkaPlateb &tabulka, const QDate &datum,
                      const QDateTime &kdy = QDateTime::currentDateTimeUtc());
    // No value when the file is missing, unreadable or damaged.
    static std::optional<Hlavicka> CtiHlavicku(const QString &cesta);
    static std::optional<Obsah> Cti(const QString &cesta);
};
