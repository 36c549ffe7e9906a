#pragma once
// Why a file could not be opened, read or written, in Czech words for the
// messages that name the file: never the system's or Qt's English text.
//
// `cisloChyby` is errno taken at once after the failed call (0 when there is
// none, as on Windows, where the file's state and the device's error kind
// decide). Set errno to 0 before the call: Qt refuses some things without
// any system call, and an old errno must not speak for them.

#include <QString>

class QIODevice;

// The reason for a system error number (errno): "přístup odepřen", "disk je
// plný", "soubor neexistuje" ...
QString DuvodZCislaChyby(int cisloChyby);

// A failed open or read of the file behind `zarizeni`.
QString DuvodChybyCteni(const QIODevice &zarizeni, int cisloChyby);

// A failed creation, write or replacement of the file behind `zarizeni`
// (QFile or QSaveFile): first what the file system shows (a folder in the
// file's place, a file that is read-only, a folder that does not exist),
// then the error number, then the kind of error.
QString DuvodChybyZapisu(const QIODevice &zarizeni, int cisloChyby);
