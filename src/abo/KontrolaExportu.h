#pragma once
#include <QString>

class TabulkaPlateb;
struct TINI;

// What the export action shows before it opens the export window.
struct VysledekKontroly
{
    enum class Druh {
        VsePoradku, // open the export window
        Zprava,     // plain message (ZobrazZpravu), the caption is the application title
        Varovani,   // warning (ZpravaVarovani) with `titulek`
    };

    Druh druh = Druh::VsePoradku;
    QString titulek;
    QString text;
};

// The checks before export, stopping at the first failure: an empty table;
// then each row in order: account number, bank code, amount above zero that
// the file can hold; then the total; then the kind of data of the settings.
// Changes nothing.
VysledekKontroly ZkontrolujExport(const TabulkaPlateb &tabulka, const TINI &nastaveni);
