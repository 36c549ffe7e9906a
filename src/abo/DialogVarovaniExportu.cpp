/*
 * Builds the modal warning shown before export. A header pairs the warning icon with a sentence
 * that counts the warned rows in Czech plural. Below it are a read-only text with one
 * RadekVarovani line per warning, the source of the bank codes and two buttons. Potvrd is the
 * entry point: it skips the dialog when there is nothing to warn of and otherwise turns the user's
 * choice into a bool. The back button is the default and holds the focus, so Enter goes back
 * rather than exporting.
 */
#include "abo/DialogVarovaniExportu.h"

#include "accounts/SeznamKoduBank.h"

#include <QDialogButtonBox>
#include <QScreen>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// 1 gives "1 záznam", 2 to 4 give "záznamy", and anything else, 0 included, gives "záznamů". For
// example, 3 gives "3 záznamy" and 12 gives "12 záznamů"; 22 also gives "22 záznamů", because only
// 2 to 4 take the middle form.
QString PocetZaznamu(qsizetype pocet)
{
    if (pocet == 1)
        return QStringLiteral("1 záznam");
    if (pocet >= 2 && pocet <= 4)
        return QStringLiteral("%1 záznamy").arg(pocet);
    return QStringLiteral("%1 záznamů").arg(pocet);
}
} // namespace

DialogVarovaniExportu::DialogVarovaniExportu(QWidget *rodic, const QList<VarovaniRadku> &varovani,
                                             const SeznamKoduBank &seznam)
    : QDialog(rodic)
{
    setObjectName(QStringLiteral("DialogVarovaniExportu"));
    setWindowTitle(QStringLiteral("Varování před exportem"));

    auto *ikona = new QLabel(this);
    const int velikost = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ikona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(velikost, velikost));
    ikona->setAlignment(Qt::AlignTop);

    auto *uvod = new QLabel(this);
    uvod->setObjectName(QStringLiteral("La_Uvod"));
    uvod->setTextFormat(Qt::PlainText);
    uvod->setWordWrap(true);
    uvod->setText(QStringLiteral("V dávce je %1 s varováním. Platbu na chybný účet nebo na neexistující kód "
                                 "banky vám banka za několik dní vrátí, opakovanou platbu zaplatí dvakrát. "
                                 "Zkontrolujte tyto záznamy, než soubor exportujete.")
                      .arg(PocetZaznamu(varovani.size())));

    // The object name and the accessors in the header expose this text, the export button and the
    // back button.
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Memo"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setTabChangesFocus(true);
    QStringList radky;
    radky.reserve(varovani.size());
    for (const VarovaniRadku &v : varovani)
        radky << RadekVarovani(v);
    m_text->setPlainText(radky.join(u'\n'));

    auto *seznamKodu = new QLabel(this);
    seznamKodu->setObjectName(QStringLiteral("La_SeznamKodu"));
    // Plain text, so whatever Popis returns is shown as it stands and never read as markup.
    seznamKodu->setTextFormat(Qt::PlainText);
    seznamKodu->setWordWrap(true);
    seznamKodu->setText(QStringLiteral("Kódy bank podle: %1.").arg(seznam.Popis()));

    auto *tlacitka = new QDialogButtonBox(this);
    m_exportovat = tlacitka->addButton(QStringLiteral("Přesto exportovat"), QDialogButtonBox::AcceptRole);
    m_exportovat->setObjectName(QStringLiteral("Tl_PrestoExportovat"));
    // Not auto-default, so giving this button the focus does not make Enter export.
    m_exportovat->setAutoDefault(false);
    m_zpet = tlacitka->addButton(QStringLiteral("Zpět k úpravám"), QDialogButtonBox::RejectRole);
    m_zpet->setObjectName(QStringLiteral("Tl_ZpetKUpravam"));
    m_zpet->setDefault(true);
    // Esc and closing the window call reject, so they count as going back; only the export button
    // accepts.
    connect(tlacitka, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *hlavicka = new QHBoxLayout;
    hlavicka->addWidget(ikona);
    hlavicka->addWidget(uvod, 1);
    auto *rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->addLayout(hlavicka);
    rozvrzeni->addWidget(m_text, 1);
    rozvrzeni->addWidget(seznamKodu);
    rozvrzeni->addWidget(tlacitka);

    // Wide enough for a usual line, tall enough for a dozen; the text scrolls
    // beyond that and the dialog can be made larger.
    const QFontMetrics metriky = m_text->fontMetrics();
    // At least 40 'x' wide and 6 lines tall. With an 8-pixel 'x' and 16-pixel lines, the minimum
    // is 320×96, and the dialog asks for at least 800 pixels of width and 128 pixels more than its
    // layout hint.
    m_text->setMinimumSize(metriky.horizontalAdvance(QLatin1Char('x')) * 40, metriky.lineSpacing() * 6);
    QSize rozmer(qMax(sizeHint().width(), metriky.horizontalAdvance(QLatin1Char('x')) * 100),
                 sizeHint().height() + metriky.lineSpacing() * 8);
    // Never beyond the screen (less the desktop's frame): the text scrolls.
    if (const QScreen *obrazovka = screen())
        rozmer = rozmer.boundedTo(obrazovka->availableGeometry().size() - QSize(16, 48));
    resize(rozmer);
    // Set after the layout is built, so the dialog opens on the back button and not on the text.
    m_zpet->setFocus();
}

bool DialogVarovaniExportu::Potvrd(QWidget *rodic, const QList<VarovaniRadku> &varovani,
                                   const SeznamKoduBank &seznam)
{
    if (varovani.isEmpty())
        return true;
    DialogVarovaniExportu dialog(rodic, varovani, seznam);
    // exec blocks in a modal loop until a button, Esc or closing ends it.
    return dialog.exec() == QDialog::Accepted;
}
