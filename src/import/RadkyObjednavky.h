#pragma once
#include "table/BlokyRadku.h"
#include "table/TabulkaPlateb.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <string>
#include <vector>

// The order-line format of the tab-separated file and of the clipboard: lines
// end with CR LF, LF or CR; a first line containing "CisloUctu" is a header;
// each line loses the characters below code 33 at its end and those other
// than the tab at its start, is skipped when nothing is left, and is split at
// tabs (no quoting) into fields 1..7 by position: a tab first is an empty
// first field.
//
// Works on UTF-8 bytes from the reader to the table's row: a line that is
// valid UTF-8 is split and written as it is (invalid sequences read as
// U+FFFD), the amount normalised on its bytes, rows made in shared blocks. The
// text may arrive in pieces cut anywhere, so a large file never has to be
// held whole.
//
// Rows are held until Dokonci() hands them to the table in one insert; an
// object that ends without it (a read error) leaves the table as it was. A
// line with an eighth field hands over the rows before it and its own first
// seven cells, then throws VelmoraChyba.
class RadkyObjednavky
{
public:
    enum class Zdroj {
        Soubor,  // fields written as they are, the amount normalised
        Schranka // also: spaces out of the account, accents out of the message,
                 // an ambiguous amount (1.500) kept as written
    };

    // `popis` begins every error message ("Soubor „…“", "Text ze schránky").
    RadkyObjednavky(TabulkaPlateb &tabulka, Zdroj zdroj, QString popis);

    // The text's whole length in bytes, where known: once the first piece has
    // shown how long its lines are, room for all rows is taken at once rather
    // than grown by copying (a million rows' list is tens of MB).
    void Ocekavej(qint64 bajtu) { m_ocekavano = bajtu; }
    void Pridej(QByteArrayView kus);
    // The end of the text: a last line without a line break counts too; the
    // rows go to the table.
    void Dokonci();
    // The rows of the lines ended so far go to the table (a damaged end of a
    // text that the caller reports).
    void PredejHotove();

    // Whether the text held no character at all, and so no line.
    bool ZadnyRadek() const { return !m_nejakyZnak; }

private:
    void ZpracujRadek(QByteArrayView radek);
    void Odhadni();
    // The field as written to the table: as it is, or treated into `upravene`.
    QByteArrayView UpravPole(int sloupec, QByteArrayView pole, std::string &upravene) const;

    TabulkaPlateb &m_tabulka;
    Zdroj m_zdroj;
    QString m_popis;
    std::vector<QByteArray> m_radky;
    BlokyRadku m_bloky;

    QByteArray m_zbytek;      // a line not yet ended
    QByteArray m_opravena;    // a line that was no valid UTF-8, mended
    std::array<std::string, TabulkaPlateb::PocetSloupcu> m_upravene;
    bool m_crNaKonci = false; // the last piece ended with CR: a LF next belongs to it
    bool m_nejakyZnak = false;
    qint64 m_cisloRadku = 0;
    qint64 m_ocekavano = 0;   // bytes of the whole text; 0 unknown or room taken
    qint64 m_prijato = 0;
};
