#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// UTF-8 bytes and text, both ways, as a cell keeps them: a U+FEFF at the
// start is a character like any other (QString::fromUtf8 would take it for
// a byte-order mark and drop it); invalid sequences read as U+FFFD.
QString TextZUtf8(QByteArrayView utf8);

// Valid UTF-8 as it is; anything else through its text (U+FFFD for each
// invalid sequence) into `opravene`. Gives a view of valid UTF-8 either way.
QByteArrayView PlatneUtf8(QByteArrayView utf8, QByteArray &opravene);
