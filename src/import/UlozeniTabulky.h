#pragma once
// The window side of saving the table as an order file: the save dialog,
// the kind by the extension picked, and the rows the kind cannot carry back.

class QWidget;
class TabulkaPlateb;
class ZapamatovaneSlozky;

// Asks for a file and writes the table into it. When rows would not come
// back as they are, names them and lets the user pick another kind (the
// dialog again) or go back. True when the file was written; a failed write
// throws VelmoraChyba (the old file stays whole).
bool UlozTabulkuDialogem(QWidget *vlastnik, const TabulkaPlateb &tabulka, ZapamatovaneSlozky *slozky = nullptr);
