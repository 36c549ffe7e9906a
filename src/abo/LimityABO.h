#pragma once
#include <QString>
#include <QtGlobal>

// The amount fields of the ABO file hold 15 digits of hellers.
inline constexpr qint64 NejvyssiHalereABO = 999'999'999'999'999;

// Warnings for amounts the file cannot hold; the export checks show them and
// the composer throws them, so the user reads the same text either way.
QString ZpravaPrilisVelkaCastka(int zaznam);
QString ZpravaPrilisVelkySoucet();
