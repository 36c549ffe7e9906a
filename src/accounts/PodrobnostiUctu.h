#pragma once
#include <QString>
#include <QStringView>

class SeznamKoduBank;
class TabulkaPlateb;

// What the account report adds after a row's line: a tab and the bank's name
// for the row's code ("neznámý kód banky" where the list lacks it), and for a
// valid account a tab and its IBAN.
QString PodrobnostiUctu(QStringView ucet, QStringView kodBanky, const SeznamKoduBank &seznam);

// The account report (ZpravaKontrolyUctu) with these columns after every
// row's line; the line itself stays as it is.
QString ZpravaKontrolyUctuPodrobne(const TabulkaPlateb &tabulka, const SeznamKoduBank &seznam);
