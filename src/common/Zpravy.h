#pragma once
#include <QString>

class QWidget;

// The routes by which the program talks to the user outside its own windows.
// All modal except OtevriOdkaz; captions default to the application title.

QString TitulekAplikace();

void ZobrazZpravu(const QString &text);
void ZpravaVarovani(const QString &titulek, const QString &text);
void ZpravaChyba(const QString &text);
void ZobrazText(const QString &titulek, const QString &text);
bool OtevriOdkaz(const QString &adresa);
