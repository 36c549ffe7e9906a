/*
 * Builds the settings dialog in code and runs it. FormCreate lays out labels and edits on a grid,
 * adds the kind-of-data group, the message box, the token column and the button row, and finally
 * sets the Tab order. Uprav is the entry point. It fills the inputs with Napln, reads the token's
 * state from UlozisteTokenu, disables "Uložit" and runs the dialog modally. On confirm it copies
 * the inputs back with Hodnoty and stores the token. Every input reports its changes to
 * Ed_AdresaChange. m_uloziste is set only by UkazStavTokenu, and Tl_OdebratTokenClick relies on
 * it.
 */
#include "settings/Tnastaveni.h"

#include "common/ObsahOkna.h"
#include "common/TextoveFunkce.h"
#include "common/Zpravy.h"
#include "settings/OmezeniDelky.h"
#include "settings/UlozisteTokenu.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// A limit of 0 tells Pole to install no OmezeniDelky validator, so the field takes text of any
// length.
constexpr int BezLimitu = 0;

// The minimum height of 16 keeps every label row at least as tall as drawn, because the grid adds
// no vertical spacing of its own.
QLabel *Popisek(QWidget *rodic, const char *nazev, const QString &text)
{
    auto *la = new QLabel(text, rodic);
    la->setObjectName(QLatin1String(nazev));
    la->setMinimumHeight(16);
    return la;
}
} // namespace

// Only the title, system menu and close button hints are given, together with the fixed-size hint,
// so the frame offers no minimise or maximise.
Tnastaveni::Tnastaveni(QWidget *vlastnik)
    : QDialog(vlastnik, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    FormCreate();
}

void Tnastaveni::FormCreate()
{
    setObjectName(QStringLiteral("nastaveni"));
    setWindowTitle(QStringLiteral("Nastavení"));

    // Laid out in a grid whose drawn sizes are the least: at the default font
    // the dialog is 385 × 371 with the inputs at their drawn places; a larger
    // font makes rows and columns, and the dialog, as large as it needs.
    auto *obsah = new QWidget(this);
    obsah->setObjectName(QStringLiteral("Obsah"));
    auto *mrizka = new QGridLayout(obsah);
    mrizka->setContentsMargins(16, 8, 16, 13);
    mrizka->setHorizontalSpacing(16);
    mrizka->setVerticalSpacing(0);
    mrizka->setColumnMinimumWidth(0, 184);
    mrizka->setColumnMinimumWidth(1, 136);
    mrizka->setColumnMinimumWidth(2, 1);
    // radek is the next free grid row. mezera uses up one row as an empty spacer of the given
    // minimum height, which is the only vertical gap between rows.
    int radek = 0;
    auto mezera = [&](int vyska) { mrizka->setRowMinimumHeight(radek++, vyska); };
    auto popisek = [obsah](const char *nazev, const QString &text) { return Popisek(obsah, nazev, text); };

    // Labels span all three columns, and their edits span the first two.
    mrizka->addWidget(popisek("La_NazevBanky", QStringLiteral("Název banky (nepovinný údaj)")), radek++, 0, 1, 3);
    m_nazevBanky = Pole(obsah, "Ed_NazevBanky", BezLimitu);
    mrizka->addWidget(m_nazevBanky, radek++, 0, 1, 2);
    mezera(9);
    mrizka->addWidget(popisek("La_Adresa", QStringLiteral("Adresa (nepovinný údaj)")), radek++, 0, 1, 3);
    m_adresa = Pole(obsah, "Ed_Adresa", BezLimitu);
    mrizka->addWidget(m_adresa, radek++, 0, 1, 2);
    mezera(9);
    mrizka->addWidget(popisek("La_NazevKLienta", QStringLiteral("Zkrácený název organizace (max. 20 znaků\")")),
                      radek++, 0, 1, 3);
    // Limits of 20, 17 and 4 make Pole attach OmezeniDelky, so typing cannot lengthen a text past
    // them.
    m_nazevKlienta = Pole(obsah, "Ed_NazevKlienta", 20);
    mrizka->addWidget(m_nazevKlienta, radek++, 0);
    mezera(9);
    // Both labels share one row, so radek advances only after the second one.
    mrizka->addWidget(popisek("La_CisloUctu", QStringLiteral("Číslo účtu")), radek, 0);
    mrizka->addWidget(popisek("La_SmerovyKod", QStringLiteral("Směrový kód (2010 nebo 8330)")), radek++, 1, 1, 2);
    m_cisloUctu = Pole(obsah, "Ed_CisloUctu", 17);
    mrizka->addWidget(m_cisloUctu, radek, 0);
    m_smerovyKod = Pole(obsah, "Ed_SmerovyKod", 4);
    // Four digits and the caret, however large the font; 80 as drawn.
    m_smerovyKod->setFixedWidth(qMax(80, m_smerovyKod->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12));
    mrizka->addWidget(m_smerovyKod, radek++, 1, Qt::AlignLeft);
    mezera(17);

    QGroupBox *skupina = VytvorDruhDat(obsah);
    // The token column placed afterwards starts on this row, beside the group.
    const int radekSkupiny = radek;
    mrizka->addWidget(skupina, radek++, 0, Qt::AlignLeft | Qt::AlignTop);
    mezera(14);

    m_zprava = new QCheckBox(QStringLiteral("Připojit Zprávu pro příjemce"), obsah);
    m_zprava->setObjectName(QStringLiteral("ChB_ZpravaProPrijemce"));
    m_zprava->setMinimumSize(166, 19);
    // Toggling the box counts as a change too.
    connect(m_zprava, &QCheckBox::toggled, this, &Tnastaveni::Ed_AdresaChange);
    auto *odsazeni = new QHBoxLayout;
    odsazeni->setContentsMargins(8, 0, 0, 0);
    odsazeni->addWidget(m_zprava);
    odsazeni->addStretch(1);
    mrizka->addLayout(odsazeni, radek++, 0);

    // Rows are counted as follows: the group sits on row 12, the 14 px spacer on row 13 and the
    // box on row 14, so radek is 15 and the token spans 3 rows in columns 1–2.
    mrizka->addLayout(VytvorToken(obsah), radekSkupiny, 1, radek - radekSkupiny, 2);
    // The stretch goes to row 15, the spacer above the buttons, so extra height collects there
    // rather than between the inputs.
    mrizka->setRowStretch(radek, 1);
    mezera(23);

    mrizka->addLayout(VytvorTlacitka(obsah), radek++, 0, 1, 2);

    ObsahOkna::Usad(this, obsah, QSize(385, 371), true);

    // This must come after every Vytvor… call, because the widgets it links are null until then.
    NastavPoradi();
    m_nazevBanky->setFocus();
}

void Tnastaveni::NastavPoradi()
{
    // Row by row, left before right; the token, beside the kind of data and
    // the message, comes after them.
    setTabOrder(m_nazevBanky, m_adresa);
    setTabOrder(m_adresa, m_nazevKlienta);
    setTabOrder(m_nazevKlienta, m_cisloUctu);
    setTabOrder(m_cisloUctu, m_smerovyKod);
    // Ids 0 and 1 are the ones given to the radio buttons in VytvorDruhDat.
    setTabOrder(m_smerovyKod, m_druhDat->button(0));
    setTabOrder(m_druhDat->button(0), m_druhDat->button(1));
    setTabOrder(m_druhDat->button(1), m_zprava);
    setTabOrder(m_zprava, m_token);
    setTabOrder(m_token, m_odebratToken);
    setTabOrder(m_odebratToken, m_ok);
    setTabOrder(m_ok, m_storno);
}

QGroupBox *Tnastaveni::VytvorDruhDat(QWidget *obsah)
{
    auto *skupina = new QGroupBox(QStringLiteral("Druh finanční operace"), obsah);
    skupina->setObjectName(QStringLiteral("RG_DruhDat"));
    skupina->setMinimumSize(185, 64);
    // With a fixed vertical policy, the group keeps its height even when the token column beside
    // it makes the rows taller.
    skupina->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto *polozky = new QVBoxLayout(skupina);
    polozky->setContentsMargins(8, 0, 8, 1);
    polozky->setSpacing(0);
    // The ids 0 and 1 equal the stored DruhDat values, so Napln and Hodnoty map one to the other
    // directly.
    m_druhDat = new QButtonGroup(this);
    int id = 0;
    for (const QString &text : {QStringLiteral("Platby 1501"), QStringLiteral("Inkasa 1502")}) {
        auto *polozka = new QRadioButton(text, skupina);
        polozka->setObjectName(QStringLiteral("RG_DruhDat_%1").arg(id));
        polozky->addWidget(polozka);
        m_druhDat->addButton(polozka, id++);
    }
    // idToggled fires for the button being unchecked as well as for the one being checked. Both
    // calls only enable "Uložit".
    connect(m_druhDat, &QButtonGroup::idToggled, this, &Tnastaveni::Ed_AdresaChange);
    return skupina;
}

QVBoxLayout *Tnastaveni::VytvorToken(QWidget *obsah)
{
    // Masked, and kept in the secure store, never in the INI.
    auto *token = new QVBoxLayout;
    token->setSpacing(0);
    token->addWidget(Popisek(obsah, "La_TokenAPI", QStringLiteral("Token pro API")));
    m_token = Pole(obsah, "Ed_TokenAPI", BezLimitu);
    // The echo mode masks the token, 256 characters is its limit, and the input-method hints keep
    // it out of suggestions and learned text.
    m_token->setEchoMode(QLineEdit::Password);
    m_token->setMaxLength(256);
    m_token->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    token->addWidget(m_token);
    token->addSpacing(3);
    m_stavTokenu = new QLabel(QStringLiteral("Vytvoříte ho v internetovém bankovnictví Fio (Nastavení → API) "
                                             "s právem zadávat příkazy."),
                              obsah);
    m_stavTokenu->setObjectName(QStringLiteral("La_TokenAPINapoveda"));
    m_stavTokenu->setWordWrap(true);
    m_stavTokenu->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont mensi = m_stavTokenu->font();
    // For example, a 9 pt font gives a 7.65 pt hint.
    mensi.setPointSizeF(mensi.pointSizeF() * 0.85);
    m_stavTokenu->setFont(mensi);
    token->addWidget(m_stavTokenu);
    token->addStretch(1);
    return token;
}

QHBoxLayout *Tnastaveni::VytvorTlacitka(QWidget *obsah)
{
    m_ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Uložit"), obsah);
    m_ok->setObjectName(QStringLiteral("Tl_Ok"));
    // As the default button, "Uložit" is pressed by Enter in any edit while it is enabled.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    m_storno = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Zrušit"), obsah);
    m_storno->setObjectName(QStringLiteral("Tl_Storno"));
    connect(m_storno, &QPushButton::clicked, this, &QDialog::reject);
    // The row of buttons ends under the bank code; a button added to it
    // takes its place beside the others.
    m_tlacitka = new QHBoxLayout;
    m_tlacitka->setSpacing(8);
    // A stored token can be taken away again (a leaked or an old one).
    m_odebratToken = new QPushButton(QStringLiteral("Odebrat token"), obsah);
    m_odebratToken->setObjectName(QStringLiteral("Tl_OdebratToken"));
    m_odebratToken->setMinimumHeight(30);
    // With autoDefault off, the button never becomes default when focused, so Enter cannot remove
    // a token. It stays disabled until UkazStavTokenu finds a token.
    m_odebratToken->setAutoDefault(false);
    m_odebratToken->setEnabled(false);
    connect(m_odebratToken, &QPushButton::clicked, this, &Tnastaveni::Tl_OdebratTokenClick);
    m_tlacitka->addWidget(m_odebratToken);
    m_tlacitka->addStretch(1);
    for (QPushButton *tl : {m_ok, m_storno}) {
        tl->setMinimumSize(80, 30);
        m_tlacitka->addWidget(tl);
    }
    m_tlacitka->addSpacing(56);
    return m_tlacitka;
}

QLineEdit *Tnastaveni::Pole(QWidget *rodic, const char *nazev, int limit)
{
    auto *pole = new QLineEdit(rodic);
    pole->setObjectName(QLatin1String(nazev));
    pole->setMinimumHeight(23);
    if (limit != BezLimitu)
        pole->setValidator(new OmezeniDelky(limit, pole));
    // setText also emits textChanged, so filling the dialog enables "Uložit". Uprav disables it
    // again afterwards.
    connect(pole, &QLineEdit::textChanged, this, &Tnastaveni::Ed_AdresaChange);
    return pole;
}

void Tnastaveni::Ed_AdresaChange()
{
    m_ok->setEnabled(true);
}

void Tnastaveni::Napln(const TINI &ini)
{
    OmezeniDelky::NastavText(m_nazevBanky, ini.NazevBanky);
    OmezeniDelky::NastavText(m_adresa, ini.Adresa);
    OmezeniDelky::NastavText(m_nazevKlienta, ini.NazevKlienta);
    OmezeniDelky::NastavText(m_cisloUctu, ini.CisloUctu);
    OmezeniDelky::NastavText(m_smerovyKod, ini.SmerovyKod);
    // button() gives null for any id other than 0 or 1, for example a stored DruhDat of 5.
    if (QAbstractButton *polozka = m_druhDat->button(ini.DruhDat)) {
        polozka->setChecked(true);
    } else {
        // A stored kind that is neither item shows no item selected.
        m_druhDat->setExclusive(false);
        for (QAbstractButton *b : m_druhDat->buttons())
            b->setChecked(false);
        m_druhDat->setExclusive(true);
    }
    m_zprava->setChecked(ini.ZpravaProPrijemce);
    // The cursor moves to 0 so that a text wider than its field shows its beginning.
    for (QLineEdit *pole : {m_nazevBanky, m_adresa, m_nazevKlienta, m_cisloUctu, m_smerovyKod})
        pole->setCursorPosition(0);
}

TINI Tnastaveni::Hodnoty(const TINI &puvodni) const
{
    // The copy carries over DruhDat whenever checkedId() is -1, that is, when no item is selected.
    TINI ini = puvodni;
    ini.NazevBanky = Orizni(m_nazevBanky->text());
    ini.Adresa = Orizni(m_adresa->text());
    ini.NazevKlienta = Orizni(m_nazevKlienta->text());
    ini.CisloUctu = Orizni(m_cisloUctu->text());
    ini.SmerovyKod = Orizni(m_smerovyKod->text());
    if (m_druhDat->checkedId() >= 0)
        ini.DruhDat = m_druhDat->checkedId();
    ini.ZpravaProPrijemce = m_zprava->isChecked();
    return ini;
}

bool Tnastaveni::Uprav(QWidget *vlastnik, const QString &titulek, TINI &ini, const QString &soubor)
{
    Tnastaveni dialog(vlastnik);
    dialog.setWindowTitle(titulek);
    // The title stays as it is; where the values go is told on hovering.
    if (!soubor.isEmpty())
        dialog.setToolTip(QStringLiteral("Nastavení se ukládá do souboru %1").arg(QDir::toNativeSeparators(soubor)));
    dialog.Napln(ini);
    UlozisteTokenu &uloziste = UlozisteTokenu::Vychozi();
    // The store's availability is kept here so that UlozToken does not ask the store again.
    const bool dostupne = dialog.UkazStavTokenu(uloziste);
    // After filling, which counts as a change: the dialog always opens with
    // "Uložit" disabled.
    dialog.m_ok->setEnabled(false);
    // Cancelling or closing leaves both `ini` and the stored token as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The record is taken before the token is stored. A failure to store the token only warns, and
    // true is still returned.
    ini = dialog.Hodnoty(ini);
    dialog.UlozToken(uloziste, dostupne);
    return true;
}

void Tnastaveni::Tl_OdebratTokenClick()
{
    QString chyba;
    // Only a token actually found in the store is deleted there. With no store, or an empty one,
    // only the session copy and the field are cleared.
    const bool ulozen = m_uloziste && m_uloziste->Nacti().stav == UlozisteTokenu::Stav::Ok;
    // When deletion fails, the warning is shown and the dialog's fields stay as they were.
    if (ulozen && m_uloziste->Smaz(chyba) != UlozisteTokenu::Stav::Ok) {
        ZpravaVarovani(QStringLiteral("Token pro API"),
                       QStringLiteral("Token nelze odebrat z úložiště hesel systému (%1).").arg(chyba));
        return;
    }
    UlozisteTokenu::TokenRelace().clear();
    m_token->clear();
    // The placeholder "uložen v systému" would no longer be true.
    m_token->setPlaceholderText(QString());
    m_stavTokenu->setText(QStringLiteral("Token byl odebrán. Před dalším odesláním o něj program požádá."));
    m_odebratToken->setEnabled(false);
}

bool Tnastaveni::UkazStavTokenu(UlozisteTokenu &uloziste)
{
    m_uloziste = &uloziste;
    const UlozisteTokenu::Cteni cteni = uloziste.Nacti();
    // The button is enabled when either the store or this session holds a token.
    m_odebratToken->setEnabled(cteni.stav == UlozisteTokenu::Stav::Ok || !UlozisteTokenu::TokenRelace().isEmpty());
    switch (cteni.stav) {
    case UlozisteTokenu::Stav::Ok:
        m_token->setPlaceholderText(QStringLiteral("uložen v systému"));
        return true;
    // The store works but holds nothing, so the field gets no placeholder and the store counts as
    // available.
    case UlozisteTokenu::Stav::Nenalezeno:
        return true;
    case UlozisteTokenu::Stav::Nedostupne:
    case UlozisteTokenu::Stav::Chyba:
        break;
    }
    // The hint where to create a token stays; the field itself says that a
    // token typed here lasts for this session only.
    m_token->setPlaceholderText(UlozisteTokenu::TokenRelace().isEmpty() ? QStringLiteral("jen do ukončení")
                                                                        : QStringLiteral("zadán do ukončení"));
    const QString proc = QStringLiteral("Úložiště hesel systému není dostupné: token platí jen do ukončení "
                                        "programu.");
    m_token->setToolTip(cteni.chyba.isEmpty() ? proc : proc + QStringLiteral(" (%1)").arg(cteni.chyba));
    // The hint label repeats the field's tooltip, so hovering over either one explains why the
    // token is not stored.
    m_stavTokenu->setToolTip(m_token->toolTip());
    return false;
}

void Tnastaveni::UlozToken(UlozisteTokenu &uloziste, bool dostupne)
{
    // Trimming makes a field holding only spaces count as empty.
    const QString token = m_token->text().trimmed();
    if (token.isEmpty())
        return; // an empty field keeps the token there is
    if (dostupne) {
        QString chyba;
        if (uloziste.Uloz(token, chyba) == UlozisteTokenu::Stav::Ok) {
            // Once the store holds the new token, the session copy is dropped, so the stored token
            // is the only one left.
            UlozisteTokenu::TokenRelace().clear();
            return;
        }
        ZpravaVarovani(QStringLiteral("Token pro API"),
                       QStringLiteral("Token nelze uložit do úložiště hesel systému (%1). Program si ho "
                                      "zapamatuje jen do ukončení.")
                           .arg(chyba));
    }
    // This line is reached when there is no store or when storing the token failed. The token then
    // lasts until the program ends.
    UlozisteTokenu::TokenRelace() = token;
}
