#include "import/AkceImportu.h"

#include "table/TabulkaPlateb.h"
#include "common/Zpravy.h"
#include "import/NactiCSV.h"
#include "import/NactiJSON.h"
#include "import/NactiXML.h"
#include "import/VlozText.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>

void OtevriSoubor(QWidget *vlastnik, TabulkaPlateb &tabulka)
{
    // The position in this list selects the reader.
    const QStringList filtry{QStringLiteral("Dokument XML (*.xml)"), QStringLiteral("Dokument JSON (*.json)"),
                             QStringLiteral("Dokument CSV (*.csv)")};
    QString soubor;
    qsizetype druh = -1;
    {
        QFileDialog dialog(vlastnik, QStringLiteral("Vyberte soubor ..."));
        dialog.setObjectName(QStringLiteral("OtevritSoubor"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(filtry);
        dialog.selectNameFilter(filtry.first());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        soubor = dialog.selectedFiles().first();
        druh = filtry.indexOf(dialog.selectedNameFilter());
    }

    tabulka.ZrusRadky();
    switch (druh) {
    case 0:
        NactiXML(soubor, tabulka);
        break;
    case 1:
        NactiJSON(soubor, tabulka);
        break;
    case 2:
        if (NactiCSV(soubor, tabulka))
            ZobrazZpravu(QStringLiteral("Vybraný soubor neobsahuje žádný záznam."));
        break;
    default:
        break; // no kind chosen: the table stays empty
    }
}

bool VlozZeSchranky(TabulkaPlateb &tabulka)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) {
        ZobrazZpravu(QStringLiteral("Schránka neobsahuje text!"));
        return false;
    }
    // Taken once: the clipboard may change while the rows are appended.
    const QString text = data->text();
    if (VlozText(text, tabulka)) {
        ZobrazZpravu(QStringLiteral("Obsah schránky obsahuje žádný záznam nebo neodpovídá požadované struktuře."));
        return false;
    }
    return true;
}
