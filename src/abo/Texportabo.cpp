#include "abo/Texportabo.h"

#include "abo/EditorABO.h"
#include "abo/Kodovani1250.h"
#include "abo/UlozeniSouboru.h"
#include "abo/KontrolaTextuABO.h"
#include "abo/VytvorABO.h"
#include "table/TabulkaPlateb.h"
#include "common/ObsahOkna.h"
#include "common/SloupceSouboru.h"
#include "common/VelmoraChyba.h"
#include "common/Zpravy.h"
#include "net/KlientFio.h"
#include "net/OmezeniTokenu.h"
#include "print/DokladDavky.h"
#include "print/NahledTisku.h"
#include "settings/UlozisteTokenu.h"
#include "settings/ZapamatovaneSlozky.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <new>

Texportabo::Texportabo(QWidget *vlastnik, const QDate &datum, const TINI &ini, const TabulkaPlateb &tabulka)
    : QDialog(vlastnik), m_datum(datum), m_ini(ini)
{
    setObjectName(QStringLiteral("exportabo"));
    setWindowTitle(QStringLiteral("Export do výměnného formátu ABO"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    // One row of buttons over the preview, each at least its drawn size and
    // as wide as its text needs under the user's font.
    auto *obsah = new QWidget(this);
    obsah->setObjectName(QStringLiteral("Obsah"));
    auto *panel = new QWidget(obsah);
    panel->setObjectName(QStringLiteral("Panel1"));
    m_radaTlacitek = new QHBoxLayout(panel);
    m_radaTlacitek->setContentsMargins(8, 8, 8, 10);
    m_radaTlacitek->setSpacing(8);

    m_ulozit = PridejTlacitko("Tl_UlozitABO", style()->standardIcon(QStyle::SP_DialogSaveButton),
                              QStringLiteral("Ulozit ABO do souboru"), {168, 30});
    connect(m_ulozit, &QPushButton::clicked, this, &Texportabo::Tl_UlozitABOClick);
    m_storno = PridejTlacitko("Tl_Storno", style()->standardIcon(QStyle::SP_DialogCancelButton),
                              QStringLiteral("Zrušit"), {75, 30});
    connect(m_storno, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
    m_odeslat = PridejTlacitko("Tl_OdeslatFio", style()->standardIcon(QStyle::SP_ArrowUp),
                               QStringLiteral("Odeslat do Fio banky"), {200, 30});
    connect(m_odeslat, &QPushButton::clicked, this, &Texportabo::Tl_OdeslatFioClick);
    m_tisk = PridejTlacitko("Tl_Tisk", QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Tisk…"),
                            {80, 30});
    connect(m_tisk, &QPushButton::clicked, this, &Texportabo::Tl_TiskClick);
    // While a batch is being sent, the progress and its cancel button take
    // the print button's place.
    m_prubeh = new QProgressBar(panel);
    m_prubeh->setObjectName(QStringLiteral("PB_Odesilani"));
    m_prubeh->setMinimumWidth(140);
    m_prubeh->setRange(0, 0); // busy until the first progress report
    m_prubeh->setFormat(QStringLiteral("Odesílám…"));
    m_prubeh->setTextVisible(true);
    m_prubeh->hide();
    m_radaTlacitek->addWidget(m_prubeh);
    m_zrusitOdeslani = PridejTlacitko("Tl_ZrusitOdeslani", QIcon(), QStringLiteral("Zrušit odeslání"), {119, 30});
    m_zrusitOdeslani->hide();
    connect(m_zrusitOdeslani, &QPushButton::clicked, this, &Texportabo::Tl_ZrusitOdeslaniClick);
    m_radaTlacitek->addStretch(1);
    m_odpocet = new QTimer(this);
    m_odpocet->setInterval(1000);
    connect(m_odpocet, &QTimer::timeout, this, &Texportabo::ObnovOdpocet);

    m_editor = new EditorABO(obsah);
    m_editor->setObjectName(QStringLiteral("SynEdit1"));

    auto *rozvrzeni = new QVBoxLayout(obsah);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->setSpacing(0);
    rozvrzeni->addWidget(panel);
    rozvrzeni->addWidget(m_editor, 1);

    // The send button's countdown text is the longest it shows.
    const QString odeslat = m_odeslat->text();
    m_odeslat->setText(QStringLiteral("Odeslat do Fio banky (30 s)"));
    m_odeslat->setMinimumWidth(qMax(200, m_odeslat->sizeHint().width()));
    m_odeslat->setText(odeslat);
    ObsahOkna::Usad(this, obsah, QSize(750, 500), false);
    FormCreate(ini, tabulka);

    m_vlastniKlient = new KlientFio(this);
    NastavKlienta(m_vlastniKlient);
}

QPushButton *Texportabo::PridejTlacitko(const char *nazev, const QIcon &ikona, const QString &text,
                                        const QSize &nejmene)
{
    auto *tl = new QPushButton(ikona, text, m_radaTlacitek->parentWidget());
    tl->setObjectName(QLatin1String(nazev));
    tl->setMinimumSize(nejmene);
    tl->setAutoDefault(false);
    // Before the stretch that closes the row, once the row is made.
    const int konec = m_radaTlacitek->count() > 0 && m_radaTlacitek->itemAt(m_radaTlacitek->count() - 1)->spacerItem()
        ? m_radaTlacitek->count() - 1
        : m_radaTlacitek->count();
    m_radaTlacitek->insertWidget(konec, tl);
    return tl;
}

void Texportabo::NastavKlienta(KlientFio *klient)
{
    if (m_klient)
        m_klient->disconnect(this);
    m_klient = klient;
    connect(m_klient, &KlientFio::Dokonceno, this, &Texportabo::OdeslaniSkoncilo);
    // Recorded before the first byte leaves, so that a crash or a lost
    // answer still counts as a batch the bank may have.
    connect(m_klient, &KlientFio::PozadavekOdchazi, this, [this] {
        if (m_odesilana)
            m_denik.OdeslaniZacina(*m_odesilana);
    });
    connect(m_klient, &KlientFio::Prubeh, this, [this](qint64 odeslano, qint64 celkem) {
        if (celkem > 0) {
            m_prubeh->setRange(0, 1000);
            m_prubeh->setValue(int(odeslano * 1000 / celkem));
            m_prubeh->setFormat(odeslano < celkem ? QStringLiteral("Odesílám… %p %") : QStringLiteral("Čekám na banku…"));
        }
    });
    ObnovOdpocet();
}

void Texportabo::FormCreate(const TINI &ini, const TabulkaPlateb &tabulka)
{
    // The composer gets its own copy of the settings, as they are now.
    const TINI hlavicka = ini;
    QString text;
    text.reserve(qsizetype(tabulka.PocetZaznamu() + 5) * 110);
    VytvorABO(m_datum, hlavicka, tabulka, [&text](const QString &radek) {
        if (!text.isEmpty())
            text += u'\n';
        text += radek;
    });
    m_editor->NastavText(text);
}

QString Texportabo::NavrhovanyNazev() const
{
    return m_datum.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".abo");
}

QString Texportabo::UlozDo(const QString &soubor) const
{
    return UlozBajty(soubor, SouborABO(m_editor->Radky()));
}

QString Texportabo::UlozBajty(const QString &soubor, const QByteArray &bajty) const
{
    QString cesta = soubor;
    if (!QFileInfo(cesta).fileName().contains(u'.'))
        cesta += QStringLiteral(".abo");
    UlozSouborAtomicky(cesta, bajty);
    return cesta;
}

std::optional<QByteArray> Texportabo::SouborKUlozeni(const QString &pokracovat, const QString &titulek)
{
    if (!PotvrdText(pokracovat, titulek))
        return std::nullopt;
    return SouborABO(m_editor->Radky());
}

bool Texportabo::PotvrdText(const QString &pokracovat, const QString &titulek)
{
    const KontrolaTextuABO kontrola = ZkontrolujTextABO(m_editor->Radky());
    if (kontrola.VPoradku())
        return true;
    return ZpravaVarovaniSVolbou(titulek,
                                 QStringLiteral("Text neodpovídá souboru ABO a banka ho může odmítnout:\n\n")
                                     + kontrola.Zprava()
                                     + QStringLiteral("\n\nText můžete přesto použít tak, jak je, "
                                                      "nebo se vrátit k jeho úpravám."),
                                 pokracovat, QStringLiteral("Zpět k úpravám"));
}

void Texportabo::Tl_UlozitABOClick()
{
    const std::optional<QByteArray> bajty = SouborKUlozeni(QStringLiteral("Přesto uložit"), QStringLiteral("Pozor"));
    if (!bajty)
        return;
    // What the journal knows of these orders, before a file is chosen.
    const OtiskDavky otisk = OtiskZBajtu(*bajty);
    if (!m_denik.Povol(otisk, false, QStringLiteral("Pozor")))
        return;
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("UlozitABO"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Příkaz k úhradě (*.abo)"));
    dialog.setDefaultSuffix(QStringLiteral("abo"));
    dialog.setDirectory(m_slozky ? m_slozky->SlozkaUlozeniABO() : ZapamatovaneSlozky::SlozkaDokumentu());
    dialog.selectFile(NavrhovanyNazev());
    PrizpusobDialogSouboru(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        const QString ulozeno = UlozBajty(dialog.selectedFiles().constFirst(), *bajty);
        m_denik.Ulozeno(otisk, QFileInfo(ulozeno).absoluteFilePath());
        if (m_slozky)
            m_slozky->ZapamatujABO(ulozeno);
        emit Exportovano();
    } catch (const VelmoraChyba &chyba) {
        ZpravaChyba(chyba.Zprava());
    } catch (const std::bad_alloc &) {
        ZpravaChyba(QStringLiteral("Nedostatek paměti: soubor nebyl uložen."));
    } catch (const std::exception &chyba) {
        ZpravaChyba(QStringLiteral("Neočekávaná chyba, soubor nebyl uložen: %1").arg(QString::fromLocal8Bit(chyba.what())));
    }
}

QString Texportabo::ZiskejToken()
{
    QString &relace = UlozisteTokenu::TokenRelace();
    if (!relace.isEmpty())
        return relace;
    const UlozisteTokenu::Cteni cteni = UlozisteTokenu::Vychozi().Nacti();
    if (cteni.stav == UlozisteTokenu::Stav::Ok && !cteni.token.trimmed().isEmpty())
        return cteni.token.trimmed();

    const QString vyzva = cteni.stav == UlozisteTokenu::Stav::Nenalezeno
        ? QStringLiteral("Token pro API není uložen (uložit ho lze v Nastavení).\n"
                         "Zadejte ho; program si ho zapamatuje jen do ukončení.")
        : QStringLiteral("Úložiště hesel systému není dostupné, token proto nelze uložit.\n"
                         "Zadejte ho; program si ho zapamatuje jen do ukončení.");
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ZadaniTokenu"));
    dialog.setWindowTitle(QStringLiteral("Token pro API"));
    dialog.setLabelText(vyzva);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    dialog.setOkButtonText(QStringLiteral("Odeslat"));
    dialog.setCancelButtonText(QStringLiteral("Zrušit"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString token = dialog.textValue().trimmed();
    if (!token.isEmpty())
        relace = token;
    return token;
}

void Texportabo::Tl_OdeslatFioClick()
{
    if (m_klient->Bezi())
        return;
    std::optional<QByteArray> bajty;
    try {
        bajty = SouborKUlozeni(QStringLiteral("Přesto odeslat"), TitulekOdeslani());
    } catch (const VelmoraChyba &chyba) {
        ZpravaChyba(TitulekOdeslani(), chyba.Zprava());
        return;
    }
    if (!bajty)
        return;
    OtiskDavky otisk = OtiskZBajtu(*bajty);
    if (!m_denik.Povol(otisk, true, TitulekOdeslani()))
        return;
    const QString token = ZiskejToken();
    if (token.isEmpty())
        return;
    m_odesilana = std::move(otisk);
    m_odesilanyToken = token;
    UkazOdesilani(true);
    m_klient->Odesli(*bajty, token);
}

void Texportabo::Tl_TiskClick()
{
    // What is signed on paper is what is sent: the edited text, checked as a
    // save checks it.
    if (!PotvrdText(QStringLiteral("Přesto vytisknout")))
        return;
    try {
        UkazNahledTisku(this, DokladZTextuABO(m_editor->Radky(), m_ini, m_datum));
    } catch (const VelmoraChyba &chyba) {
        ZpravaChyba(chyba.Zprava());
    } catch (const std::bad_alloc &) {
        ZpravaChyba(QStringLiteral("Nedostatek paměti: tisk nelze připravit."));
    }
}

void Texportabo::Tl_ZrusitOdeslaniClick()
{
    m_klient->Zrus();
}

void Texportabo::UkazOdesilani(bool bezi)
{
    m_prubeh->setRange(0, 0);
    m_prubeh->setFormat(QStringLiteral("Odesílám…"));
    m_tisk->setVisible(!bezi);
    m_prubeh->setVisible(bezi);
    m_zrusitOdeslani->setVisible(bezi);
    m_storno->setEnabled(!bezi);
    m_odeslat->setEnabled(!bezi);
    if (!bezi)
        ObnovOdpocet();
}

void Texportabo::OdeslaniSkoncilo(const VysledekOdeslani &vysledek)
{
    UkazOdesilani(false);
    if (m_odesilana) {
        m_denik.OdeslaniSkoncilo(vysledek);
        m_odesilana.reset();
    }
    // The bank does not know the token: one kept only for this session is
    // forgotten, so the next send asks for it again.
    if (vysledek.stavHttp == 500 && !m_odesilanyToken.isEmpty() && UlozisteTokenu::TokenRelace() == m_odesilanyToken)
        UlozisteTokenu::TokenRelace().clear();
    m_odesilanyToken.clear();
    switch (vysledek.druh) {
    case VysledekOdeslani::Druh::Prijato:
        emit Exportovano();
        ZobrazZpravu(TitulekOdeslani(), vysledek.text);
        break;
    case VysledekOdeslani::Druh::OdmitnutoPredem:
    case VysledekOdeslani::Druh::OdmitnutoBankou:
    case VysledekOdeslani::Druh::Neodeslano:
    case VysledekOdeslani::Druh::Zruseno:
        ZpravaVarovani(TitulekOdeslani(), vysledek.text);
        break;
    case VysledekOdeslani::Druh::ChybaSpojeni:
        ZpravaChyba(TitulekOdeslani(), vysledek.text);
        break;
    }
}

void Texportabo::ObnovOdpocet()
{
    const int zbyva = m_klient ? m_klient->Omezeni().ZbyvaSekundPoslednimu() : 0;
    const bool bezi = m_klient && m_klient->Bezi();
    if (zbyva > 0) {
        m_odeslat->setText(QStringLiteral("Odeslat do Fio banky (%1 s)").arg(zbyva));
        m_odeslat->setEnabled(false);
        if (!m_odpocet->isActive())
            m_odpocet->start();
    } else {
        m_odeslat->setText(QStringLiteral("Odeslat do Fio banky"));
        m_odeslat->setEnabled(!bezi);
        m_odpocet->stop();
    }
}

void Texportabo::reject()
{
    // The answer of a running upload must reach the user: cancel it first.
    if (m_klient && m_klient->Bezi())
        return;
    QDialog::reject();
}

void Texportabo::closeEvent(QCloseEvent *udalost)
{
    if (m_klient && m_klient->Bezi()) {
        udalost->ignore();
        return;
    }
    QDialog::closeEvent(udalost);
}
