#pragma once
#include <QString>
#include <QByteArrayView>
#include <QStringView>

#include <string>

// Where an amount text comes from: an order file, or the user's hand (the
// clipboard, a cell).
enum class ZdrojCastky { Soubor, Ruka };

// The amount as every import path writes it: an optional "-", digits, the
// process's decimal separator and exactly two decimals, no grouping. Only the
// forms of TvarCastky.h are read. An ambiguous 1.500 is 1,50 from a file
// (either mark is the decimal one there) and stays as written from the hand.
// A text of no such form stays as written when the tolerant reading still
// finds a number in it (1500+300), and gives zero when it finds none (abc).
// Never fails.
QString NormalizujCastku(const QString &text, ZdrojCastky zdroj = ZdrojCastky::Soubor);
QString NormalizujCastku(QStringView text, ZdrojCastky zdroj = ZdrojCastky::Soubor);
// The same on UTF-8 bytes, with the same result, written into `vysledek`
// (its room is kept, so a reader normalising row after row allocates
// nothing). Invalid UTF-8 reads as the text would decode.
void NormalizujCastku(QByteArrayView utf8, std::string &vysledek, ZdrojCastky zdroj = ZdrojCastky::Soubor);
// Whether the bytes are already what NormalizujCastku gives for them (the
// usual "1500,00" of an order file): a reader can keep them as they are.
bool JeNormalizovanaCastka(QByteArrayView utf8);
