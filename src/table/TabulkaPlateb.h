#pragma once
#include "table/SoucetHaleru.h"
#include "table/TPolozka.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// The payment table: the one store of the batch. Data row R (1-based, the
// number the user sees) is model row R-1; field k (1..7) is model column k-1,
// and the vertical header is the row-number column.
//
// A row is kept as one UTF-8 byte array with its seven fields separated by
// 0xFF, a byte UTF-8 never contains: a million rows fit in a few hundred MB.
class TabulkaPlateb : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int PocetSloupcu = TPolozka::PocetPoli;

    explicit TabulkaPlateb(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Number of data rows (N).
    int PocetZaznamu() const;
    // Appends an empty row and gives its number R (= new N).
    int PridejRadek();
    // Appends a row with its seven fields in one step (one allocation).
    int PridejRadek(const std::array<QStringView, TPolozka::PocetPoli> &pole);
    // A row in the table's own form from its seven fields in valid UTF-8,
    // made ahead by a reader and appended later by PridejRadky.
    static QByteArray SlozRadekUtf8(const std::array<QByteArrayView, TPolozka::PocetPoli> &pole);
    // Appends rows made by SlozRadekUtf8 in one insert; into an empty table
    // without copying a single one.
    void PridejRadky(std::vector<QByteArray> &&radky);
    // Drops every data row.
    void ZrusRadky();
    // Removes the data rows numbered `radky` (1..N, any order, repeats and
    // numbers outside ignored); the rows behind move up. Runs of neighbouring
    // rows go in one step each, and a selection of many scattered runs as one
    // reset, so that removing 100,000 rows stays quick. Gives how many went.
    int OdeberRadky(std::vector<int> radky);

    // For the undo history: rows and the running total move in and out of
    // the table without a copy, so a step over a million rows costs little.
    struct Obsah
    {
        std::vector<QByteArray> radky;
        SoucetHaleru celkem;
        qint64 castekMimoRozsah = 0;
        bool celkemPlatny = true;
    };
    // Exchanges the whole table with `obsah` in one reset.
    void VymenObsah(Obsah &obsah);
    // Removes the rows numbered `radky` (1..N, ascending, no repeats) and
    // gives them, moved out of the table.
    std::vector<QByteArray> VyjmiRadky(const std::vector<int> &radky);
    // Puts `obsah` back so that obsah[i] becomes row radky[i] (ascending, the
    // numbers the rows have once all are in).
    void VlozRadky(const std::vector<int> &radky, std::vector<QByteArray> &&obsah);
    // Exchanges each row numbered `first` with the bytes in `second` (a row in
    // the table's own form): afterwards the pair holds the row's old bytes.
    void VymenRadky(std::vector<std::pair<int, QByteArray>> &radky);
    // `radek` (the table's own form) with field `sloupec` (1..7) set to `text`.
    static QByteArray RadekSPolem(QByteArrayView radek, int sloupec, QStringView text);

    // Counts every change of the rows the views have seen: whoever keeps row
    // numbers for later can tell that the table changed meanwhile.
    quint64 Verze() const { return m_verze; }

    // Cell of column 1..7 and row 1..N. Reading outside gives the empty text;
    // writing outside throws VelmoraChyba (a record with an eighth field).
    QString Bunka(int sloupec, int radek) const;
    void NastavBunku(int sloupec, int radek, QStringView text);

    TPolozka Polozka(int radek) const;
    // Row 1..N in the table's own form: the seven fields in UTF-8, separated
    // by OddelovacPoli; empty outside the table. Valid until the table changes.
    QByteArrayView RadekUtf8(int radek) const;
    static constexpr char OddelovacPoli = char(0xFF);

    // The total of column 3 in whole hellers: each amount read by
    // HalereDoSouctu and the hellers summed, as the ABO file's group total is
    // (a text that is no amount, or an ambiguous 1.500, adds nothing: the
    // export refuses it).
    // No value when a cell holds an amount of 10^13 crowns or more, or when
    // the total is that large: the file can hold neither (the export refuses).
    // Kept up to date by the difference when one cell changes; recomputed
    // over all rows only after many rows changed at once.
    std::optional<qint64> CelkemHalere() const;

    // Appending many rows: while a Davka lives, new rows are collected
    // without signals and handed to the views in one insert when it ends,
    // also when it ends by an exception, so rows read before an error stay.
    class Davka
    {
    public:
        explicit Davka(TabulkaPlateb &tabulka);
        ~Davka();
        Davka(const Davka &) = delete;
        Davka &operator=(const Davka &) = delete;

    private:
        TabulkaPlateb &m_tabulka;
    };

signals:
    // Any change of the rows the views show (cells, rows in or out, a reset).
    void ObsahZmenen();

private:
    static QByteArray SlozRadek(const std::array<QStringView, TPolozka::PocetPoli> &pole);
    static std::vector<int> UpravCisla(std::vector<int> radky, int pocet);
    static QString Pole(const QByteArray &radek, int sloupec);
    static void NastavPole(QByteArray &radek, int sloupec, QStringView text);
    QByteArray *Radek(int radek);
    int PridejHotovyRadek(QByteArray &&radek);
    void DokonciDavku();

    // The running total. A change of one amount adjusts it by the difference;
    // whatever changes many rows at once (a Davka, a removal of rows) calls
    // PrepoctiCelkem, or marks it stale for the next reading.
    static std::optional<qint64> HalereRadku(const QByteArray &radek);
    void PripoctiRadek(const QByteArray &radek, int znamenko) const;
    void PrepoctiCelkem() const;

    std::vector<QByteArray> m_radky;
    std::vector<QByteArray> m_cekajici; // rows of the running Davka
    int m_davky = 0;
    quint64 m_verze = 0;

    mutable SoucetHaleru m_celkem;
    mutable qint64 m_castekMimoRozsah = 0; // cells HalereDoSouctu refuses
    mutable bool m_celkemPlatny = true;
};
