#pragma once

class QWidget;
struct DokladDavky;

// The print preview of the printout (Qt's own dialog, its texts in Czech
// through Qt's translation): print on any printer or save as PDF. Modal.
void UkazNahledTisku(QWidget *vlastnik, const DokladDavky &doklad);
