#pragma once
#include <QString>

class QFile;
class QFileDevice;

// Czech messages shared by the readers of order files.
namespace ChybaSouboru {

// «Soubor „…“» as the messages begin.
QString Nazev(const QString &soubor);
[[noreturn]] void NelzeOtevrit(const QString &soubor, const QFileDevice &zarizeni);
[[noreturn]] void NelzeCist(const QString &soubor, const QFileDevice &zarizeni);
// Opens an order file for reading, or throws the message. Only a regular
// file is taken: a pipe would wait for a writer, a device such as /dev/zero
// never ends.
void OtevriProCteni(QFile &f, const QString &soubor);
// A parser's own detail, cut to a length a message box can show.
QString Zkrat(const QString &detail);

} // namespace ChybaSouboru
