#pragma once
// What was dropped on the main window: one order file to open, or the
// reason why not, in Czech.

#include "import/DruhObjednavky.h"

#include <QList>
#include <QString>
#include <QUrl>

class PretazenySoubor
{
public:
    static PretazenySoubor Z(const QList<QUrl> &adresy);

    bool JePlatny() const { return m_chyba.isEmpty(); }
    const QString &Soubor() const { return m_soubor; }
    DruhObjednavky Druh() const { return m_druh; }
    // Why the drop cannot be opened; empty when it can.
    const QString &Chyba() const { return m_chyba; }

private:
    QString m_soubor;
    DruhObjednavky m_druh = DruhObjednavky::XML;
    QString m_chyba;
};
