#include "common/SloupceSouboru.h"

#include "common/ObsahOkna.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QTreeView>

namespace {
// A folder of thousands of files is listed only partly at first; the rows
// measured are few, so opening it stays quick.
constexpr int NejvyseRadku = 400;

void RozsirSloupce(QTreeView *pohled)
{
    QHeaderView *zahlavi = pohled->header();
    QAbstractItemModel *model = pohled->model();
    if (!model)
        return;
    const QModelIndex koren = pohled->rootIndex();
    const int radku = qMin(model->rowCount(koren), NejvyseRadku);
    QStyleOptionViewItem volba;
    volba.initFrom(pohled->viewport());
    volba.font = pohled->font();
    volba.fontMetrics = pohled->fontMetrics();
    volba.features = QStyleOptionViewItem::HasDisplay;
    for (int s = 0; s < zahlavi->count(); ++s) {
        if (zahlavi->isSectionHidden(s))
            continue;
        int sirka = zahlavi->sectionSizeHint(s);
        for (int r = 0; r < radku; ++r) {
            const QModelIndex bunka = model->index(r, s, koren);
            sirka = qMax(sirka, pohled->itemDelegateForIndex(bunka)->sizeHint(volba, bunka).width());
        }
        if (zahlavi->sectionSize(s) < sirka)
            zahlavi->resizeSection(s, sirka);
    }
}

// How much wider a selector must be to show its current text.
int ChybiSelektoru(const QComboBox *seznam)
{
    if (!seznam->isVisible() || seznam->currentText().isEmpty())
        return 0;
    QStyleOptionComboBox volba;
    volba.initFrom(seznam);
    volba.editable = seznam->isEditable();
    volba.frame = seznam->hasFrame();
    volba.subControls = QStyle::SC_All;
    volba.currentText = seznam->currentText();
    const QRect textu = seznam->style()->subControlRect(QStyle::CC_ComboBox, &volba, QStyle::SC_ComboBoxEditField,
                                                         seznam);
    int potreba = seznam->fontMetrics().horizontalAdvance(seznam->currentText()) + 4;
    if (!seznam->itemIcon(seznam->currentIndex()).isNull())
        potreba += seznam->iconSize().width() + 4;
    return qMax(0, potreba - textu.width());
}

void RozsirDialog(QFileDialog *dialog)
{
    const QSize plocha = ObsahOkna::VolnaPlocha(dialog);
    // The selectors share a row with buttons, so they may get only part of
    // the added width: a few rounds.
    for (int kolo = 0; kolo < 4; ++kolo) {
        int chybi = 0;
        for (QComboBox *seznam : dialog->findChildren<QComboBox *>())
            chybi = qMax(chybi, ChybiSelektoru(seznam));
        const int sirka = qMin(plocha.width(), dialog->width() + chybi);
        if (chybi <= 0 || sirka == dialog->width())
            return;
        dialog->resize(sirka, dialog->height());
    }
}
// The list of places on the left ("Počítač", the home folder) as wide as
// its longest name, taken from the file list beside it.
void RozsirBok(QFileDialog *dialog)
{
    auto *bok = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    auto *delic = dialog->findChild<QSplitter *>(QStringLiteral("splitter"));
    if (!bok || !delic || !bok->model())
        return;
    int potreba = 0;
    for (int r = 0; r < bok->model()->rowCount(); ++r)
        potreba = qMax(potreba, bok->sizeHintForIndex(bok->model()->index(r, 0)).width());
    const int chybi = potreba - bok->viewport()->width();
    QList<int> velikosti = delic->sizes();
    if (chybi <= 0 || velikosti.size() < 2 || delic->indexOf(bok) != 0)
        return;
    velikosti[0] += chybi;
    velikosti[1] = qMax(0, velikosti[1] - chybi);
    delic->setSizes(velikosti);
}
} // namespace

void PrizpusobDialogSouboru(QFileDialog &dialog)
{
    auto *pohled = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!pohled)
        return; // the platform's own dialog sizes itself
    QPointer<QTreeView> hlidany(pohled);
    auto obnov = [hlidany] {
        if (hlidany)
            RozsirSloupce(hlidany);
    };
    if (QAbstractItemModel *model = pohled->model()) {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, pohled, obnov, Qt::QueuedConnection);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, pohled, obnov, Qt::QueuedConnection);
    }
    obnov();
    // Once shown, the layout has given the selectors their room.
    QPointer<QFileDialog> okno(&dialog);
    QTimer::singleShot(0, &dialog, [okno, obnov] {
        if (!okno)
            return;
        obnov();
        RozsirDialog(okno);
        RozsirBok(okno);
    });
}
