#pragma once
#include "table/TPolozka.h"
#include "settings/TINI.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TabulkaPlateb;
class ZapisovacABO;

// Composes the lines of an ABO file (no line ends): file header, accounting
// file header, group header, one line per item, group end, file end.
//
// Every text is composed (NFC) before it is trimmed, cut and padded; control
// characters and characters left uncomposed are written as spaces, so each
// line is one byte per character in code page 1250.
//
// Item amounts are written from their value in whole hellers (HalereDoSouctu:
// "1500,00", "1500" and "1 500,00" all give 150000). The composer validates
// nothing the export checks decide; it throws VelmoraChyba only for an amount
// or total that the 15-digit fields cannot hold, rather than write a wrong one.

// Reads the rows straight from the table and hands each line to `zapis` (the
// export window's text, the printout). The group total is the sum of the item
// hellers.
void VytvorABO(const QDate &datum, const TINI &hlavicka, const TabulkaPlateb &tabulka,
               const std::function<void(const QString &radek)> &zapis);

// The same file written at once as its bytes: the items go from the table's
// UTF-8 rows straight to code page 1250, byte for byte what the line form
// gives through ZapisovacABO::ZapisRadek. Nothing is written for a batch that
// an amount or the total refuses. `halere`, when given, are the rows' hellers
// from ZkontrolujExport on this very table.
void ZapisABO(const QDate &datum, const TINI &hlavicka, const TabulkaPlateb &tabulka, ZapisovacABO &zapisovac,
              const std::vector<qint64> *halere = nullptr);
