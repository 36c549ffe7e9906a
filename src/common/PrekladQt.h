#pragma once
#include <QString>
#include <QStringList>

class QCoreApplication;

// Qt's own texts (file dialogs, the edit menu of a line, Yes/No) in Czech, as
// every other text of the program. Czech whatever the system's language: the
// program's own texts are Czech only, and a window half in English is worse.

// Folders searched for qtbase_cs.qm, in order: beside the program file (where
// the Windows package ships it, also in its "translations" folder), then
// Qt's own translations folder.
QStringList SlozkyPrekladuQt();

// Installs the Czech translation of Qt on the application; gives the file
// loaded, or an empty text when none was found (Qt then speaks English).
QString NactiPrekladQt(QCoreApplication &aplikace);
