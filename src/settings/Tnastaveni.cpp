#include "settings/Tnastaveni.h"

#include "common/TextoveFunkce.h"
#include "common/Zpravy.h"
#include "settings/OmezeniDelky.h"
#include "settings/UlozisteTokenu.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int BezLimitu = 0;
}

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

    auto popisek = [this](const char *nazev, int x, int y, const QString &text) {
        auto *la = new QLabel(text, this);
        la->setObjectName(QLatin1String(nazev));
        la->move(x, y);
        la->adjustSize();
    };
    popisek("La_NazevBanky", 16, 8, QStringLiteral("Název banky (nepovinný údaj)"));
    popisek("La_Adresa", 16, 56, QStringLiteral("Adresa (nepovinný údaj)"));
    popisek("La_NazevKLienta", 16, 104, QStringLiteral("Zkrácený název organizace (max. 20 znaků\")"));
    popisek("La_CisloUctu", 16, 152, QStringLiteral("Číslo účtu"));
    popisek("La_SmerovyKod", 216, 152, QStringLiteral("Směrový kód (2010 nebo 8330)"));

    m_nazevBanky = Pole("Ed_NazevBanky", 16, 24, 336, BezLimitu);
    m_adresa = Pole("Ed_Adresa", 16, 72, 336, BezLimitu);
    m_nazevKlienta = Pole("Ed_NazevKlienta", 16, 120, 184, 20);
    m_cisloUctu = Pole("Ed_CisloUctu", 16, 168, 184, 17);
    m_smerovyKod = Pole("Ed_SmerovyKod", 216, 168, 80, 4);

    auto *skupina = new QGroupBox(QStringLiteral("Druh finanční operace"), this);
    skupina->setObjectName(QStringLiteral("RG_DruhDat"));
    skupina->setGeometry(16, 208, 185, 64);
    auto *polozky = new QVBoxLayout(skupina);
    polozky->setContentsMargins(8, 4, 8, 4);
    polozky->setSpacing(0);
    m_druhDat = new QButtonGroup(this);
    int id = 0;
    for (const QString &text : {QStringLiteral("Platby 1501"), QStringLiteral("Inkasa 1502")}) {
        auto *polozka = new QRadioButton(text, skupina);
        polozka->setObjectName(QStringLiteral("RG_DruhDat_%1").arg(id));
        polozky->addWidget(polozka);
        m_druhDat->addButton(polozka, id++);
    }
    connect(m_druhDat, &QButtonGroup::idToggled, this, &Tnastaveni::Ed_AdresaChange);

    m_zprava = new QCheckBox(QStringLiteral("Připojit Zprávu pro příjemce"), this);
    m_zprava->setObjectName(QStringLiteral("ChB_ZpravaProPrijemce"));
    // 166 wide for the base font; a larger system font must not clip the text.
    m_zprava->setGeometry(24, 286, qMax(166, m_zprava->sizeHint().width()), 19);
    connect(m_zprava, &QCheckBox::toggled, this, &Tnastaveni::Ed_AdresaChange);

    // The bank's API token, beside the kind of data: masked, never in the INI.
    popisek("La_TokenAPI", 216, 208, QStringLiteral("Token pro API"));
    m_token = new QLineEdit(this);
    m_token->setObjectName(QStringLiteral("Ed_TokenAPI"));
    m_token->setGeometry(216, 224, 153, 23);
    m_token->setEchoMode(QLineEdit::Password);
    m_token->setMaxLength(256);
    m_token->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    connect(m_token, &QLineEdit::textChanged, this, &Tnastaveni::Ed_AdresaChange);
    m_stavTokenu = new QLabel(QStringLiteral("Vytvoříte ho v internetovém bankovnictví Fio (Nastavení → API) "
                                             "s právem zadávat příkazy."),
                              this);
    m_stavTokenu->setObjectName(QStringLiteral("La_TokenAPINapoveda"));
    m_stavTokenu->setWordWrap(true);
    m_stavTokenu->setGeometry(216, 250, 153, 72);
    m_stavTokenu->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont mensi = m_stavTokenu->font();
    mensi.setPointSizeF(mensi.pointSizeF() * 0.85);
    m_stavTokenu->setFont(mensi);

    m_ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Uložit"), this);
    m_ok->setObjectName(QStringLiteral("Tl_Ok"));
    m_ok->setGeometry(128, 328, 80, 30);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    m_storno = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Zrušit"), this);
    m_storno->setObjectName(QStringLiteral("Tl_Storno"));
    m_storno->setGeometry(216, 328, 80, 30);
    connect(m_storno, &QPushButton::clicked, this, &QDialog::reject);

    // 385 wide as drawn for the base font; a larger system font must not cut
    // the label texts at the right edge, so the width grows only then.
    int sirka = 385;
    for (QWidget *prvek : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        sirka = qMax(sirka, prvek->geometry().right() + 1 + 12);
    setFixedSize(sirka, 371);

    setTabOrder(m_nazevBanky, m_adresa);
    setTabOrder(m_adresa, m_nazevKlienta);
    setTabOrder(m_nazevKlienta, m_cisloUctu);
    setTabOrder(m_cisloUctu, m_smerovyKod);
    setTabOrder(m_smerovyKod, m_druhDat->button(0));
    setTabOrder(m_druhDat->button(0), m_druhDat->button(1));
    setTabOrder(m_druhDat->button(1), m_zprava);
    setTabOrder(m_zprava, m_token);
    setTabOrder(m_token, m_ok);
    setTabOrder(m_ok, m_storno);
    m_nazevBanky->setFocus();
}

QLineEdit *Tnastaveni::Pole(const char *nazev, int x, int y, int sirka, int limit)
{
    auto *pole = new QLineEdit(this);
    pole->setObjectName(QLatin1String(nazev));
    pole->setGeometry(x, y, sirka, 23);
    if (limit != BezLimitu)
        pole->setValidator(new OmezeniDelky(limit, pole));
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
    for (QLineEdit *pole : {m_nazevBanky, m_adresa, m_nazevKlienta, m_cisloUctu, m_smerovyKod})
        pole->setCursorPosition(0);
}

TINI Tnastaveni::Hodnoty(const TINI &puvodni) const
{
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
    const bool dostupne = dialog.UkazStavTokenu(uloziste);
    // After filling, which counts as a change: the dialog always opens with
    // "Uložit" disabled.
    dialog.m_ok->setEnabled(false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    ini = dialog.Hodnoty(ini);
    dialog.UlozToken(uloziste, dostupne);
    return true;
}

bool Tnastaveni::UkazStavTokenu(UlozisteTokenu &uloziste)
{
    const UlozisteTokenu::Cteni cteni = uloziste.Nacti();
    switch (cteni.stav) {
    case UlozisteTokenu::Stav::Ok:
        m_token->setPlaceholderText(QStringLiteral("uložen v systému"));
        return true;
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
    m_stavTokenu->setToolTip(m_token->toolTip());
    return false;
}

void Tnastaveni::UlozToken(UlozisteTokenu &uloziste, bool dostupne)
{
    const QString token = m_token->text().trimmed();
    if (token.isEmpty())
        return; // an empty field keeps the token there is
    if (dostupne) {
        QString chyba;
        if (uloziste.Uloz(token, chyba) == UlozisteTokenu::Stav::Ok) {
            UlozisteTokenu::TokenRelace().clear();
            return;
        }
        ZpravaVarovani(QStringLiteral("Token pro API"),
                       QStringLiteral("Token nelze uložit do úložiště hesel systému (%1). Program si ho "
                                      "zapamatuje jen do ukončení.")
                           .arg(chyba));
    }
    UlozisteTokenu::TokenRelace() = token;
}
