/*
 * Asks, in a modal warning box, whether unsaved table changes should be saved, discarded or kept
 * by going back, and maps the clicked button to Volba.
 */
#include "app/OtazkaZavreni.h"

#include "common/Zpravy.h"

#include <QMessageBox>
#include <QPushButton>

OtazkaZavreni::Volba OtazkaZavreni::Zeptej(QWidget *vlastnik)
{
    QMessageBox box(QMessageBox::Warning, TitulekAplikace(),
                    QStringLiteral("Tabulka obsahuje změny, které nejsou uložené jako tabulka ani exportované do ABO. "
                                   "Co s nimi?"),
                    QMessageBox::NoButton, vlastnik);
    // The object names give the box and each button a fixed name to look them up by.
    box.setObjectName(QStringLiteral("OtazkaZavreni"));
    box.setTextFormat(Qt::PlainText);
    QPushButton *ulozit = box.addButton(QStringLiteral("Uložit tabulku"), QMessageBox::AcceptRole);
    ulozit->setObjectName(QStringLiteral("Ulozit"));
    QPushButton *zahodit = box.addButton(QStringLiteral("Zahodit"), QMessageBox::DestructiveRole);
    zahodit->setObjectName(QStringLiteral("Zahodit"));
    QPushButton *zpet = box.addButton(QStringLiteral("Zpět"), QMessageBox::RejectRole);
    zpet->setObjectName(QStringLiteral("Zpet"));
    box.setDefaultButton(zpet);
    box.setEscapeButton(zpet);
    box.exec();
    if (box.clickedButton() == ulozit)
        return Volba::Ulozit;
    if (box.clickedButton() == zahodit)
        return Volba::Zahodit;
    // Anything other than the two buttons above ends here, including the escape button zpet.
    return Volba::Zpet;
}
