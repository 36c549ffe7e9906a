#pragma once
#include <QString>

class QFile;
class QFileDevice;

// Czech messages shared by the readers of order files.
namespace ChybaSouboru {

// «Soubor „…“» as the messages begin.
QString Nazev(const QString &soubor);
[[noreturn]] void NelzeCist(const QString &soubor, const QFileDevice &zarizeni);
// Opens an order file for reading, or throws the message; only a regular
// file is taken (see OtevriObycejnySoubor).
void OtevriProCteni(QFile &f, const QString &soubor);
// A parser's own detail, cut to a length a message box can show.
QString Zkrat(const QString &detail);

} // namespace ChybaSouboru
