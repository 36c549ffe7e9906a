#pragma once
#include "settings/TINI.h"

#include <QDate>
#include <QDialog>
#include <optional>

class EditorABO;
class KlientFio;
class QHBoxLayout;
class QIcon;
class QProgressBar;
class ZapamatovaneSlozky;
class QPushButton;
class QTimer;
class TabulkaPlateb;
struct VysledekOdeslani;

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

    // Tests only: uploads go through `klient` (their stand-in server and
    // clock) instead of the window's own client for the bank. Not owned.
    void NastavKlienta(KlientFio *klient);
    KlientFio *Klient() const { return m_klient; }

    // Checks the preview's text as it will be written (the item lines' form,
    // the group total against the items, at least one item) and, on a
    // mismatch, warns and asks; true to go on with saving or sending. The
    // default answer goes back to the text.
    bool PotvrdText(const QString &pokracovat = QStringLiteral("Přesto uložit"));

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
    // Stops a running upload.
    void Tl_ZrusitOdeslaniClick();
    // The printout for approval, made from the text as it will be saved.
    void Tl_TiskClick();
    // Refreshes the 30-second countdown on the send button.
    void ObnovOdpocet();

public:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *udalost) override;

private:
    void FormCreate(const TINI &ini, const TabulkaPlateb &tabulka);
    // A button at the end of the row over the preview: at least `nejmene`,
    // wider where its text needs it.
    QPushButton *PridejTlacitko(const char *nazev, const QIcon &ikona, const QString &text, const QSize &nejmene);
    // The one place the save and the upload pass before they use the preview:
    // every check a save runs on the edited text, then the file's bytes.
    // nullopt when a check stopped it (the check has told the user).
    std::optional<QByteArray> SouborKUlozeni(const QString &pokracovat);
    // The token from this session's memory or the secure store; asks for it
    // when neither has one. Empty when the user cancelled.
    QString ZiskejToken();
    void OdeslaniSkoncilo(const VysledekOdeslani &vysledek);
    void UkazOdesilani(bool bezi);

    QDate m_datum;
    TINI m_ini; // the payer's name for the printout
    EditorABO *m_editor = nullptr;
    QHBoxLayout *m_radaTlacitek = nullptr;
    QPushButton *m_ulozit = nullptr;
    QPushButton *m_storno = nullptr;
    QPushButton *m_odeslat = nullptr;
    QPushButton *m_tisk = nullptr;
    QPushButton *m_zrusitOdeslani = nullptr;
    QProgressBar *m_prubeh = nullptr;
    QTimer *m_odpocet = nullptr;
    KlientFio *m_vlastniKlient = nullptr;
    KlientFio *m_klient = nullptr;
    ZapamatovaneSlozky *m_slozky = nullptr;
};
