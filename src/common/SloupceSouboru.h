#pragma once
class QFileDialog;

// Qt's file dialog sizes its columns for English sample texts; the Czech
// titles ("Velikost", "Datum změny") and the types and dates it lists need
// more. This widens each column to its title and to the texts shown, and the
// dialog to its selectors (folder, file type), never beyond the screen.
void PrizpusobDialogSouboru(QFileDialog &dialog);
