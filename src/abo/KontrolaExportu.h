#pragma once
#include <QString>
#include <QtGlobal>

#include <vector>

class HledaniVarovani;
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
// the kind of data and the sender's account and bank code of the settings;
// then each row in order: account number, bank code, amount above zero, the
// amount's form and that the file can hold it, then every field the
// composer would change (account, bank code, symbols); then the total.
// Changes nothing. When the checks pass and `halere` is given, it gets every
// row's hellers in order, as the composer reads them (ZapisABO takes them, so
// the amounts are read once). `varovani` gets every row that passed, as it
// was read here, so the warnings read no row again.
VysledekKontroly ZkontrolujExport(const TabulkaPlateb &tabulka, const TINI &nastaveni,
                                  std::vector<qint64> *halere = nullptr, HledaniVarovani *varovani = nullptr);
