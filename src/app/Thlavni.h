#pragma once
// The main window. Data flows one way: an order file (opened or dropped) or
// the clipboard is read by a reader of the core (import/) into the payment
// table model (table/TabulkaPlateb); the grid (MrizkaPlateb, Grid1) shows
// and edits that model, and the strip under it (PanelDolni) counts the rows
// and sums the total. Every change of the table is one step of the undo
// history (HistorieTabulky); until the table is saved or exported, the
// recovery guard (StrazObnovy) keeps it in a file, which the next start
// offers when this window died.
//
// The export runs the core's checks (abo/KontrolaExportu), which refuse,
// then the payer warnings (abo/VarovaniExportu: check digits, unknown bank
// codes, repeated payments), which the user may pass. The export window
// (Texportabo) previews the lines of the composer (VytvorABO); the edited
// text goes to the code page 1250 writer as a file, or to the bank
// (OdeslaniDoBanky over net/KlientFio). The printout for approval (print/)
// is made from the checked table here, or from that text there. The
// journal (journal/) records every batch saved or sent and asks before one
// goes again. net/ also downloads a newer list of bank codes
// (AktualizaceKoduBank). The settings (Ini) are loaded here at start and
// changed only through the settings dialog; the bank's token lives in the
// system's secure store.
//
// This class wires actions to those parts and holds none of their logic;
// every action runs through one guard that shows an unexpected error in a
// message box and keeps the window working.

#include "app/MrizkaPlateb.h"
#include "net/CilOdeslani.h"
#include "import/DruhObjednavky.h"
#include "table/TabulkaPlateb.h"
#include "settings/TINI.h"
#include "settings/UmisteniNastaveni.h"
#include "settings/ZapamatovaneSlozky.h"

#include <QDate>
#include <QMainWindow>
#include <QUrl>

#include <functional>
#include <optional>

class QAction;
class Tnapoveda;
class DatumDavky;
class HistorieTabulky;
class PanelDolni;
class QSessionManager;
class StrazObnovy;
class QMenu;
class QWidget;

class Thlavni : public QMainWindow
{
    Q_OBJECT

public:
    // `slozkaProgramu`: the folder of the settings file, ending with "/";
    // empty means the program file's folder.
    explicit Thlavni(const QString &slozkaProgramu = QString(), QWidget *parent = nullptr);
    ~Thlavni() override;

    TabulkaPlateb &Tabulka() { return m_tabulka; }
    MrizkaPlateb *Grid1() const { return m_grid; }
    TINI &Ini() { return m_ini; }
    const QString &SlozkaProgramu() const { return m_slozkaProgramu; }
    // The settings file in use: beside the program, or in the user's config
    // folder where the program's folder cannot be written.
    QString SouborNastaveni() const { return m_nastaveni.Soubor(); }
    ZapamatovaneSlozky &Slozky() { return m_slozky; }
    // Tests only: the bank-code list is downloaded from their stand-in server.
    void NastavCilSeznamuKodu(const CilOdeslani &cil) { m_cilSeznamuKodu = cil; }
    HistorieTabulky *Historie() const { return m_historie; }
    StrazObnovy *Obnova() const { return m_obnova; }
    // The table holds changes neither saved as a table nor exported.
    bool NeulozeneZmeny() const;
    // At start: offers a batch left by a window that did not end normally.
    void NabidniObnovu();

    QAction *Akce_Otevrit = nullptr;
    QAction *Akce_UlozitTabulku = nullptr;
    QAction *Akce_Zpet = nullptr;
    QAction *Akce_Znovu = nullptr;
    QAction *Akce_VlozitZeSchranky = nullptr;
    QAction *Akce_VyprazdnitTabulku = nullptr;
    QAction *Akce_TiskDavky = nullptr;
    QAction *Akce_Konec = nullptr;
    QAction *Akce_Nastaveni = nullptr;
    QAction *Akce_ExportABO = nullptr;
    QAction *Akce_KontrolaUctu = nullptr;
    QAction *Akce_Denik = nullptr;
    QAction *Akce_AktualizovatSeznamKodu = nullptr;
    QAction *Akce_Napoveda = nullptr;
    QAction *Akce_DomovskaStranka = nullptr;
    QAction *Akce_OProgramu = nullptr;
    // Commands of the grid (its keys and context menu).
    QAction *Akce_Kopirovat = nullptr;
    QAction *Akce_VymazatBunky = nullptr;
    QAction *Akce_SmazatRadky = nullptr;

public slots:
    void Akce_OtevritExecute();
    void Akce_UlozitTabulkuExecute();
    void Akce_ZpetExecute();
    void Akce_ZnovuExecute();
    void Akce_VlozitZeSchrankyExecute();
    void Akce_VyprazdnitTabulkuExecute();
    void Akce_TiskDavkyExecute();
    void Akce_KonecExecute();
    void Akce_NastaveniExecute();
    void Akce_ExportABOExecute();
    void Akce_KontrolaUctuExecute();
    void Akce_DenikExecute();
    void Akce_AktualizovatSeznamKoduExecute();
    void Akce_NapovedaExecute();
    void Akce_DomovskaStrankaExecute();
    void Akce_OProgramuExecute();
    void Akce_KopirovatExecute();
    void Akce_VymazatBunkyExecute();
    void Akce_SmazatRadkyExecute();

    void ObnovPocitadlo();
    void ObnovCastkuCelkem();

protected:
    void changeEvent(QEvent *event) override;
    // Asks before unsaved changes are lost (the close button, Ctrl+Q).
    void closeEvent(QCloseEvent *event) override;
    // An order file dropped on the window opens as by Akce_Otevrit.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void FormCreate();
    void VytvorAkce();
    void VytvorMenu();
    void VytvorAkceMrizky();
    QWidget *VytvorPanelHorni();
    QWidget *PasNastroju(QWidget *panelHorni);
    void RozvrhniTabulku();
    QAction *Akce(const QString &nazev, const QString &titulek, const QIcon &ikona,
                  void (Thlavni::*obsluha)());
    void Spust(void (Thlavni::*obsluha)());
    void Spust(const std::function<void()> &akce);
    void OtevriPretazeny(const QList<QUrl> &adresy);
    // The export checks and the payment date, as the export runs them; the
    // date when both pass, else nothing (the user has been told why; `akce`
    // names what to start again).
    std::optional<QDate> ZkontrolovanaDavka(const QString &akce);
    void PrejdiNaRadek(int radek);
    void OtevriObjednavku(const QString &soubor, std::optional<DruhObjednavky> druh);
    // Saves the table through the save dialog; true when it was written.
    bool UlozTabulku();
    void ObnovAkceHistorie();
    // After an undo or a redo: counter, total and the row it changed.
    void UkazKrokHistorie();
    // Ends an open cell edit; true when the table holds changes the user
    // has not yet chosen to drop.
    bool ZmenyVOhrozeni();
    // Asks what becomes of those changes; true when the window may go
    // (saved, or dropped), false to stay.
    bool PustitZmeny();
    void PredOdhlasenim(QSessionManager &spravce);

    TabulkaPlateb m_tabulka;
    HistorieTabulky *m_historie = nullptr;
    StrazObnovy *m_obnova = nullptr;
    // The table's version when the user last chose to drop its changes.
    quint64 m_zahozenaVerze = ~quint64(0);
    TINI m_ini;
    QString m_slozkaProgramu;
    UmisteniNastaveni m_nastaveni;
    ZapamatovaneSlozky m_slozky;
    std::optional<CilOdeslani> m_cilSeznamuKodu;

    MrizkaPlateb *m_grid = nullptr;
    Tnapoveda *m_napoveda = nullptr;
    DatumDavky *m_datum = nullptr;
    PanelDolni *m_panelDolni = nullptr;
};
