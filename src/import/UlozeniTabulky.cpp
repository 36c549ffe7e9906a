/*
 * Runs the save dialog in a loop until the user cancels, goes back, or picks a file whose
 * extension names a known kind and whose rows that kind can carry. Each pick is checked with
 * ZapisovacObjednavky::Problemy before Uloz writes it. The filter the user selects sets the suffix
 * a bare file name gets. The folder comes from ZapamatovaneSlozky, and a written file is stored
 * back there, when one is given.
 */
#include "import/UlozeniTabulky.h"

#include "common/Zpravy.h"
#include "import/DruhObjednavky.h"
#include "import/ZapisovacObjednavky.h"
#include "settings/ZapamatovaneSlozky.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
// Rows named in the message; the rest are counted.
constexpr std::size_t NejvicJmenovanych = 10;

// CSV falls through to the final return, so a value outside the enum also reads as CSV.
QString NazevDruhu(DruhObjednavky druh)
{
    switch (druh) {
    case DruhObjednavky::XML: return QStringLiteral("Dokument XML");
    case DruhObjednavky::JSON: return QStringLiteral("Dokument JSON");
    case DruhObjednavky::CSV: break;
    }
    return QStringLiteral("Dokument CSV");
}
} // namespace

bool UlozTabulkuDialogem(QWidget *vlastnik, const TabulkaPlateb &tabulka, ZapamatovaneSlozky *slozky)
{
    // The position in this list gives the extension a bare name gets.
    const QStringList filtry{QStringLiteral("Dokument CSV (*.csv *.txt)"), QStringLiteral("Dokument JSON (*.json)"),
                             QStringLiteral("Dokument XML (*.xml)")};
    const QStringList pripony{QStringLiteral("csv"), QStringLiteral("json"), QStringLiteral("xml")};
    QFileDialog dialog(vlastnik, QStringLiteral("Uložit tabulku"));
    dialog.setObjectName(QStringLiteral("UlozitTabulku"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filtry);
    dialog.selectNameFilter(filtry.first());
    dialog.setDefaultSuffix(pripony.first());
    // Keeps the default suffix in step with the filter. A filter not found gives index -1, for
    // which value() returns the CSV suffix.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filtr) {
        dialog.setDefaultSuffix(pripony.value(filtry.indexOf(filtr), pripony.first()));
    });
    if (slozky && !slozky->SlozkaObjednavek().isEmpty())
        dialog.setDirectory(slozky->SlozkaObjednavek());

    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        const QString soubor = dialog.selectedFiles().constFirst();
        // The kind follows the extension of the chosen name, not the selected filter. An unknown
        // extension shows the message and reopens the dialog.
        const std::optional<DruhObjednavky> druh = DruhPodlePripony(soubor);
        if (!druh) {
            ZobrazZpravu(QStringLiteral("Tabulku lze uložit do souboru s příponou .csv, .txt, .json nebo .xml; "
                                        "druh souboru se řídí příponou."));
            continue;
        }
        const ZapisovacObjednavky zapisovac(*druh);
        // Asks for one problem more than are named, so that an eleventh found tells the message to
        // add its closing line without scanning the whole table.
        const auto problemy = zapisovac.Problemy(tabulka, NejvicJmenovanych + 1);
        if (!problemy.empty()) {
            QString text = QStringLiteral("Tyto řádky by se ze souboru druhu %1 nevrátily tak, jak jsou v tabulce:\n\n")
                               .arg(NazevDruhu(*druh));
            for (std::size_t i = 0; i < std::min(problemy.size(), NejvicJmenovanych); ++i)
                text += QStringLiteral("Řádek %1: %2\n").arg(problemy[i].radek).arg(problemy[i].duvod);
            if (problemy.size() > NejvicJmenovanych)
                text += QStringLiteral("… a další řádky\n");
            text += QStringLiteral("\nVyberte jiný druh souboru, nebo se vraťte k tabulce a řádky opravte.");
            // Picking another kind reopens the dialog, which keeps its state; going back returns
            // false with nothing written.
            if (ZpravaVarovaniSVolbou(QStringLiteral("Uložit tabulku"), text, QStringLiteral("Vybrat jiný druh"),
                                      QStringLiteral("Zpět")))
                continue;
            return false;
        }
        zapisovac.Uloz(tabulka, soubor);
        if (slozky)
            slozky->ZapamatujObjednavku(soubor);
        return true;
    }
}
