/*
 * The export dialog. It composes the ABO lines from the table into an editor when it is built and
 * offers three actions on the edited text: save, send to the bank and print. Each action first
 * runs the same text check, PotvrdText. Saving also asks the journal for permission before the
 * file dialog and records the written path after a successful write. Sending goes to
 * OdeslaniDoBanky, whose Probiha signal swaps the print button for the progress bar. While a send
 * runs, reject and closeEvent keep the window open.
 */
#include "abo/Texportabo.h"

#include "abo/EditorABO.h"
#include "abo/Kodovani1250.h"
#include "abo/UlozeniSouboru.h"
#include "abo/KontrolaTextuABO.h"
#include "abo/OdeslaniDoBanky.h"
#include "abo/VytvorABO.h"
#include "table/TabulkaPlateb.h"
#include "common/ObsahOkna.h"
#include "common/SloupceSouboru.h"
#include "common/VelmoraChyba.h"
#include "common/Zpravy.h"
#include "journal/OtiskDavky.h"
#include "net/KlientFio.h"
#include "print/DokladDavky.h"
#include "print/NahledTisku.h"
#include "settings/ZapamatovaneSlozky.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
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

    // While no stretch exists yet, each PridejTlacitko call appends, so the row reads: save,
    // cancel, send, print, progress bar, cancel send, stretch.
    QPushButton *ulozit = PridejTlacitko("Tl_UlozitABO", style()->standardIcon(QStyle::SP_DialogSaveButton),
                                         QStringLiteral("Ulozit ABO do souboru"), {168, 30});
    connect(ulozit, &QPushButton::clicked, this, &Texportabo::Tl_UlozitABOClick);
    m_storno = PridejTlacitko("Tl_Storno", style()->standardIcon(QStyle::SP_DialogCancelButton),
                              QStringLiteral("Zrušit"), {75, 30});
    connect(m_storno, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
    OdeslaniDoBanky::Ovladace odeslani;
    odeslani.odeslat = PridejTlacitko("Tl_OdeslatFio", style()->standardIcon(QStyle::SP_ArrowUp),
                                      QStringLiteral("Odeslat do Fio banky"), {200, 30});
    connect(odeslani.odeslat, &QPushButton::clicked, this, &Texportabo::Tl_OdeslatFioClick);
    m_tisk = PridejTlacitko("Tl_Tisk", QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Tisk…"),
                            {80, 30});
    connect(m_tisk, &QPushButton::clicked, this, &Texportabo::Tl_TiskClick);
    // While a batch is being sent, the progress and its cancel button take
    // the print button's place.
    odeslani.prubeh = new QProgressBar(panel);
    odeslani.prubeh->setObjectName(QStringLiteral("PB_Odesilani"));
    odeslani.prubeh->setMinimumWidth(140);
    m_radaTlacitek->addWidget(odeslani.prubeh);
    // Added right after the progress bar so the send's cancel button sits beside it. The stretch
    // follows, and any later button goes in front of it.
    odeslani.zrusit = PridejTlacitko("Tl_ZrusitOdeslani", QIcon(), QStringLiteral("Zrušit odeslání"), {119, 30});
    m_radaTlacitek->addStretch(1);
    // The send keeps a reference to the m_denik member. A later NastavDenik assigns into that same
    // member, so the send also uses the test's journal.
    m_odeslani = new OdeslaniDoBanky(this, m_denik, odeslani);
    connect(m_odeslani, &OdeslaniDoBanky::Probiha, this, &Texportabo::UkazOdesilani);
    // A signal-to-signal connection: the bank's acceptance is reported exactly like a written
    // file.
    connect(m_odeslani, &OdeslaniDoBanky::Prijato, this, &Texportabo::Exportovano);

    m_editor = new EditorABO(obsah);
    m_editor->setObjectName(QStringLiteral("SynEdit1"));

    auto *rozvrzeni = new QVBoxLayout(obsah);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->setSpacing(0);
    rozvrzeni->addWidget(panel);
    rozvrzeni->addWidget(m_editor, 1);

    ObsahOkna::Usad(this, obsah, QSize(750, 500), false);
    // Runs after the editor exists, because it fills the editor.
    FormCreate(ini, tabulka);

    // The bank itself; tests give the send their own client.
    m_odeslani->NastavKlienta(new KlientFio(m_odeslani));
}

QPushButton *Texportabo::PridejTlacitko(const char *nazev, const QIcon &ikona, const QString &text,
                                        const QSize &nejmene)
{
    auto *tl = new QPushButton(ikona, text, m_radaTlacitek->parentWidget());
    tl->setObjectName(QLatin1String(nazev));
    tl->setMinimumSize(nejmene);
    // Keeps a focused button from becoming the dialog's default that Enter would press.
    tl->setAutoDefault(false);
    // Before the stretch that closes the row, once the row is made.
    const int konec = m_radaTlacitek->count() > 0 && m_radaTlacitek->itemAt(m_radaTlacitek->count() - 1)->spacerItem()
        ? m_radaTlacitek->count() - 1
        : m_radaTlacitek->count();
    // The row's trailing spacer is kept last. With [save, cancel, stretch] the count is 3, so the
    // button goes in at 2. An empty row gives index 0.
    m_radaTlacitek->insertWidget(konec, tl);
    return tl;
}

void Texportabo::FormCreate(const TINI &ini, const TabulkaPlateb &tabulka)
{
    // The composer gets its own copy of the settings, as they are now.
    const TINI hlavicka = ini;
    QString text;
    // A rough 110 characters per line to avoid repeated growth; for example 10 rows reserve 1650.
    text.reserve(qsizetype(tabulka.PocetZaznamu() + 5) * 110);
    VytvorABO(m_datum, hlavicka, tabulka, [&text](const QString &radek) {
        // Lines are joined by "\n" with no newline after the last one.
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
    // Only the file name is tested, so a dot in a folder name doesn't count: "platby" becomes
    // "platby.abo", while "platby.txt" stays as it is.
    if (!QFileInfo(cesta).fileName().contains(u'.'))
        cesta += QStringLiteral(".abo");
    UlozSouborAtomicky(cesta, bajty);
    // The returned path may differ from `soubor`, so callers record this one.
    return cesta;
}

std::optional<QByteArray> Texportabo::SouborKUlozeni(const QString &pokracovat, const QString &titulek)
{
    if (!PotvrdText(pokracovat, titulek))
        return std::nullopt;
    // Built from the editor's current lines, after the check, so the bytes match what was
    // confirmed.
    return SouborABO(m_editor->Radky());
}

bool Texportabo::PotvrdText(const QString &pokracovat, const QString &titulek)
{
    const KontrolaTextuABO kontrola = ZkontrolujTextABO(m_editor->Radky());
    if (kontrola.VPoradku())
        return true;
    // True only when the user picks `pokracovat`.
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
    // The journal can stop the save before any file dialog opens.
    if (!m_denik.Povol(otisk, false, QStringLiteral("Pozor")))
        return;
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("UlozitABO"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Příkaz k úhradě (*.abo)"));
    dialog.setDefaultSuffix(QStringLiteral("abo"));
    // Without remembered folders, the dialog starts in the documents folder.
    dialog.setDirectory(m_slozky ? m_slozky->SlozkaUlozeniABO() : ZapamatovaneSlozky::SlozkaDokumentu());
    dialog.selectFile(NavrhovanyNazev());
    PrizpusobDialogSouboru(dialog);
    // A cancelled dialog leaves the journal and the folders untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        const QString ulozeno = UlozBajty(dialog.selectedFiles().constFirst(), *bajty);
        // Recorded only after the write succeeded, with the path actually written, including any
        // added ".abo".
        m_denik.Ulozeno(otisk, QFileInfo(ulozeno).absoluteFilePath());
        if (m_slozky)
            m_slozky->ZapamatujABO(ulozeno);
        // Emitted only when both the write and the journal entry went through; any exception skips
        // it.
        emit Exportovano();
    } catch (const VelmoraChyba &chyba) {
        ZpravaChyba(chyba.Zprava());
    } catch (const std::bad_alloc &) {
        ZpravaChyba(QStringLiteral("Nedostatek paměti: soubor nebyl uložen."));
    } catch (const std::exception &chyba) {
        ZpravaChyba(QStringLiteral("Neočekávaná chyba, soubor nebyl uložen: %1").arg(QString::fromLocal8Bit(chyba.what())));
    }
}

void Texportabo::Tl_OdeslatFioClick()
{
    // Ignores a second click while a batch is still on its way.
    if (m_odeslani->Bezi())
        return;
    std::optional<QByteArray> bajty;
    try {
        // Only VelmoraChyba is caught here; other exceptions from the check or the byte conversion
        // leave this method.
        bajty = SouborKUlozeni(QStringLiteral("Přesto odeslat"), OdeslaniDoBanky::Titulek());
    } catch (const VelmoraChyba &chyba) {
        ZpravaChyba(OdeslaniDoBanky::Titulek(), chyba.Zprava());
        return;
    }
    // nullopt means the user went back to editing after the check's warning.
    if (bajty)
        m_odeslani->Odesli(*bajty);
}

void Texportabo::Tl_TiskClick()
{
    // What is signed on paper is what is sent: the edited text, checked as a
    // save checks it.
    if (!PotvrdText(QStringLiteral("Přesto vytisknout")))
        return;
    try {
        // m_ini supplies the payer's name and m_datum the due date for the printout.
        UkazNahledTisku(this, DokladZTextuABO(m_editor->Radky(), m_ini, m_datum));
    } catch (const VelmoraChyba &chyba) {
        ZpravaChyba(chyba.Zprava());
    } catch (const std::bad_alloc &) {
        ZpravaChyba(QStringLiteral("Nedostatek paměti: tisk nelze připravit."));
    }
}

void Texportabo::UkazOdesilani(bool bezi)
{
    // The print button hides and cancel is disabled, so the only way out of a running send is
    // cancelling it.
    m_tisk->setVisible(!bezi);
    m_storno->setEnabled(!bezi);
}

void Texportabo::reject()
{
    // The answer of a running upload must reach the user: cancel it first.
    if (m_odeslani->Bezi())
        return;
    // Both the cancel button and Esc end up here, so neither closes the window during a send.
    QDialog::reject();
}

void Texportabo::closeEvent(QCloseEvent *udalost)
{
    if (m_odeslani->Bezi()) {
        // Ignoring the event keeps the window open, so the bank's answer still has a window to
        // appear in.
        udalost->ignore();
        return;
    }
    QDialog::closeEvent(udalost);
}
