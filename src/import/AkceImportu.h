#pragma once
// The window side of filling the payment table: the open dialog and the
// clipboard. The readers themselves are in the core; errors they throw
// (VelmoraChyba) pass to the caller's guard, which refreshes the counter and
// the total as it does after these functions return normally.

class QWidget;
class TabulkaPlateb;

// Asks for an order file and replaces the table with its records, read by
// the kind chosen in the dialog's type list (never by the file's extension).
// Cancelling leaves the table as it is. The dialog is Qt's own when the
// application sets Qt::AA_DontUseNativeDialogs (as the tests do).
void OtevriSoubor(QWidget *vlastnik, TabulkaPlateb &tabulka);

// Appends the order lines on the clipboard to the table. Gives true when the
// caller must refresh the counter and the total; false after one of the two
// messages (no text, empty text), when nothing changed.
bool VlozZeSchranky(TabulkaPlateb &tabulka);
