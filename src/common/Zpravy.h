#pragma once
#include <QString>

class QWidget;

// The routes by which the program talks to the user outside its own windows.
// All modal except OtevriOdkaz; captions default to the application title.

QString TitulekAplikace();

void ZobrazZpravu(const QString &text);
// The same under the action's own title, so that every answer of one action
// carries one title.
void ZobrazZpravu(const QString &titulek, const QString &text);
void ZpravaChyba(const QString &titulek, const QString &text);
void ZpravaVarovani(const QString &titulek, const QString &text);
void ZpravaChyba(const QString &text);
// A warning with two choices; true when the user picks `pokracovat`. Enter,
// Esc and closing the box pick `zpet`, the safe one.
bool ZpravaVarovaniSVolbou(const QString &titulek, const QString &text, const QString &pokracovat,
                           const QString &zpet);
void ZobrazText(const QString &titulek, const QString &text);
bool OtevriOdkaz(const QString &adresa);
