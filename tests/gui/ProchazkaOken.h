/*
 * Zkontroluj checks that the window fits the screen, then visits every descendant of the window.
 * It sends each one by type to a measuring function: Popisek, Tlacitko, Skupina, Pole or Pohled.
 * Each compares the widget's present size with a size-hint need and appends a readable message to
 * the one shared list. Reading controls are then also tested against their parent's rectangle and
 * their visible siblings. Jmeno names every widget in the messages by its path from the window.
 */
#pragma once
// Walks a window's widgets and lists every text the user cannot read whole:
// a label, button, check or radio item, group title, column title or visible
// cell narrower than its text, a field lower than its font, a control cut by
// its parent's edge or lying over a sibling, a window larger than the screen.
// Nothing here knows a particular window, so a new one is covered as it is.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

namespace ProchazkaOken {

inline QString Jmeno(const QWidget *w)
{
    QStringList cesta;
    // The walk stops after the window itself, which is included, so each path begins with the
    // window and never climbs into a parent window.
    for (const QWidget *p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
        cesta.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    // Widgets without an object name appear by class name, so two unnamed siblings of one class
    // give the same path.
    return cesta.join(u'/');
}

// A widget the user reads or types into (not a container).
inline bool JeOvladac(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QGroupBox *>(w)
        || qobject_cast<const QProgressBar *>(w);
}

// Inside a scroll area's viewport a child may be larger than what shows:
// that is what scrolling is for.
inline bool VPosuvnePloche(const QWidget *w)
{
    const QWidget *rodic = w->parentWidget();
    if (!rodic || !rodic->parentWidget())
        return false;
    const auto *oblast = qobject_cast<const QAbstractScrollArea *>(rodic->parentWidget());
    // Inside a scroll area the content widget's parent is the viewport, so the scroll area is the
    // grandparent.
    return oblast && oblast->viewport() == rodic;
}

inline QString BezAmpersandu(QString text)
{
    // "&&" stands for a literal ampersand and a single "&" marks a mnemonic. The private-use
    // U+E000 guards the pairs while single ones are removed. Example: "Save && &Close" becomes
    // "Save & Close".
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(u'&');
    text.replace(QChar(0xE000), u'&');
    return text;
}

inline int SirkaRadku(const QFontMetrics &miry, const QString &text)
{
    int sirka = 0;
    for (const QString &radek : text.split(u'\n'))
        sirka = qMax(sirka, miry.horizontalAdvance(radek));
    return sirka;
}

inline void Popisek(const QLabel *la, QStringList &chyby)
{
    if (la->text().isEmpty())
        return;
    // A wrapped label can give up width, so only the height its text needs at the present width is
    // checked.
    if (la->wordWrap()) {
        if (la->height() < la->heightForWidth(la->width()))
            chyby << QStringLiteral("%1: zalomený text potřebuje %2 px výšky, má %3").arg(Jmeno(la))
                         .arg(la->heightForWidth(la->width())).arg(la->height());
        return;
    }
    const QSize potreba = la->sizeHint();
    if (la->width() < potreba.width() || la->height() < potreba.height())
        chyby << QStringLiteral("%1 „%2“: potřebuje %3×%4, má %5×%6").arg(Jmeno(la), la->text())
                     .arg(potreba.width()).arg(potreba.height()).arg(la->width()).arg(la->height());
}

inline void Tlacitko(const QAbstractButton *tl, QStringList &chyby)
{
    const QString text = BezAmpersandu(tl->text());
    if (text.isEmpty())
        return;
    // An icon-only tool button shows no text, so it has nothing to cut.
    if (const auto *nastroj = qobject_cast<const QToolButton *>(tl))
        if (nastroj->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
    // Check boxes, radio buttons and tool buttons with text keep the widths of their own sizeHint.
    int potrebaSirka = tl->sizeHint().width();
    if (const auto *tlacitko = qobject_cast<const QPushButton *>(tl)) {
        // The style's own least width of a push button is no text's need:
        // the text, the picture beside it and the button's margins are, as
        // QPushButton::sizeHint() adds them up.
        const QStyle *styl = tlacitko->style();
        potrebaSirka = tlacitko->fontMetrics().horizontalAdvance(text)
            + styl->pixelMetric(QStyle::PM_ButtonMargin, nullptr, tlacitko)
            + 2 * styl->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tlacitko);
        if (!tlacitko->icon().isNull())
            potrebaSirka += tlacitko->iconSize().width() + 4;
    }
    // The height need comes from sizeHint for every button kind.
    const int potrebaVyska = tl->sizeHint().height();
    if (tl->width() < potrebaSirka || tl->height() < potrebaVyska)
        chyby << QStringLiteral("%1 „%2“: potřebuje %3×%4, má %5×%6").arg(Jmeno(tl), text).arg(potrebaSirka)
                     .arg(potrebaVyska).arg(tl->width()).arg(tl->height());
}

inline void Pole(const QWidget *w, QStringList &chyby)
{
    // Line edits, list boxes and spin boxes are checked only for height against their minimum size
    // hint.
    const int potreba = w->minimumSizeHint().height();
    if (w->height() < potreba)
        chyby << QStringLiteral("%1: pole potřebuje %2 px výšky, má %3").arg(Jmeno(w)).arg(potreba).arg(w->height());
    const auto *seznam = qobject_cast<const QComboBox *>(w);
    // Editable list boxes and those with empty text get no width check.
    if (!seznam || seznam->isEditable() || seznam->currentText().isEmpty())
        return;
    // The style option is filled the way the box paints itself, so subControlRect gives the area
    // the current text is drawn in.
    QStyleOptionComboBox volba;
    volba.initFrom(seznam);
    volba.editable = false;
    volba.frame = seznam->hasFrame();
    volba.subControls = QStyle::SC_All;
    volba.currentText = seznam->currentText();
    volba.currentIcon = seznam->itemIcon(seznam->currentIndex());
    volba.iconSize = seznam->iconSize();
    const QRect textu = seznam->style()->subControlRect(QStyle::CC_ComboBox, &volba, QStyle::SC_ComboBoxEditField,
                                                         seznam);
    // The need is the text's advance plus, with an icon, its width and 4 px.
    int potrebaSirka = seznam->fontMetrics().horizontalAdvance(seznam->currentText());
    if (!volba.currentIcon.isNull())
        potrebaSirka += volba.iconSize.width() + 4;
    if (textu.width() < potrebaSirka)
        chyby << QStringLiteral("%1 „%2“: výběr potřebuje %3 px, má %4").arg(Jmeno(w), seznam->currentText())
                     .arg(potrebaSirka).arg(textu.width());
}

inline void Skupina(const QGroupBox *skupina, QStringList &chyby)
{
    // The minimum size hint covers both the title and the laid-out contents.
    const QSize potreba = skupina->minimumSizeHint();
    if (skupina->width() < potreba.width() || skupina->height() < potreba.height())
        chyby << QStringLiteral("%1 „%2“: skupina potřebuje %3×%4, má %5×%6").arg(Jmeno(skupina), skupina->title())
                     .arg(potreba.width()).arg(potreba.height()).arg(skupina->width()).arg(skupina->height());
}

// Column titles and the cells in view. The section that takes the spare
// width (a stretched last one) shows what fits of a long text by design.
inline void Pohled(const QAbstractItemView *pohled, QStringList &chyby)
{
    const QAbstractItemModel *model = pohled->model();
    if (!model)
        return;
    const QHeaderView *zahlavi = nullptr;
    if (const auto *tabulka = qobject_cast<const QTableView *>(pohled))
        zahlavi = tabulka->horizontalHeader();
    else if (const auto *strom = qobject_cast<const QTreeView *>(pohled))
        zahlavi = strom->header();
    // The stretched section is the last visible one in visual order. Positions are converted to
    // logical indexes because the sections may be moved. It stays -1 when the last section does
    // not stretch.
    int natazeny = -1;
    if (zahlavi && zahlavi->isVisible()) {
        if (zahlavi->stretchLastSection())
            for (int i = zahlavi->count() - 1; i >= 0; --i)
                if (!zahlavi->isSectionHidden(zahlavi->logicalIndex(i))) {
                    natazeny = zahlavi->logicalIndex(i);
                    break;
                }
        // Here s is a logical index, matching isSectionHidden and sectionSizeHint.
        for (int s = 0; s < zahlavi->count(); ++s) {
            if (zahlavi->isSectionHidden(s) || s == natazeny)
                continue;
            const int potreba = zahlavi->sectionSizeHint(s);
            if (zahlavi->sectionSize(s) < potreba)
                chyby << QStringLiteral("%1: titulek sloupce „%2“ potřebuje %3 px, má %4").arg(Jmeno(pohled))
                             .arg(model->headerData(s, Qt::Horizontal).toString()).arg(potreba)
                             .arg(zahlavi->sectionSize(s));
        }
    }
    const QRect videt = pohled->viewport()->rect();
    // Cells are walked from the top visible row downwards, at most 200 rows, so a long model costs
    // only what is in view.
    QModelIndex radek = pohled->indexAt(QPoint(1, 1));
    for (int i = 0; radek.isValid() && i < 200; ++i) {
        // The column count is asked of the row's parent so tree children are measured too.
        for (int s = 0; s < model->columnCount(radek.parent()); ++s) {
            if (s == natazeny || (zahlavi && zahlavi->isSectionHidden(s)))
                continue;
            const QModelIndex bunka = radek.siblingAtColumn(s);
            const QString text = bunka.data(Qt::DisplayRole).toString();
            const QRect misto = pohled->visualRect(bunka);
            // Empty cells and cells scrolled horizontally out of the viewport are skipped.
            if (text.isEmpty() || !misto.intersects(videt))
                continue;
            // The option is built by hand from the viewport's state and the view's font, so the
            // delegate's sizeHint width stands for what the cell's text needs.
            QStyleOptionViewItem volba;
            volba.initFrom(pohled->viewport());
            volba.font = pohled->font();
            volba.fontMetrics = pohled->fontMetrics();
            volba.features = QStyleOptionViewItem::HasDisplay;
            const int potreba = pohled->itemDelegateForIndex(bunka)->sizeHint(volba, bunka).width();
            if (misto.width() < potreba)
                chyby << QStringLiteral("%1: buňka „%2“ potřebuje %3 px, má %4").arg(Jmeno(pohled), text)
                             .arg(potreba).arg(misto.width());
        }
        const QRect tato = pohled->visualRect(radek);
        // The walk ends once this row reaches the viewport's bottom edge.
        if (tato.bottom() + 1 >= videt.bottom())
            break;
        const QModelIndex dalsi = pohled->indexAt(QPoint(1, tato.bottom() + 2));
        // indexAt returns the same row when the probe point below it lands back in that row.
        // Stopping then keeps the loop from repeating one row.
        if (dalsi == radek)
            break;
        radek = dalsi;
    }
}

// Every problem of `okno` and its children that are shown.
inline QStringList Zkontroluj(QWidget *okno)
{
    QStringList chyby;
    // A window without a screen skips this check, and the frame, title bar included, is compared
    // with the screen's available area.
    if (const QScreen *obrazovka = okno->screen()) {
        const QSize plocha = obrazovka->availableGeometry().size();
        if (okno->frameGeometry().width() > plocha.width() || okno->frameGeometry().height() > plocha.height())
            chyby << QStringLiteral("%1: okno %2×%3 je větší než obrazovka %4×%5").arg(Jmeno(okno))
                         .arg(okno->frameGeometry().width()).arg(okno->frameGeometry().height())
                         .arg(plocha.width()).arg(plocha.height());
    }
    // findChildren is recursive, so grandchildren are visited here directly. Child windows are
    // visited too, but the isWindow test skips them.
    QList<QWidget *> vse = okno->findChildren<QWidget *>();
    for (QWidget *w : vse) {
        // A widget hidden relative to `okno`, or with no area, cannot show a cut text.
        if (w->isWindow() || !w->isVisibleTo(okno) || w->width() <= 0 || w->height() <= 0)
            continue;
        // The text field inside a spin box or a list box is measured as that box.
        if (qobject_cast<QAbstractSpinBox *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        // QLabel comes before the fields and QAbstractButton covers check and radio items. Each
        // widget is therefore measured by one function only.
        if (auto *la = qobject_cast<QLabel *>(w))
            Popisek(la, chyby);
        else if (auto *tl = qobject_cast<QAbstractButton *>(w))
            Tlacitko(tl, chyby);
        else if (auto *skupina = qobject_cast<QGroupBox *>(w))
            Skupina(skupina, chyby);
        else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            Pole(w, chyby);
        else if (auto *pohled = qobject_cast<QAbstractItemView *>(w))
            Pohled(pohled, chyby);

        // Only reading controls get the edge and overlap checks. Containers and children of a
        // scroll viewport may extend beyond what shows.
        if (!JeOvladac(w) || VPosuvnePloche(w) || !w->parentWidget())
            continue;
        // Cut by the parent's edge.
        if (!w->parentWidget()->rect().contains(w->geometry()))
            chyby << QStringLiteral("%1: %2 přesahuje rodiče %3").arg(Jmeno(w))
                         .arg(QStringLiteral("%1,%2 %3×%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height()))
                         .arg(QStringLiteral("%1×%2").arg(w->parentWidget()->width()).arg(w->parentWidget()->height()));
        // Over a sibling.
        for (QObject *o : w->parentWidget()->children()) {
            auto *soused = qobject_cast<QWidget *>(o);
            // Siblings are filtered the same way as `w`, so hidden or empty siblings and separate
            // windows are never reported.
            if (!soused || soused == w || soused->isWindow() || !soused->isVisibleTo(okno) || !JeOvladac(soused)
                || soused->width() <= 0 || soused->height() <= 0)
                continue;
            // Comparing the pointers reports each overlapping pair once and not a second time from
            // the other side.
            if (w < soused && w->geometry().intersects(soused->geometry()))
                chyby << QStringLiteral("%1 překrývá %2").arg(Jmeno(w), Jmeno(soused));
        }
    }
    return chyby;
}

} // namespace ProchazkaOken
