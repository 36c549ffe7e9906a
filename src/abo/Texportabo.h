#pragma once
#include "journal/DenikVOkne.h"
#include "settings/TINI.h"

#include <QDate>
#include <QDialog>
#include <optional>

class EditorABO;
class OdeslaniDoBanky;
class QHBoxLayout;
class QIcon;
class QPushButton;
class ZapamatovaneSlozky;
class TabulkaPlateb;

// The export window: previews the ABO lines composed from the table, lets the
// user edit them, and saves the text in code page 1250 as often as wanted,
// prints it, or hands its bytes to the send to the bank (OdeslaniDoBanky).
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

    // Tests only: the journal the guard reads and the saves and sends are
    // written to, instead of the one in the user's data folder. Not owned.
    void NastavDenik(Denik *denik) { m_denik = DenikVOkne(denik); }

    // Where the save dialog starts and what it remembers; none: the dialog
    // starts where Qt puts it.
    void NastavSlozky(ZapamatovaneSlozky *slozky) { m_slozky = slozky; }

signals:
    // The batch has left the program: an ABO file was written, or the bank
    // took the upload.
    void Exportovano();

public slots:
    void Tl_UlozitABOClick();
    // Sends exactly the bytes a save would write to the bank, asynchronously.
    void Tl_OdeslatFioClick();
    // The printout for approval, made from the text as it will be saved.
    void Tl_TiskClick();

public:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *udalost) override;

private:
    void FormCreate(const TINI &ini, const TabulkaPlateb &tabulka);
    // A button at the end of the row over the preview: at least `nejmene`,
    // wider where its text needs it.
    QPushButton *PridejTlacitko(const char *nazev, const QIcon &ikona, const QString &text, const QSize &nejmene);
    // Checks the preview's text as it will be written (the item lines' form,
    // the group total against the items, at least one item) and, on a
    // mismatch, warns and asks; true to go on with saving or sending. The
    // default answer goes back to the text.
    bool PotvrdText(const QString &pokracovat = QStringLiteral("Přesto uložit"),
                    const QString &titulek = QStringLiteral("Pozor"));
    // The one place the save and the upload pass before they use the preview:
    // every check a save runs on the edited text, then the file's bytes.
    // nullopt when a check stopped it (the check has told the user).
    std::optional<QByteArray> SouborKUlozeni(const QString &pokracovat, const QString &titulek);
    // Writes `bajty` to `soubor` (".abo" added when the name has no
    // extension) and gives the path written; throws VelmoraChyba on failure.
    QString UlozBajty(const QString &soubor, const QByteArray &bajty) const;
    // While a batch is being sent, the progress takes the print button's
    // place and the window stays open.
    void UkazOdesilani(bool bezi);

    QDate m_datum;
    TINI m_ini; // the payer's name for the printout
    EditorABO *m_editor = nullptr;
    QHBoxLayout *m_radaTlacitek = nullptr;
    QPushButton *m_storno = nullptr;
    QPushButton *m_tisk = nullptr;
    OdeslaniDoBanky *m_odeslani = nullptr;
    ZapamatovaneSlozky *m_slozky = nullptr;
    DenikVOkne m_denik;
};
