#pragma once
#include <QString>
#include <QStringView>

// Appending forms of the text helpers for loops over large batches: padding
// with zeros on the left or spaces on the right to a width, and the rules of
// PrvniZnaky and Orizni (widths count code points, an over-long text keeps
// its first characters), without building temporary strings.

void PripojNulyVlevo(QString &cil, QStringView text, qsizetype sirka);
void PripojMezeryVpravo(QString &cil, QStringView text, qsizetype sirka);

// The first `pocet` code points of the text.
QStringView PrvniZnakyPohled(QStringView text, qsizetype pocet);
