#pragma once
#include "table/TabulkaPlateb.h"

#include <QString>
#include <QStringView>

// The order-line format of the tab-separated file and of the clipboard: lines
// end with CR LF, LF or CR; a first line containing "CisloUctu" is a header;
// each line is trimmed of characters below code 33 at both ends, skipped when
// empty, and split at tabs (no quoting) into fields 1..7 by position.
//
// The text may arrive in pieces split anywhere, so a large file never has to
// be held whole. Rows are appended in one batch that ends with this object.
class RadkyObjednavky
{
public:
    enum class Zdroj {
        Soubor,  // fields written as they are, the amount normalised
        Schranka // also: spaces out of the account, accents out of the message
    };

    // `popis` begins every error message ("Soubor „…“", "Text ze schránky").
    RadkyObjednavky(TabulkaPlateb &tabulka, Zdroj zdroj, QString popis);

    void Pridej(QStringView kus);
    // The end of the text: a last line without a line break counts too.
    void Dokonci();

    // Whether the text held no character at all, and so no line.
    bool ZadnyRadek() const { return !m_nejakyZnak; }

private:
    void ZpracujRadek(QStringView radek);
    // The field as written to the table: as it is, or treated into `upravene`.
    QStringView UpravPole(int sloupec, QStringView pole, QString &upravene) const;

    TabulkaPlateb &m_tabulka;
    TabulkaPlateb::Davka m_davka;
    Zdroj m_zdroj;
    QString m_popis;

    QString m_zbytek;         // a line not yet ended
    bool m_crNaKonci = false; // the last piece ended with CR: a LF next belongs to it
    bool m_nejakyZnak = false;
    qint64 m_cisloRadku = 0;
};
