#pragma once
#include <QByteArray>
#include <QString>

struct DokladDavky;

// The printout as a PDF file (A4, the fonts embedded), without a display:
// needs a QGuiApplication, on any platform plugin (offscreen too).
QByteArray PdfDokladu(const DokladDavky &doklad);

// Writes it to `cesta` atomically: on failure the old file stays whole and
// VelmoraChyba names the file and the reason.
void UlozPdfDokladu(const QString &cesta, const DokladDavky &doklad);
