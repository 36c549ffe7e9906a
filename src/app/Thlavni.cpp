#include "app/Thlavni.h"

#include "abo/DialogVarovaniExportu.h"
#include "abo/KontrolaExportu.h"
#include "abo/VarovaniExportu.h"
#include "abo/Texportabo.h"
#include "journal/DenikVOkne.h"
#include "journal/Tdenik.h"
#include "accounts/PodrobnostiUctu.h"
#include "accounts/SeznamKoduBank.h"
#include "app/DatumDavky.h"
#include "app/EditorBunky.h"
#include "app/HistorieTabulky.h"
#include "app/OtazkaZavreni.h"
#include "app/PanelDolni.h"
#include "app/StrazObnovy.h"
#include "app/MrizkaPlateb.h"
#include "app/OknoAktualizaceKodu.h"
#include "app/RadaOvladacu.h"
#include "app/ZkratkyOkna.h"
#include "help/Tnapoveda.h"
#include "import/AkceImportu.h"
#include "import/PretazenySoubor.h"
#include "print/DokladDavky.h"
#include "print/NahledTisku.h"
#include "net/AktualizaceKoduBank.h"
#include "import/UlozeniTabulky.h"
#include "common/FormatCisel.h"
#include "common/ObsahOkna.h"
#include "common/Odkazy.h"
#include "common/OknoOProgramu.h"
#include "common/VerzeProgramu.h"
#include "common/VelmoraChyba.h"
#include "common/Zpravy.h"
#include "settings/Nastaveni.h"
#include "settings/Tnastaveni.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QSessionManager>
#include <QUndoStack>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QIcon Ikona(const char *tema, QStyle::StandardPixmap nahradni)
{
    return QIcon::fromTheme(QLatin1String(tema), QApplication::style()->standardIcon(nahradni));
}
} // namespace

Thlavni::Thlavni(const QString &slozkaProgramu, QWidget *parent)
    : QMainWindow(parent), m_slozkaProgramu(slozkaProgramu)
{
    FormCreate();
}

Thlavni::~Thlavni()
{
    // The children go after this window's own part: the undo stack tells of
    // its clearing as it goes, and nothing of that may reach a slot here.
    for (QObject *dite : findChildren<QObject *>())
        dite->disconnect(this);
}

void Thlavni::FormCreate()
{
    setObjectName(QStringLiteral("hlavni"));
    setWindowTitle(QStringLiteral("Velmora FIO"));
    if (m_slozkaProgramu.isEmpty())
        m_slozkaProgramu = QCoreApplication::applicationDirPath();
    if (!m_slozkaProgramu.endsWith(u'/'))
        m_slozkaProgramu += u'/';

    m_nastaveni = UmisteniNastaveni::Urci(m_slozkaProgramu);
    m_ini = NactiNastaveni(m_nastaveni.Slozka());
    // The bank-code list in force: a newer file beside the settings or in the
    // user's data folder replaces the bundled one; one that cannot be read is
    // named once the window shows.
    const QStringList varovaniSeznamu = SeznamKoduBank::NactiPlatny(m_slozkaProgramu);
    if (!varovaniSeznamu.isEmpty())
        QMetaObject::invokeMethod(
            this, [varovaniSeznamu] { ZpravaVarovani(QStringLiteral("Pozor"), varovaniSeznamu.join(u"\n\n")); },
            Qt::QueuedConnection);
    m_slozky = ZapamatovaneSlozky(m_nastaveni.Slozka());
    setAcceptDrops(true);
    m_historie = new HistorieTabulky(m_tabulka, this);

    VytvorAkce();
    VytvorMenu();
    new ZkratkyOkna(this);

    auto *klient = new QWidget(this);
    klient->setObjectName(QStringLiteral("Klient"));
    auto *rozvrzeni = new QVBoxLayout(klient);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->setSpacing(0);
    QWidget *panelHorni = VytvorPanelHorni();
    rozvrzeni->addWidget(PasNastroju(panelHorni));

    m_grid = new MrizkaPlateb(m_tabulka, klient);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    VytvorAkceMrizky();
    rozvrzeni->addWidget(m_grid, 1);
    m_panelDolni = new PanelDolni(m_tabulka, m_grid, this);
    rozvrzeni->addWidget(m_panelDolni);

    auto *oznameni = new QWidget(klient);
    oznameni->setObjectName(QStringLiteral("PanelOznameni"));
    oznameni->setFixedHeight(22);
    rozvrzeni->addWidget(oznameni);

    // The drawn 750 × 500 is the least; the toolbar's controls under a
    // larger font widen the window, up to the screen's free area.
    const QSize plocha = ObsahOkna::VolnaPlocha(this);
    klient->setMinimumSize(qMin(qMax(750, panelHorni->minimumWidth()), plocha.width()), qMin(500, plocha.height()));
    setCentralWidget(klient);
    setTabOrder(findChild<QWidget *>(QStringLiteral("Tl_ExportABO")), m_grid);

    RozvrhniTabulku();
    m_datum->NastavDatum(QDate::currentDate());
    ObnovPocitadlo();

    QUndoStack *zasobnik = m_historie->Zasobnik();
    connect(zasobnik, &QUndoStack::indexChanged, this, &Thlavni::ObnovAkceHistorie);
    connect(zasobnik, &QUndoStack::cleanChanged, this, &Thlavni::ObnovAkceHistorie);
    ObnovAkceHistorie();
    m_obnova = new StrazObnovy(
        m_tabulka, [this] { return m_datum->ZobrazeneDatum().value_or(QDate()); },
        [this] { return m_historie->JeUlozeno(); }, this);
    connect(&m_tabulka, &TabulkaPlateb::ObsahZmenen, m_obnova, &StrazObnovy::Zmena);
    connect(zasobnik, &QUndoStack::cleanChanged, m_obnova, &StrazObnovy::Zmena);
    connect(m_datum->Pole(), &QLineEdit::textChanged, m_obnova, &StrazObnovy::Zmena);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Thlavni::PredOdhlasenim);

    adjustSize();
    resize(sizeHint().boundedTo(plocha));
}

QAction *Thlavni::Akce(const QString &nazev, const QString &titulek, const QIcon &ikona,
                       void (Thlavni::*obsluha)())
{
    auto *akce = new QAction(ikona, titulek, this);
    akce->setObjectName(nazev);
    akce->setIconVisibleInMenu(true);
    connect(akce, &QAction::triggered, this, [this, obsluha] { Spust(obsluha); });
    return akce;
}

void Thlavni::VytvorAkce()
{
    // Captions carry the menu's mnemonic ("&"); buttons and window titles take
    // the caption without it (iconText). Shortcuts are the usual ones; the
    // emptying has none, as it asks nothing and a stray key would lose the
    // batch.
    Akce_Otevrit = Akce(QStringLiteral("Akce_Otevrit"), QStringLiteral("&Otevřít soubor"),
                        Ikona("document-open", QStyle::SP_DialogOpenButton), &Thlavni::Akce_OtevritExecute);
    Akce_Otevrit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Akce_Otevrit->setShortcutContext(Qt::WindowShortcut);
    Akce_UlozitTabulku = Akce(QStringLiteral("Akce_UlozitTabulku"), QStringLiteral("&Uložit tabulku…"),
                              Ikona("document-save", QStyle::SP_DialogSaveButton), &Thlavni::Akce_UlozitTabulkuExecute);
    Akce_UlozitTabulku->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // An open cell editor or the date field keeps these keys for its own
    // undo (a line edit claims them first).
    Akce_Zpet = Akce(QStringLiteral("Akce_Zpet"), QStringLiteral("&Zpět"), Ikona("edit-undo", QStyle::SP_ArrowBack),
                     &Thlavni::Akce_ZpetExecute);
    Akce_Zpet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Akce_Znovu = Akce(QStringLiteral("Akce_Znovu"), QStringLiteral("Z&novu"), Ikona("edit-redo", QStyle::SP_ArrowForward),
                      &Thlavni::Akce_ZnovuExecute);
    Akce_Znovu->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    Akce_VlozitZeSchranky = Akce(QStringLiteral("Akce_VlozitZeSchranky"), QStringLiteral("&Vložit ze schránky"),
                                 Ikona("edit-paste", QStyle::SP_FileDialogContentsView),
                                 &Thlavni::Akce_VlozitZeSchrankyExecute);
    Akce_VlozitZeSchranky->setShortcut(QKeySequence::Paste); // an open cell editor keeps Ctrl+V for itself
    Akce_VyprazdnitTabulku = Akce(QStringLiteral("Akce_VyprazdnitTabulku"), QStringLiteral("Vy&prázdnit tabulku"),
                                  Ikona("edit-clear", QStyle::SP_TrashIcon),
                                  &Thlavni::Akce_VyprazdnitTabulkuExecute);
    Akce_TiskDavky = Akce(QStringLiteral("Akce_TiskDavky"), QStringLiteral("&Tisk dávky…"),
                          Ikona("document-print", QStyle::SP_FileDialogDetailedView), &Thlavni::Akce_TiskDavkyExecute);
    Akce_TiskDavky->setShortcut(QKeySequence::Print);
    Akce_Konec = Akce(QStringLiteral("Akce_Konec"), QStringLiteral("&Konec"),
                      Ikona("application-exit", QStyle::SP_DialogCloseButton), &Thlavni::Akce_KonecExecute);
    Akce_Konec->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    Akce_Nastaveni = Akce(QStringLiteral("Akce_Nastaveni"), QStringLiteral("&Nastavení"),
                          Ikona("preferences-system", QStyle::SP_FileDialogDetailedView),
                          &Thlavni::Akce_NastaveniExecute);
    Akce_Nastaveni->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    Akce_ExportABO = Akce(QStringLiteral("Akce_ExportABO"), QStringLiteral("&Export do ABO"),
                          Ikona("document-save-as", QStyle::SP_DialogSaveButton), &Thlavni::Akce_ExportABOExecute);
    Akce_ExportABO->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    Akce_KontrolaUctu = Akce(QStringLiteral("Akce_KontrolaUctu"), QStringLiteral("&Kontrola čísla účtů"),
                             Ikona("tools-check-spelling", QStyle::SP_DialogApplyButton),
                             &Thlavni::Akce_KontrolaUctuExecute);
    Akce_KontrolaUctu->setShortcut(QKeySequence(Qt::Key_F7));
    Akce_Denik = Akce(QStringLiteral("Akce_Denik"), QStringLiteral("O&deslané a uložené dávky"),
                      Ikona("document-open-recent", QStyle::SP_FileDialogDetailedView), &Thlavni::Akce_DenikExecute);
    Akce_AktualizovatSeznamKodu = Akce(QStringLiteral("Akce_AktualizovatSeznamKodu"),
                                       QStringLiteral("&Aktualizovat seznam kódů bank"),
                                       Ikona("view-refresh", QStyle::SP_BrowserReload),
                                       &Thlavni::Akce_AktualizovatSeznamKoduExecute);
    Akce_Napoveda = Akce(QStringLiteral("Akce_Napoveda"), QStringLiteral("&Nápověda k programu"),
                         Ikona("help-contents", QStyle::SP_DialogHelpButton), &Thlavni::Akce_NapovedaExecute);
    Akce_Napoveda->setShortcut(QKeySequence(Qt::Key_F1));
    Akce_DomovskaStranka = Akce(QStringLiteral("Akce_DomovskaStranka"), QStringLiteral("&Domovská stránka"),
                                Ikona("go-home", QStyle::SP_DirHomeIcon), &Thlavni::Akce_DomovskaStrankaExecute);
    Akce_OProgramu = Akce(QStringLiteral("Akce_OProgramu"), QStringLiteral("&O programu"),
                          Ikona("help-about", QStyle::SP_MessageBoxInformation), &Thlavni::Akce_OProgramuExecute);
}

void Thlavni::VytvorAkceMrizky()
{
    // Shown in the grid's context menu with the keys the grid handles
    // itself; the shortcuts hold only inside that menu, so that Delete and
    // Backspace elsewhere (an open cell editor, the date) stay theirs.
    auto akce = [this](const char *nazev, const QString &titulek, const char *ikona, QStyle::StandardPixmap nahradni,
                       const QKeySequence &klavesa, void (Thlavni::*obsluha)()) {
        QAction *a = Akce(QLatin1String(nazev), titulek, Ikona(ikona, nahradni), obsluha);
        a->setShortcut(klavesa);
        a->setShortcutContext(Qt::WidgetShortcut);
        return a;
    };
    Akce_Kopirovat = akce("Akce_Kopirovat", QStringLiteral("Kopírovat"), "edit-copy", QStyle::SP_FileIcon,
                          QKeySequence::Copy, &Thlavni::Akce_KopirovatExecute);
    Akce_VymazatBunky = akce("Akce_VymazatBunky", QStringLiteral("Vymazat obsah buněk"), "edit-clear",
                             QStyle::SP_LineEditClearButton, QKeySequence(Qt::Key_Backspace),
                             &Thlavni::Akce_VymazatBunkyExecute);
    Akce_SmazatRadky = akce("Akce_SmazatRadky", QStringLiteral("Smazat vybrané řádky"), "edit-delete",
                            QStyle::SP_DialogDiscardButton, QKeySequence(Qt::Key_Delete),
                            &Thlavni::Akce_SmazatRadkyExecute);
    m_grid->NastavAkce({Akce_Kopirovat, Akce_VlozitZeSchranky, Akce_VymazatBunky, Akce_SmazatRadky});
}

void Thlavni::VytvorMenu()
{
    auto polozka = [](QMenu *menu, QAction *akce, const char *nazev) {
        menu->addAction(akce);
        // Menu entries are named after their action's entry of the menu.
        akce->setProperty("menuPolozka", QLatin1String(nazev));
    };
    QMenuBar *hMenu = menuBar();
    hMenu->setObjectName(QStringLiteral("HMenu"));

    QMenu *soubor = hMenu->addMenu(QStringLiteral("&Soubor"));
    soubor->setObjectName(QStringLiteral("HMenu_Soubor"));
    polozka(soubor, Akce_Otevrit, "HMenu_Otevrit");
    polozka(soubor, Akce_UlozitTabulku, "HMenu_UlozitTabulku");
    polozka(soubor, Akce_VlozitZeSchranky, "HMenu_VlozitZeSchranky");
    polozka(soubor, Akce_VyprazdnitTabulku, "HMenu_VyprazdnitTabulku");
    soubor->addSeparator();
    polozka(soubor, Akce_TiskDavky, "HMenu_TiskDavky");
    soubor->addSeparator();
    polozka(soubor, Akce_Konec, "HMenu_Konec");

    QMenu *upravy = hMenu->addMenu(QStringLiteral("Ú&pravy"));
    upravy->setObjectName(QStringLiteral("HMenu_Upravy"));
    polozka(upravy, Akce_Zpet, "HMenu_Zpet");
    polozka(upravy, Akce_Znovu, "HMenu_Znovu");

    QMenu *nastroje = hMenu->addMenu(QStringLiteral("Nás&troje"));
    nastroje->setObjectName(QStringLiteral("HMenu_Nastroje"));
    polozka(nastroje, Akce_Nastaveni, "HMenu_Nastaveni");
    nastroje->addSeparator();
    polozka(nastroje, Akce_ExportABO, "HMenu_ExportABO");
    polozka(nastroje, Akce_KontrolaUctu, "HMenu_KontrolaUctu");
    polozka(nastroje, Akce_AktualizovatSeznamKodu, "HMenu_AktualizovatSeznamKodu");
    nastroje->addSeparator();
    polozka(nastroje, Akce_Denik, "HMenu_Denik");

    QMenu *napoveda = hMenu->addMenu(QStringLiteral("&Nápověda"));
    napoveda->setObjectName(QStringLiteral("HMenu_NapovedaKolekce"));
    polozka(napoveda, Akce_Napoveda, "HMenu_Napoveda");
    polozka(napoveda, Akce_DomovskaStranka, "HMenu_DomovskaStranka");
    napoveda->addSeparator();
    polozka(napoveda, Akce_OProgramu, "HMenu_OProgramu");

    // Alt alone opens the menu bar through the style; F10 does the same, as
    // on any desktop, and opens the first menu.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("KlavesaF10"));
    connect(f10, &QShortcut::activated, hMenu, [hMenu] { hMenu->setActiveAction(hMenu->actions().value(0)); });
}

QWidget *Thlavni::VytvorPanelHorni()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelHorni"));
    panel->setFixedHeight(48);

    auto tlacitko = [panel](const char *nazev, QAction *akce) {
        auto *tl = new QToolButton(panel);
        tl->setObjectName(QLatin1String(nazev));
        tl->setDefaultAction(akce);
        tl->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tl->setAutoRaise(false);
        tl->setFocusPolicy(Qt::StrongFocus);
        return tl;
    };
    RadaOvladacu rada;
    QWidget *otevrit = tlacitko("Tl_Otevrit", Akce_Otevrit);
    rada.Pridej(otevrit, {8, 8, 115, 30});
    QWidget *vlozit = tlacitko("Tl_VlozitZeSchranky", Akce_VlozitZeSchranky);
    rada.Pridej(vlozit, {128, 8, 136, 30});
    QWidget *vyprazdnit = tlacitko("Tl_VyprazdnitTabulku", Akce_VyprazdnitTabulku);
    rada.Pridej(vyprazdnit, {272, 8, 136, 30});

    m_datum = new DatumDavky(panel);
    m_datum->setObjectName(QStringLiteral("DT_Datum"));
    m_datum->NastavFormat(DatumDavky::FormatSystemu());
    rada.Pridej(m_datum, {480, 12, 87, 23});

    QWidget *export_ = tlacitko("Tl_ExportABO", Akce_ExportABO);
    rada.Pridej(export_, {576, 8, 120, 30});
    // The drawn sizes are the least; a font that needs more widens the
    // controls, and the window with them.
    const QRect obsazeno = rada.Rozmisti();
    panel->setFixedHeight(qMax(48, obsazeno.bottom() + 1 + 10));
    panel->setMinimumWidth(obsazeno.right() + 1 + 8);

    setTabOrder(otevrit, vlozit);
    setTabOrder(vlozit, vyprazdnit);
    setTabOrder(vyprazdnit, m_datum);
    setTabOrder(m_datum, export_);
    return panel;
}

QWidget *Thlavni::PasNastroju(QWidget *panelHorni)
{
    // Where the screen is narrower than the toolbar's controls need (a very
    // large font), the strip scrolls sideways instead of cutting them.
    auto *pas = new QScrollArea(this);
    pas->setObjectName(QStringLiteral("PasHorni"));
    pas->setFrameShape(QFrame::NoFrame);
    pas->setFocusPolicy(Qt::NoFocus); // the focus goes from button to button, not to the strip
    pas->setWidgetResizable(true);
    pas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pas->setWidget(panelHorni);
    const bool posouvat = panelHorni->minimumWidth() > ObsahOkna::VolnaPlocha(this).width();
    pas->setHorizontalScrollBarPolicy(posouvat ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int pruh = posouvat ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pas) : 0;
    pas->setFixedHeight(panelHorni->minimumHeight() + pruh);
    return pas;
}

void Thlavni::RozvrhniTabulku()
{
    auto *editor = new EditorBunky(m_grid);
    m_grid->setItemDelegate(editor);
    connect(editor, &EditorBunky::TextZmenen, this, &Thlavni::ObnovCastkuCelkem);
    connect(editor, &EditorBunky::UpravaDokoncena, this, [this](int radek, const QByteArray &puvodni) {
        m_historie->ZaznamenejUpravu(QStringLiteral("Úprava buňky"), radek, QByteArray(puvodni));
    });
    m_grid->NastavHistorii(m_historie);

    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &Thlavni::ObnovPocitadlo);
    // Rows appear and vanish through the readers and the emptying; the
    // counter is refreshed by those actions, the grid only keeps a valid
    // current row.
    connect(&m_tabulka, &QAbstractItemModel::modelReset, this, &Thlavni::ObnovPocitadlo);
}

void Thlavni::Spust(void (Thlavni::*obsluha)())
{
    Spust([this, obsluha] { (this->*obsluha)(); });
}

void Thlavni::Spust(const std::function<void()> &akce)
{
    QString zprava;
    try {
        // What an open editor holds is one step before whatever comes.
        if (m_grid)
            m_grid->UkonciUpravu();
        akce();
        return;
    } catch (const VelmoraChyba &chyba) {
        zprava = chyba.Zprava();
    } catch (const std::bad_alloc &) {
        zprava = QStringLiteral("Nedostatek paměti: akci nebylo možné dokončit.");
    } catch (const std::exception &chyba) {
        zprava = QStringLiteral("Neočekávaná chyba: %1").arg(QString::fromLocal8Bit(chyba.what()));
    }
    // The table keeps what was read before the error; counter and total
    // say so already while the message is open.
    ObnovPocitadlo();
    ObnovCastkuCelkem();
    ZpravaChyba(zprava);
}

void Thlavni::ObnovPocitadlo()
{
    m_panelDolni->ObnovPocitadlo();
}

void Thlavni::ObnovCastkuCelkem()
{
    m_panelDolni->ObnovCastkuCelkem();
}

void Thlavni::PrejdiNaRadek(int radek)
{
    m_grid->PrejdiNaRadek(radek);
}

void Thlavni::Akce_VyprazdnitTabulkuExecute()
{
    // Asks nothing: it is one step of the history.
    m_historie->Nahrad(QStringLiteral("Vyprázdnění tabulky"), [] {});
    m_panelDolni->VynulujCastku();
    ObnovPocitadlo();
}

void Thlavni::Akce_KonecExecute()
{
    close();
}

std::optional<QDate> Thlavni::ZkontrolovanaDavka(const QString &akce)
{
    const VysledekKontroly kontrola = ZkontrolujExport(m_tabulka, m_ini);
    switch (kontrola.druh) {
    case VysledekKontroly::Druh::Zprava:
        ZobrazZpravu(kontrola.text);
        return std::nullopt;
    case VysledekKontroly::Druh::Varovani:
        ZpravaVarovani(kontrola.titulek, kontrola.text);
        return std::nullopt;
    case VysledekKontroly::Druh::VsePoradku:
        break;
    }
    // The date as shown, also when typed a moment ago and not yet taken over.
    const std::optional<QDate> datum = m_datum->PrevzateDatum();
    if (!datum) {
        ZpravaVarovani(QStringLiteral("Pozor"),
                       QStringLiteral("„%1“ není platné datum platby. Opravte datum a spusťte %2 znovu.")
                           .arg(m_datum->Text(), akce));
        m_datum->setFocus();
    }
    return datum;
}

void Thlavni::Akce_TiskDavkyExecute()
{
    // The batch an export would send, checked as the export checks it.
    const std::optional<QDate> datum = ZkontrolovanaDavka(QStringLiteral("tisk"));
    if (datum)
        UkazNahledTisku(this, DokladZTabulky(m_tabulka, m_ini, *datum));
}

void Thlavni::Akce_ExportABOExecute()
{
    const std::optional<QDate> datum = ZkontrolovanaDavka(QStringLiteral("export"));
    if (!datum)
        return;
    // What a payer would want to know before money leaves; the user decides.
    const SeznamKoduBank &seznam = SeznamKoduBank::Platny();
    if (!DialogVarovaniExportu::Potvrd(this, NajdiVarovani(m_tabulka, seznam), seznam))
        return;
    Texportabo okno(this, *datum, m_ini, m_tabulka);
    okno.NastavSlozky(&m_slozky);
    connect(&okno, &Texportabo::Exportovano, m_historie, &HistorieTabulky::OznacUlozeno);
    okno.exec();
}

void Thlavni::Akce_KontrolaUctuExecute()
{
    if (m_tabulka.PocetZaznamu() == 0) {
        ZobrazZpravu(QStringLiteral("Tabulka neobsahuje ani jeden záznam. Není co kontrolovat."));
        return;
    }
    ZobrazText(Akce_KontrolaUctu->iconText(), ZpravaKontrolyUctuPodrobne(m_tabulka, SeznamKoduBank::Platny()));
}

void Thlavni::Akce_AktualizovatSeznamKoduExecute()
{
    // Beside the program when its folder can be written, else the user's own.
    AktualizaceKoduBank aktualizace = m_cilSeznamuKodu
                                          ? AktualizaceKoduBank(*m_cilSeznamuKodu, m_slozkaProgramu,
                                                                SeznamKoduBank::SlozkaDat())
                                          : AktualizaceKoduBank(m_slozkaProgramu, SeznamKoduBank::SlozkaDat());
    AktualizujSeznamKoduBank(this, aktualizace);
}

void Thlavni::Akce_DenikExecute()
{
    Tdenik okno(this, DenikVOkne::Spolecny());
    okno.exec();
}

void Thlavni::Akce_OtevritExecute()
{
    const VybranaObjednavka vyber = VyberObjednavku(this, m_slozky.SlozkaObjednavek());
    if (!vyber.soubor.isEmpty()) {
        OtevriObjednavku(vyber.soubor, vyber.druh);
        // Only a file that was read: a failed action leaves the settings alone.
        m_slozky.ZapamatujObjednavku(vyber.soubor);
    }
    ObnovPocitadlo();
    ObnovCastkuCelkem();
}

void Thlavni::dragEnterEvent(QDragEnterEvent *event)
{
    // Anything with file addresses is taken; what cannot be opened gets a
    // message on the drop rather than a silent "no entry" cursor.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Thlavni::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Thlavni::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    // Opened once the drop has returned: the file manager that dragged the
    // file must not wait for our messages.
    const QList<QUrl> adresy = event->mimeData()->urls();
    QMetaObject::invokeMethod(this, [this, adresy] { OtevriPretazeny(adresy); }, Qt::QueuedConnection);
}

void Thlavni::OtevriPretazeny(const QList<QUrl> &adresy)
{
    const PretazenySoubor pretazeny = PretazenySoubor::Z(adresy);
    if (!pretazeny.JePlatny()) {
        ZobrazZpravu(pretazeny.Chyba()); // the table stays as it is
        return;
    }
    Spust([this, &pretazeny] {
        OtevriObjednavku(pretazeny.Soubor(), pretazeny.Druh());
        m_slozky.ZapamatujObjednavku(pretazeny.Soubor());
        ObnovPocitadlo();
        ObnovCastkuCelkem();
    });
}

void Thlavni::Akce_VlozitZeSchrankyExecute()
{
    // The rows appended come into view, also those read before an error;
    // they are one step of the history either way.
    const int pred = m_tabulka.PocetZaznamu();
    auto ukaz = [this, pred] {
        if (m_tabulka.PocetZaznamu() > pred)
            m_grid->UkazRadky(pred + 1, m_tabulka.PocetZaznamu());
    };
    bool vlozeno = false;
    try {
        m_historie->Pridej(QStringLiteral("Vložení ze schránky"), [&] { vlozeno = VlozZeSchranky(m_tabulka); });
        if (!vlozeno)
            return;
    } catch (...) {
        ukaz();
        throw;
    }
    ObnovPocitadlo();
    ObnovCastkuCelkem();
    ukaz();
}

void Thlavni::Akce_KopirovatExecute()
{
    m_grid->KopirujVyber();
}

void Thlavni::Akce_VymazatBunkyExecute()
{
    if (m_grid->VymazVybraneBunky() > 0)
        ObnovCastkuCelkem();
}

void Thlavni::Akce_SmazatRadkyExecute()
{
    m_grid->SmazVybraneRadky();
    ObnovPocitadlo();
    ObnovCastkuCelkem();
}

void Thlavni::Akce_NastaveniExecute()
{
    if (Tnastaveni::Uprav(this, Akce_Nastaveni->iconText(), m_ini, m_nastaveni.Soubor()))
        UlozNastaveni(m_nastaveni.Slozka(), m_ini); // a failure reaches the guard; Ini keeps the new values
}

void Thlavni::Akce_NapovedaExecute()
{
    // One help window, kept while the main window lives; F1 again brings it
    // to the front where the user left it.
    if (!m_napoveda)
        m_napoveda = new Tnapoveda(Akce_Napoveda->iconText(), m_nastaveni.Soubor(), this);
    m_napoveda->show();
    m_napoveda->raise();
    m_napoveda->activateWindow();
}

void Thlavni::Akce_DomovskaStrankaExecute()
{
    OtevriOdkaz(Odkazy::DomovskaStranka());
}

void Thlavni::Akce_OProgramuExecute()
{
    ZobrazOProgramu(QStringLiteral("Velmora FIO"), VerzeProgramu());
}

void Thlavni::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        FormatCisel::NastavZLocale(QLocale::system());
    QMainWindow::changeEvent(event);
}

void Thlavni::OtevriObjednavku(const QString &soubor, std::optional<DruhObjednavky> druh)
{
    // The table it replaces is one step back, also after a failed load.
    m_historie->Nahrad(QStringLiteral("Otevření souboru %1").arg(QFileInfo(soubor).fileName()),
                       [&] { NactiObjednavku(soubor, druh, m_tabulka); });
    m_historie->OznacUlozeno(); // the table is the file
}

bool Thlavni::UlozTabulku()
{
    bool ulozeno = false;
    Spust([&] { ulozeno = UlozTabulkuDialogem(this, m_tabulka, &m_slozky); });
    if (ulozeno)
        m_historie->OznacUlozeno();
    return ulozeno;
}

void Thlavni::Akce_UlozitTabulkuExecute()
{
    if (UlozTabulkuDialogem(this, m_tabulka, &m_slozky))
        m_historie->OznacUlozeno();
}

void Thlavni::Akce_ZpetExecute()
{
    m_historie->Zpet();
    UkazKrokHistorie();
}

void Thlavni::Akce_ZnovuExecute()
{
    m_historie->Znovu();
    UkazKrokHistorie();
}

void Thlavni::UkazKrokHistorie()
{
    ObnovPocitadlo();
    ObnovCastkuCelkem();
    // The row the step changed comes into view.
    if (m_historie->ZmenenyRadek() > 0)
        PrejdiNaRadek(std::min(m_historie->ZmenenyRadek(), m_tabulka.PocetZaznamu()));
}

void Thlavni::ObnovAkceHistorie()
{
    const QUndoStack *zasobnik = m_historie->Zasobnik();
    Akce_Zpet->setEnabled(zasobnik->canUndo());
    Akce_Zpet->setText(zasobnik->canUndo() ? QStringLiteral("&Zpět: ") + zasobnik->undoText() : QStringLiteral("&Zpět"));
    Akce_Znovu->setEnabled(zasobnik->canRedo());
    Akce_Znovu->setText(zasobnik->canRedo() ? QStringLiteral("Z&novu: ") + zasobnik->redoText()
                                            : QStringLiteral("Z&novu"));
}

bool Thlavni::NeulozeneZmeny() const
{
    return !m_historie->JeUlozeno();
}

bool Thlavni::ZmenyVOhrozeni()
{
    if (m_grid)
        m_grid->UkonciUpravu();
    return NeulozeneZmeny() && m_tabulka.Verze() != m_zahozenaVerze;
}

bool Thlavni::PustitZmeny()
{
    switch (OtazkaZavreni::Zeptej(this)) {
    case OtazkaZavreni::Volba::Zpet:
        return false;
    case OtazkaZavreni::Volba::Ulozit:
        return UlozTabulku();
    case OtazkaZavreni::Volba::Zahodit:
        m_zahozenaVerze = m_tabulka.Verze();
        return true;
    }
    return false;
}

void Thlavni::closeEvent(QCloseEvent *event)
{
    if (ZmenyVOhrozeni() && !PustitZmeny()) {
        event->ignore();
        return;
    }
    event->accept();
}

void Thlavni::PredOdhlasenim(QSessionManager &spravce)
{
    if (!ZmenyVOhrozeni())
        return;
    if (!spravce.allowsInteraction()) {
        // No question possible: the batch waits in the recovery file.
        m_obnova->Zachovej();
        return;
    }
    if (!PustitZmeny())
        spravce.cancel();
    spravce.release();
}

void Thlavni::NabidniObnovu()
{
    m_obnova->NabidniObnovu([this](SouborObnovy::Obsah &&obsah) {
        m_historie->Nahrad(QStringLiteral("Obnovení rozpracované dávky"),
                           [&] { m_tabulka.PridejRadky(std::move(obsah.radky)); });
        if (obsah.hlavicka.datum.isValid())
            m_datum->NastavDatum(obsah.hlavicka.datum);
        ObnovPocitadlo();
        ObnovCastkuCelkem();
    });
}
