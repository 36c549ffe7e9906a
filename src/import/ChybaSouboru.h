#pragma once
#include <QString>

class QFile;
class QIODevice;

// Czech messages shared by the readers of order files.
namespace ChybaSouboru {

// «Soubor „…“» as the messages begin.
QString Nazev(const QString &soubor);
// Reading failed at the device's position (the system's own English detail
// is not shown).
[[noreturn]] void NelzeCist(const QString &soubor, const QIODevice &zarizeni);
// Opens an order file for reading, or throws the message; only a regular
// file is taken (see OtevriObycejnySoubor).
void OtevriProCteni(QFile &f, const QString &soubor);
// A parser's own detail, cut to a length a message box can show.
QString Zkrat(const QString &detail);

} // namespace ChybaSouboru
