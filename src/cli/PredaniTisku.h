#pragma once

// velmora-abo without Qt's graphical part hands `print` to velmora-abo-tisk,
// the same program with the printout, beside it or in
// ../libexec/velmora-fio (an installed program). Returns only when neither
// can be started, after saying so on standard error.
void PredejTiskPomocnikovi(char *argv[]);
