#pragma once
#include <QSize>

class QScrollArea;
class QWidget;

// A window whose contents are laid out for its font: the drawn size is the
// least, a larger font makes the window larger, and never larger than the
// screen's free area; what does not fit then scrolls.
namespace ObsahOkna {

// Puts `obsah` into `okno` inside a frameless scroll area that fills it,
// and sizes the window. `pevna`: the window keeps that size (a fixed dialog).
QScrollArea *Usad(QWidget *okno, QWidget *obsah, QSize navrh, bool pevna);

// The room a window may take on the screen it will show on.
QSize VolnaPlocha(const QWidget *okno);

} // namespace ObsahOkna
