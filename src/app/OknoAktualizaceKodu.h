#pragma once

class AktualizaceKoduBank;
class QWidget;

// Runs the update of the bank-code list with a progress dialog the user can
// cancel, then tells the outcome: what the new list holds and what changed,
// or why the old list stays.
void AktualizujSeznamKoduBank(QWidget *rodic, AktualizaceKoduBank &aktualizace);
