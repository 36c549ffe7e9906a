/*
 * Shows the journal in a read-only dialog: a table of batches over a table of the selected batch's
 * orders. Each table sits behind a sorting proxy that sorts by Qt::UserRole. The batch records are
 * read from Denik once, in the constructor. Choosing a batch runs VyberZmenen, which asks Denik
 * for that batch's orders and replaces the lower model's rows. Row heights and column widths
 * follow the tables' font: they are set after polishing and again on each font change.
 */
#include "journal/Tdenik.h"

#include "common/ObsahOkna.h"
#include "journal/Denik.h"
#include "journal/ModelDavek.h"
#include "journal/ModelPrikazuDavky.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Builds either table with the same read-only, single-row, sortable setup; the caller attaches the
// model.
QTableView *Tabulka(QWidget *rodic, const char *nazev)
{
    auto *t = new QTableView(rodic);
    t->setObjectName(QLatin1String(nazev));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSortingEnabled(true);
    t->setAlternatingRowColors(true);
    t->verticalHeader()->hide();
    // Uniform rows: ten thousand batches or a million orders scroll at once.
    // Their height follows the font once the window is polished (RadkyPodlePisma).
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->setTextElideMode(Qt::ElideMiddle); // a path keeps its file name
    t->horizontalHeader()->setStretchLastSection(true);
    t->horizontalHeader()->setResizeContentsPrecision(200); // sized by the first rows, not all
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    return t;
}

QSortFilterProxyModel *Razeni(QObject *rodic)
{
    auto *r = new QSortFilterProxyModel(rodic);
    // Sorting compares the models' Qt::UserRole data rather than the shown text; where that data
    // is a string, the locale's rules order it.
    r->setSortRole(Qt::UserRole);
    r->setSortLocaleAware(true);
    return r;
}
} // namespace

Tdenik::Tdenik(QWidget *vlastnik, Denik &denik) : QDialog(vlastnik), m_denik(denik)
{
    setObjectName(QStringLiteral("denik"));
    setWindowTitle(QStringLiteral("Odeslané a uložené dávky"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto *popis = new QLabel(this);
    popis->setObjectName(QStringLiteral("La_Denik"));
    popis->setWordWrap(true);
    // When the journal cannot be read, the description carries Denik's error and the batch table
    // starts empty through value_or below.
    const std::optional<QList<ZaznamDeniku>> zaznamy = denik.Zaznamy();
    if (zaznamy)
        popis->setText(QStringLiteral("Dávky uložené do souboru nebo odeslané do banky, nejnovější nahoře (%1). "
                                      "Deník: %2")
                           .arg(zaznamy->size())
                           .arg(QDir::toNativeSeparators(denik.Cesta())));
    else
        popis->setText(QStringLiteral("Deník „%1“ nelze přečíst: %2")
                           .arg(QDir::toNativeSeparators(denik.Cesta()), denik.Chyba()));

    m_modelDavek = new ModelDavek(zaznamy.value_or(QList<ZaznamDeniku>()), this);
    m_razeni = Razeni(this);
    m_razeni->setSourceModel(m_modelDavek);
    m_modelPrikazu = new ModelPrikazuDavky(this);
    m_razeniPrikazu = Razeni(this);
    m_razeniPrikazu->setSourceModel(m_modelPrikazu);

    auto *delic = new QSplitter(Qt::Vertical, this);
    m_davky = Tabulka(delic, "TV_Davky");
    m_davky->setModel(m_razeni);
    // Opens with the newest batch on top.
    m_davky->sortByColumn(ModelDavek::Cas, Qt::DescendingOrder);
    auto *dolni = new QWidget(delic);
    auto *dolniRozvrzeni = new QVBoxLayout(dolni);
    dolniRozvrzeni->setContentsMargins(0, 0, 0, 0);
    m_popisPrikazu = new QLabel(QStringLiteral("Příkazy vybrané dávky"), dolni);
    m_popisPrikazu->setObjectName(QStringLiteral("La_Prikazy"));
    m_prikazy = Tabulka(dolni, "TV_Prikazy");
    m_prikazy->setModel(m_razeniPrikazu);
    // Orders start in the file's own row order.
    m_prikazy->sortByColumn(ModelPrikazuDavky::Radek, Qt::AscendingOrder);
    dolniRozvrzeni->addWidget(m_popisPrikazu);
    dolniRozvrzeni->addWidget(m_prikazy, 1);
    delic->setStretchFactor(0, 3);
    delic->setStretchFactor(1, 2);

    auto *tlacitka = new QDialogButtonBox(QDialogButtonBox::Close, this);
    tlacitka->button(QDialogButtonBox::Close)->setText(QStringLiteral("Zavřít"));
    connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->addWidget(popis);
    rozvrzeni->addWidget(delic, 1);
    rozvrzeni->addWidget(tlacitka);

    // Must run before the width below is measured, because the header length used there comes from
    // columns already fitted to their contents.
    RadkyPodlePisma();
    // Connected before selectRow(0), so selecting the top row already fills the orders table.
    connect(m_davky->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Tdenik::VyberZmenen);
    if (m_razeni->rowCount() > 0)
        m_davky->selectRow(0);
    // Every column of the batches in view where the screen has room for it.
    const QMargins okraje = rozvrzeni->contentsMargins();
    // Width is the full header length, both frames, a vertical scroll bar and the layout's left
    // and right margins.
    const int sirka = m_davky->horizontalHeader()->length() + 2 * m_davky->frameWidth()
                      + m_davky->verticalScrollBar()->sizeHint().width() + okraje.left() + okraje.right();
    // The size is at least 900 by 600, then cut to the area ObsahOkna::VolnaPlocha reports, so a
    // wide table does not push the dialog past it.
    resize(QSize(qMax(900, sirka), 600).boundedTo(ObsahOkna::VolnaPlocha(this)));
}

void Tdenik::RadkyPodlePisma()
{
    // A style sheet's font reaches the tables only when they are polished.
    ensurePolished();
    for (QTableView *t : {m_davky, m_prikazy}) {
        t->ensurePolished();
        // Row height is the font's line height plus 6 pixels; for example, a 16-pixel font gives
        // 22-pixel rows.
        t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
        t->resizeColumnsToContents();
    }
}

void Tdenik::changeEvent(QEvent *udalost)
{
    QDialog::changeEvent(udalost);
    // The m_prikazy check skips font changes that arrive before the constructor has created the
    // tables.
    if (udalost->type() == QEvent::FontChange && m_prikazy)
        RadkyPodlePisma();
}

void Tdenik::VyberZmenen()
{
    // The view's current index is in the proxy's sorted order; mapping it back gives the record's
    // row in ModelDavek.
    const QModelIndex index = m_razeni->mapToSource(m_davky->currentIndex());
    // With no current row, for example in an empty journal, the orders table is emptied.
    if (!index.isValid()) {
        m_modelPrikazu->Nastav({});
        return;
    }
    const ZaznamDeniku &z = m_modelDavek->Zaznam(index.row());
    // A failed read puts Denik's error in the label and leaves the orders table empty.
    std::optional<std::vector<PrikazDavky>> prikazy = m_denik.PrikazyDavky(z.id);
    m_popisPrikazu->setText(prikazy ? QStringLiteral("Příkazy dávky z %1 (%2)").arg(z.TextCasu()).arg(prikazy->size())
                                    : QStringLiteral("Příkazy dávky nelze přečíst: %1").arg(m_denik.Chyba()));
    m_modelPrikazu->Nastav(prikazy ? std::move(*prikazy) : std::vector<PrikazDavky>());
    // Widths are refitted for each batch, since its orders may be wider than the last ones.
    m_prikazy->resizeColumnsToContents();
}
