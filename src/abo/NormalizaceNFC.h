#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Every text bound for code page 1250 is composed (Unicode NFC) first, so that
// "c" + combining caron, as files made on a Mac hold it, is written as "č".
// Composing costs little only when skipped: a text whose every character is
// "stable" (NFC never changes it and it never combines with a neighbour:
// NFC_Quick_Check Yes and canonical combining class 0) is already composed,
// and nearly every text is such (ASCII and the precomposed letters always).

// Whether NFC leaves the character alone whatever stands around it.
bool JeStalyVNFC(char32_t znak);

// Whether every character of the text is stable, so the text is composed as
// it stands. For UTF-8, also false for bytes that are not valid UTF-8.
bool JeStalyVNFC(QStringView text);
bool JeStalyUtf8VNFC(QByteArrayView utf8);

// The text composed (NFC); the text itself, not copied, when it is stable.
QString SlozNFC(const QString &text);
