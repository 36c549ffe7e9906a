#pragma once
#include "import/DruhObjednavky.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <limits>
#include <optional>
#include <vector>

class QIODevice;
class TabulkaPlateb;

// Writes the payment table as an order file of one kind, in the form the
// kind's reader reads, so that opening the file gives back every cell byte
// for byte (an amount at least as the same value): tab-separated lines under
// a header line, a JSON array of objects, or an XML document of `zaznam`
// elements; UTF-8 without a byte-order mark. A row whose cells the kind
// cannot carry back is named by Problemy() and never written otherwise.
class ZapisovacObjednavky
{
public:
    explicit ZapisovacObjednavky(DruhObjednavky druh) : m_druh(druh) {}

    struct Problem
    {
        int radek = 0;  // 1..N
        QString duvod;  // Czech, to follow "Řádek N: "
    };
    // The rows that would not come back as they are, in row order, at most
    // `nejvic` of them.
    std::vector<Problem> Problemy(const TabulkaPlateb &tabulka,
                                  std::size_t nejvic = std::numeric_limits<std::size_t>::max()) const;

    // The whole file's bytes.
    QByteArray Text(const TabulkaPlateb &tabulka) const;
    // Writes the file atomically (a failed save leaves an older file whole);
    // throws VelmoraChyba, in Czech, when it cannot. Refuses (also by
    // VelmoraChyba) a table with a row Problemy() names.
    void Uloz(const TabulkaPlateb &tabulka, const QString &soubor) const;

    // The extension a file of the kind gets.
    static QString Pripona(DruhObjednavky druh);

private:
    using Pole = std::array<QByteArrayView, 7>;
    static Pole Rozdel(QByteArrayView radek);
    // The amount as written (empty for an empty cell); none when it
    // cannot come back.
    static std::optional<QByteArray> Castka(const Pole &pole);
    QString ProblemRadku(const Pole &pole, const std::optional<QByteArray> &castka) const;
    void Zacatek(QByteArray &kam) const;
    // Appends row `pole` (without a problem) to `kam`.
    void Radek(QByteArray &kam, const Pole &pole, const QByteArray &castka, bool prvni) const;
    void Konec(QByteArray &kam) const;
    void Zapis(const TabulkaPlateb &tabulka, QIODevice &kam, const QString &nazev) const;

    DruhObjednavky m_druh;
};
