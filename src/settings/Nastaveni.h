#pragma once
// Loading and saving the settings record in VelmoraFIO.ini beside the
// program file. `slozkaProgramu` ends with "/".

#include "settings/TINI.h"

#include <QString>

inline constexpr char NazevSouboruNastaveni[] = "VelmoraFIO.ini";
// The file's name in older versions; taken over at start.
inline constexpr char StaryNazevSouboruNastaveni[] = "VelmoraExport.ini";

// Takes over a file of the older name (never replacing a newer one, silently
// when that cannot be done), then reads the seven keys of `Konfigurace`.
// A missing or unreadable file gives the defaults and creates nothing.
TINI NactiNastaveni(const QString &slozkaProgramu);

// Reads the seven keys from a file named by the user (the command-line
// program). No take-over; a missing or unreadable file throws VelmoraChyba
// naming the file and the reason, as the user asked for that very file.
TINI NactiNastaveniZeSouboru(const QString &cesta);

// Writes all seven keys, keeping everything else in the file. The file is
// replaced atomically; on failure it is left as it was and VelmoraChyba is
// thrown with a Czech message naming the file and the reason.
void UlozNastaveni(const QString &slozkaProgramu, const TINI &ini);
