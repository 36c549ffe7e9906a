/*
 * A help window: the HTML page from the Qt resource, with the version, the settings file and the
 * examples folder filled in, shown in a resizable, non-modal text browser. Clicked links only
 * scroll to anchors within the page.
 */
#include "help/Tnapoveda.h"

#include "common/VerzeProgramu.h"
#include "help/SlozkaPrikladu.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

Tnapoveda::Tnapoveda(const QString &titulek, const QString &souborNastaveni, QWidget *vlastnik)
    : QDialog(vlastnik)
{
    setObjectName(QStringLiteral("napoveda"));
    setWindowTitle(titulek);
    setModal(false);
    setSizeGripEnabled(true);

    m_prohlizec = new QTextBrowser(this);
    m_prohlizec->setObjectName(QStringLiteral("TB_Napoveda"));
    // Anchors within the page only: nothing is fetched or opened from here.
    m_prohlizec->setOpenLinks(false);
    m_prohlizec->setOpenExternalLinks(false);
    connect(m_prohlizec, &QTextBrowser::anchorClicked, this, &Tnapoveda::OtevriOdkaz);

    const QString priklady = SlozkaPrikladu();
    QString html = Zdroj();
    // Each value is HTML-escaped before it goes in, so a path holding & or < shows as written.
    html.replace(QLatin1String("{{VERZE}}"), VerzeProgramu().toHtmlEscaped());
    html.replace(QLatin1String("{{SOUBOR_NASTAVENI}}"),
                 QDir::toNativeSeparators(souborNastaveni).toHtmlEscaped());
    // When no examples folder is found, a Czech note is shown in place of a path.
    html.replace(QLatin1String("{{SLOZKA_PRIKLADU}}"),
                 priklady.isEmpty() ? QStringLiteral("examples (dodává se s programem)")
                                    : QDir::toNativeSeparators(priklady).toHtmlEscaped());
    m_prohlizec->setHtml(html);

    auto *tlacitka = new QDialogButtonBox(QDialogButtonBox::Close, this);
    tlacitka->button(QDialogButtonBox::Close)->setText(QStringLiteral("Zavřít"));
    connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto *rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->addWidget(m_prohlizec, 1);
    rozvrzeni->addWidget(tlacitka);

    // About 110 characters wide and 40 lines high in the user's font (a style
    // sheet's included), within the screen: the examples fit without
    // scrolling sideways.
    ensurePolished();
    // Polishing first applies the style and any style-sheet font, so the measurements below use
    // the font actually drawn.
    m_prohlizec->ensurePolished();
    const QFontMetrics mira = m_prohlizec->fontMetrics();
    QSize velikost(mira.horizontalAdvance(QLatin1Char('x')) * 110, mira.lineSpacing() * 40);
    if (const QScreen *obrazovka = vlastnik ? vlastnik->screen() : screen())
        velikost = velikost.boundedTo(obrazovka->availableGeometry().size() * 9 / 10);
    resize(velikost);
}

QString Tnapoveda::Zdroj()
{
    QFile soubor(QStringLiteral(":/napoveda/napoveda.html"));
    if (!soubor.open(QIODevice::ReadOnly))
        return QStringLiteral("<p>Nápovědu se nepodařilo načíst.</p>");
    return QString::fromUtf8(soubor.readAll());
}

void Tnapoveda::OtevriOdkaz(const QUrl &adresa)
{
    // Only a bare "#name" link (relative, with no path) scrolls; every other link is ignored.
    if (adresa.isRelative() && adresa.path().isEmpty() && adresa.hasFragment())
        m_prohlizec->scrollToAnchor(adresa.fragment());
}
