#pragma once
#include <QString>

class QFile;

// Opens `cesta` for reading only if it is a regular file: a pipe would wait
// for a writer, a device such as /dev/zero never ends. On Unix the check is
// made on the opened descriptor, so a file swapped for a pipe after it was
// chosen is refused as well. Gives an empty text when `f` is open, otherwise
// the reason in Czech, without a full stop.
QString OtevriObycejnySoubor(QFile &f, const QString &cesta);
