/*
 * Builds the guard dialog shown before a save or a send of a batch that overlaps earlier ones. It
 * shows a warning icon with the finding's introduction, the matching lines in a read-only
 * scrolling field when there are any, the question and two buttons. m_text gathers the same texts
 * in display order, so Text() returns the whole message. Potvrd runs the dialog modally and
 * reports whether the user accepted.
 */
#include "journal/DialogStrazeDavek.h"

#include "common/ObsahOkna.h"
#include "journal/StrazDavek.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Plain text, so characters such as "<" in the data are not taken as markup; selectable, so the
// user can copy them.
QLabel *Popis(QWidget *rodic, const char *nazev, const QString &text)
{
    auto *popis = new QLabel(text, rodic);
    popis->setObjectName(QLatin1String(nazev));
    popis->setTextFormat(Qt::PlainText);
    popis->setWordWrap(true);
    popis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return popis;
}
} // namespace

DialogStrazeDavek::DialogStrazeDavek(QWidget *rodic, const NalezStraze &nalez, bool kOdeslani,
                                     const QString &titulek)
    : QDialog(rodic)
{
    setObjectName(QStringLiteral("DialogStrazeDavek"));
    setWindowTitle(titulek);

    auto *ikona = new QLabel(this);
    // The icon takes the style's message-box size and warning pixmap, so it looks like a standard
    // message box.
    const int velikost = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ikona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(velikost, velikost));
    ikona->setAlignment(Qt::AlignTop);
    const QString uvod = nalez.Uvod(kOdeslani);
    auto *hlavicka = new QHBoxLayout;
    hlavicka->addWidget(ikona);
    hlavicka->addWidget(Popis(this, "La_Uvod", uvod), 1);

    auto *rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->addLayout(hlavicka);
    // m_text follows the order on screen: introduction, match lines, a blank line, then the
    // question.
    m_text = uvod;
    QPlainTextEdit *seznam = nullptr;
    // With no matches the list is left out and seznam stays null, which later skips the extra
    // height.
    if (nalez.shodCelkem > 0) {
        const QString radky = nalez.RadkyShod().join(u'\n');
        m_text += u'\n' + radky;
        seznam = new QPlainTextEdit(radky, this);
        seznam->setObjectName(QStringLiteral("Memo_Shody"));
        seznam->setReadOnly(true);
        // Tab moves the focus on instead of typing a tab into the read-only field.
        seznam->setTabChangesFocus(true);
        seznam->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        rozvrzeni->addWidget(seznam, 1);
    }
    const QString otazka = kOdeslani ? QStringLiteral("Odeslat dávku přesto?") : QStringLiteral("Uložit dávku přesto?");
    m_text += QStringLiteral("\n\n") + otazka;
    rozvrzeni->addWidget(Popis(this, "La_Otazka", otazka));

    auto *tlacitka = new QDialogButtonBox(this);
    QPushButton *dal = tlacitka->addButton(QStringLiteral("Přesto pokračovat"), QDialogButtonBox::AcceptRole);
    dal->setObjectName(QStringLiteral("Pokracovat"));
    // Not auto-default, so Enter cannot pick "go on" by accident; Zpet is the default, and Esc
    // rejects through the reject role.
    dal->setAutoDefault(false);
    QPushButton *zpet = tlacitka->addButton(QStringLiteral("Zpět"), QDialogButtonBox::RejectRole);
    zpet->setObjectName(QStringLiteral("Zpet"));
    zpet->setDefault(true);
    connect(tlacitka, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::reject);
    rozvrzeni->addWidget(tlacitka);

    // Wide enough for a usual order line, a dozen of them shown; beyond
    // that the list scrolls, and the dialog never outgrows the screen.
    const QFontMetrics metriky = fontMetrics();
    // Width is at least 90 widths of "x": with an 8-pixel "x" that is 720 pixels, or the layout's
    // hint if that is wider.
    QSize rozmer(qMax(sizeHint().width(), metriky.horizontalAdvance(QLatin1Char('x')) * 90), sizeHint().height());
    if (seznam) {
        // At least four lines of the list stay visible, and eight more line heights are added on
        // top of the hint.
        seznam->setMinimumHeight(metriky.lineSpacing() * 4);
        rozmer.rheight() += metriky.lineSpacing() * 8;
    }
    // boundedTo caps both sides at the free screen area, so the list scrolls instead of the dialog
    // growing.
    resize(rozmer.boundedTo(ObsahOkna::VolnaPlocha(this)));
    zpet->setFocus();
}

bool DialogStrazeDavek::Potvrd(QWidget *rodic, const NalezStraze &nalez, bool kOdeslani, const QString &titulek)
{
    // A stack object: the dialog is destroyed when Potvrd returns.
    DialogStrazeDavek dialog(rodic, nalez, kOdeslani, titulek);
    return dialog.exec() == QDialog::Accepted;
}
