#pragma once
// Rows copied from this program travel on the clipboard twice: as order
// lines (plain text, for any program) and in a format of this program's own
// that holds the very cells, so that a paste here gives them back unchanged
// (accents, an empty amount) where the paste's rules for text would change
// them.

#include "import/KopieRadku.h"
#include "table/TPolozka.h"

#include <QByteArray>
#include <optional>
#include <vector>

class TabulkaPlateb;

inline constexpr char FormatPresnychRadku[] = "application/x-velmora-fio-radky";

// The selection laid out as RadkyProSchranku lays out its text: one item per
// row that has a selected cell, the selected fields from the leftmost column
// selected in any row on, placed from field 1; a field not selected empty.
std::vector<TPolozka> VybranePolozky(const TabulkaPlateb &tabulka, const std::vector<VybranyRadek> &radky);

// The items in the clipboard format, and back. A block that is not exactly
// one written by PresneRadkyProSchranku (damaged, cut, of another version,
// without a row) gives no value.
QByteArray PresneRadkyProSchranku(const std::vector<TPolozka> &polozky);
std::optional<std::vector<TPolozka>> CtiPresneRadky(const QByteArray &data);

// Appends the items to the table as they are, in one step.
void PridejPresneRadky(const std::vector<TPolozka> &polozky, TabulkaPlateb &tabulka);
