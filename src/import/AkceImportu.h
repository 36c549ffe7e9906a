#pragma once
// The window side of filling the payment table: the open dialog and the
// clipboard. The readers themselves are in the core; errors they throw
// (VelmoraChyba) pass to the caller's guard, which refreshes the counter and
// the total as it does after these functions return normally.

#include "import/DruhObjednavky.h"

#include <QString>

#include <optional>

class QWidget;
class TabulkaPlateb;

struct VybranaObjednavka
{
    QString soubor; // empty when the user cancelled
    // The kind chosen in the dialog's type list (never the file's extension);
    // no value when none of the three was chosen.
    std::optional<DruhObjednavky> druh;
};

// Asks for an order file; the dialog starts in `slozka` when one is given.
// The dialog is Qt's own when the application sets
// Qt::AA_DontUseNativeDialogs (as the tests do).
VybranaObjednavka VyberObjednavku(QWidget *vlastnik, const QString &slozka = {});

// Replaces the table with the records of `soubor`, read by the reader of
// `druh` (none: the table is left empty). A tab-separated file without any
// line gets a message.
void NactiObjednavku(const QString &soubor, std::optional<DruhObjednavky> druh, TabulkaPlateb &tabulka);

// Appends the order lines on the clipboard to the table. Gives true when the
// caller must refresh the counter and the total; false after one of the two
// messages (no text, empty text), when nothing changed.
bool VlozZeSchranky(TabulkaPlateb &tabulka);
