#pragma once
#include <QString>
#include <QStringView>

// The amount as every import path writes it: an optional "-", digits, the
// process's decimal separator and exactly two decimals, no grouping. Both "."
// and "," are read as the decimal mark, whatever the system uses; text that
// is no number gives zero. Never fails.
QString NormalizujCastku(const QString &text);
QString NormalizujCastku(QStringView text);
