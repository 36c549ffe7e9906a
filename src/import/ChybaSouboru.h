#pragma once
#include <QString>

class QFileDevice;

// Czech messages shared by the readers of order files.
namespace ChybaSouboru {

// «Soubor „…“» as the messages begin.
QString Nazev(const QString &soubor);
[[noreturn]] void NelzeOtevrit(const QString &soubor, const QFileDevice &zarizeni);
[[noreturn]] void NelzeCist(const QString &soubor, const QFileDevice &zarizeni);
// A parser's own detail, cut to a length a message box can show.
QString Zkrat(const QString &detail);

} // namespace ChybaSouboru
