#pragma once
#include "settings/TINI.h"

#include <QDate>
#include <QDialog>

class EditorABO;
class ZapamatovaneSlozky;
class QPushButton;
class TabulkaPlateb;

// The export window: previews the ABO lines composed from the table, lets the
// user edit them, and saves the text in code page 1250 as often as wanted.
class Texportabo : public QDialog
{
    Q_OBJECT

public:
    Texportabo(QWidget *vlastnik, const QDate &datum, const TINI &ini, const TabulkaPlateb &tabulka);

    EditorABO *SynEdit1() const { return m_editor; }
    // The name the save dialog proposes: the payment date as YYYY-MM-DD.abo.
    QString NavrhovanyNazev() const;
    // Writes the editor's text to `soubor` (".abo" added when the name has no
    // extension) and gives the path written; throws VelmoraChyba on failure.
    QString UlozDo(const QString &soubor) const;

    // Where the save dialog starts and what it remembers; none: the dialog
    // starts where Qt puts it.
    void NastavSlozky(ZapamatovaneSlozky *slozky) { m_slozky = slozky; }

public slots:
    void Tl_UlozitABOClick();

private:
    void FormCreate(const TINI &ini, const TabulkaPlateb &tabulka);

    QDate m_datum;
    EditorABO *m_editor = nullptr;
    QPushButton *m_ulozit = nullptr;
    QPushButton *m_storno = nullptr;
    ZapamatovaneSlozky *m_slozky = nullptr;
};
