/*
 * Checks a drop's URL list step by step: exactly one URL, a local file, not a folder, a known
 * order-file extension. It stops at the first failure with a Czech message in m_chyba. Only a drop
 * that passes all four checks gets a path and kind, so JePlatny rests on m_chyba staying empty.
 */
#include "import/PretazenySoubor.h"

#include <QDir>
#include <QFileInfo>

PretazenySoubor PretazenySoubor::Z(const QList<QUrl> &adresy)
{
    PretazenySoubor p;
    // No URLs means the drop held no file at all; two or more are refused with their count.
    if (adresy.size() != 1) {
        p.m_chyba = adresy.isEmpty()
                        ? QStringLiteral("Přetažený obsah není soubor. Přetáhněte jeden soubor s příkazy "
                                         "(XML, JSON nebo CSV).")
                        : QStringLiteral("Přetáhnout lze jen jeden soubor s příkazy najednou (přetaženo: %1).")
                              .arg(adresy.size());
        return p;
    }
    const QUrl &adresa = adresy.constFirst();
    if (!adresa.isLocalFile()) {
        p.m_chyba = QStringLiteral("„%1“ není soubor na disku. Přetáhněte soubor s příkazy (XML, JSON nebo CSV).")
                        .arg(adresa.toDisplayString());
        return p;
    }
    const QString soubor = adresa.toLocalFile();
    const QFileInfo info(soubor);
    // A folder named like an order file would pass the extension check, so folders are refused
    // first.
    if (info.isDir()) {
        p.m_chyba = QStringLiteral("„%1“ je složka. Přetáhněte soubor s příkazy (XML, JSON nebo CSV).")
                        .arg(QDir::toNativeSeparators(soubor));
        return p;
    }
    const std::optional<DruhObjednavky> druh = DruhPodlePripony(soubor);
    if (!druh) {
        p.m_chyba = QStringLiteral("Soubor „%1“ nelze načíst: soubor s příkazy má příponu .xml, .json, .csv, "
                                   ".tsv nebo .txt.")
                        .arg(info.fileName());
        return p;
    }
    p.m_soubor = soubor;
    p.m_druh = *druh;
    return p;
}
