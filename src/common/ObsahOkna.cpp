#include "common/ObsahOkna.h"

#include <QApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace ObsahOkna {

QSize VolnaPlocha(const QWidget *okno)
{
    const QWidget *vlastnik = okno->parentWidget() ? okno->parentWidget()->window() : nullptr;
    QScreen *obrazovka = vlastnik && vlastnik->screen() ? vlastnik->screen() : okno->screen();
    if (!obrazovka)
        obrazovka = QGuiApplication::primaryScreen();
    if (!obrazovka)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // The window's frame and title bar are the desktop's; before the window
    // is shown their size is unknown, so room is kept for them.
    return obrazovka->availableGeometry().size() - QSize(16, 48);
}

QScrollArea *Usad(QWidget *okno, QWidget *obsah, QSize navrh, bool pevna)
{
    auto *oblast = new QScrollArea(okno);
    oblast->setObjectName(QStringLiteral("ObsahOkna"));
    oblast->setFrameShape(QFrame::NoFrame);
    oblast->setFocusPolicy(Qt::NoFocus); // the focus goes to the inputs, not to the area
    oblast->setWidgetResizable(true);
    oblast->setWidget(obsah);
    // The contents keep the window's colours (the about window is white).
    oblast->viewport()->setAutoFillBackground(false);
    obsah->setAutoFillBackground(false);
    auto *rozvrzeni = new QVBoxLayout(okno);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->addWidget(oblast);

    if (QLayout *l = obsah->layout())
        l->activate();
    const QSize potreba = obsah->sizeHint().expandedTo(obsah->minimumSizeHint()).expandedTo(navrh);
    const QSize plocha = VolnaPlocha(okno);
    QSize velikost = potreba.boundedTo(plocha);
    // Where one direction scrolls, its bar takes room from the other.
    const int pruh = okno->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, oblast);
    if (potreba.width() > plocha.width())
        velikost.setHeight(qMin(plocha.height(), velikost.height() + pruh));
    if (potreba.height() > plocha.height())
        velikost.setWidth(qMin(plocha.width(), velikost.width() + pruh));
    // Contents are stretched to a larger window, never squeezed below what
    // they need: then the area scrolls.
    obsah->setMinimumSize(potreba);
    if (pevna)
        okno->setFixedSize(velikost);
    else {
        okno->setMinimumSize(velikost);
        okno->resize(velikost);
    }
    // A bar only in a direction that does not fit the screen.
    oblast->setHorizontalScrollBarPolicy(potreba.width() > plocha.width() ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
    oblast->setVerticalScrollBarPolicy(potreba.height() > plocha.height() ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
    // Placed now, so that the window's parts have their places before it shows.
    rozvrzeni->activate();
    QResizeEvent zmena(oblast->size(), QSize());
    QCoreApplication::sendEvent(oblast, &zmena);
    return oblast;
}

} // namespace ObsahOkna
