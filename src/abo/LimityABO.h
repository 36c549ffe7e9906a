#pragma once
#include <QString>

// The amount fields of the ABO file hold 15 digits of hellers, the most an
// amount of the table can be (NejvyssiHalere, table/TextNaCislo.h).

// Warnings for amounts the file cannot hold; the export checks show them and
// the composer throws them, so the user reads the same text either way.
QString ZpravaPrilisVelkaCastka(int zaznam);
QString ZpravaPrilisVelkySoucet();
