#pragma once
#include <QString>

class TabulkaPlateb;

// Appends the order lines of a pasted text after the rows already in the
// table: spaces are removed from the account, accents from the message, and
// an amount is read as typed into a cell (an ambiguous 1.500 stays as it is).
// Gives true when the text is empty (no line at all). A line with an eighth
// field throws VelmoraChyba after its first seven cells are written.
bool VlozText(const QString &text, TabulkaPlateb &tabulka);
