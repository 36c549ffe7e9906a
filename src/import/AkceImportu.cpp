/*
 * Connects the window to the payment table. VyberObjednavku shows the open dialog and returns the
 * chosen file with the reader that matches the chosen type filter. NactiObjednavku takes that file
 * and kind, clears the table and passes the file to the XML, JSON or CSV reader. VlozZeSchranky
 * appends rows from the clipboard, trying the exact-rows block before the plain text.
 */
#include "import/AkceImportu.h"

#include "table/TabulkaPlateb.h"
#include "common/SloupceSouboru.h"
#include "common/Zpravy.h"
#include "import/NactiCSV.h"
#include "import/NactiJSON.h"
#include "import/NactiXML.h"
#include "import/PresneRadky.h"
#include "import/VlozText.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>

VybranaObjednavka VyberObjednavku(QWidget *vlastnik, const QString &slozka)
{
    // The position in this list selects the reader.
    const QStringList filtry{QStringLiteral("Dokument XML (*.xml)"), QStringLiteral("Dokument JSON (*.json)"),
                             QStringLiteral("Dokument CSV (*.csv)")};
    // Kept parallel to filtry: entry i here is the reader for filter i, so a new filter needs its
    // kind at the same position.
    const DruhObjednavky druhy[] = {DruhObjednavky::XML, DruhObjednavky::JSON, DruhObjednavky::CSV};
    QFileDialog dialog(vlastnik, QStringLiteral("Vyberte soubor ..."));
    dialog.setObjectName(QStringLiteral("OtevritSoubor"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!slozka.isEmpty())
        dialog.setDirectory(slozka);
    dialog.setNameFilters(filtry);
    dialog.selectNameFilter(filtry.first());
    PrizpusobDialogSouboru(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    VybranaObjednavka vyber{dialog.selectedFiles().first(), std::nullopt};
    // indexOf gives -1 when the returned filter text matches none of the three; druh then stays
    // empty and NactiObjednavku only clears the table.
    const qsizetype index = filtry.indexOf(dialog.selectedNameFilter());
    if (index >= 0)
        vyber.druh = druhy[index];
    return vyber;
}

void NactiObjednavku(const QString &soubor, std::optional<DruhObjednavky> druh, TabulkaPlateb &tabulka)
{
    // Cleared before the kind is checked, so even a missing kind replaces the old rows with an
    // empty table.
    tabulka.ZrusRadky();
    if (!druh)
        return; // no kind chosen: the table stays empty
    switch (*druh) {
    case DruhObjednavky::XML:
        NactiXML(soubor, tabulka);
        break;
    case DruhObjednavky::JSON:
        NactiJSON(soubor, tabulka);
        break;
    case DruhObjednavky::CSV:
        // NactiCSV gives true when the file held no record; the table then stays empty and only
        // this message tells the user.
        if (NactiCSV(soubor, tabulka))
            ZobrazZpravu(QStringLiteral("Vybraný soubor neobsahuje žádný záznam."));
        break;
    }
}

bool VlozZeSchranky(TabulkaPlateb &tabulka)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) {
        ZobrazZpravu(QStringLiteral("Schránka neobsahuje text!"));
        return false;
    }
    // Rows copied here come back as they were; the text beside them is read
    // by the paste's rules only when the exact block is not whole.
    if (data->hasFormat(QLatin1String(FormatPresnychRadku))) {
        // No value when the block cannot be read whole; the code then falls through to the plain
        // text.
        if (const auto polozky = CtiPresneRadky(data->data(QLatin1String(FormatPresnychRadku)))) {
            PridejPresneRadky(*polozky, tabulka);
            return true;
        }
    }
    // Taken once: the clipboard may change while the rows are appended.
    const QString text = data->text();
    // VlozText gives true when it found nothing usable, which is reported and answered with false.
    if (VlozText(text, tabulka)) {
        ZobrazZpravu(QStringLiteral("Obsah schránky obsahuje žádný záznam nebo neodpovídá požadované struktuře."));
        return false;
    }
    return true;
}
