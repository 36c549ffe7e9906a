#pragma once
#include <QString>

// The about window: title, version, the maker's details and a link to the
// maker's web site. Built afresh on each call; returns when it is closed.
void ZobrazOProgramu(const QString &titul, const QString &verze);
