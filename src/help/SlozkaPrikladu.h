#pragma once
#include <QString>

// The folder of the example order files that the help shows: where an
// installed program has them (share/velmora-fio/examples beside bin/), beside
// the program (a program copied into a folder of its own), else in the source
// tree of a program run from its build folder. Empty when none is there.
QString SlozkaPrikladu();
