#pragma once
// The payment date the main window's date field (DT_Datum) shows.
#include "app/DatumDavky.h"
#include "app/Thlavni.h"

#include <QDate>

// Invalid while the field shows no existing date.
inline QDate DatumOkna(const Thlavni &okno)
{
    const auto *datum = okno.findChild<DatumDavky *>(QStringLiteral("DT_Datum"));
    if (!datum)
        qFatal("DT_Datum chybí");
    return datum->ZobrazeneDatum().value_or(QDate());
}
