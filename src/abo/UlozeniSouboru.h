#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

class QFileDevice;

// Saving a file whole or not at all. The file at `cesta` is written through
// QSaveFile: `plneni` writes into it (unbuffered, so a failing write shows at
// once); when it throws or a write fails, the old file stays as it was and
// VelmoraChyba names the file and the reason.
void UlozAtomicky(const QString &cesta, const std::function<void(QFileDevice &soubor)> &plneni);

// The same with the whole content at hand.
void UlozSouborAtomicky(const QString &cesta, const QByteArray &data);
