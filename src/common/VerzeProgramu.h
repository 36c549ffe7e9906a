#pragma once
#include <QString>

// The program's version as "major.minor.patch", compiled in from the
// project version (the same numbers as the Windows version resource).
QString VerzeProgramu();
