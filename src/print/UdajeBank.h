#pragma once

struct DokladDavky;

// Fills in the bank's name of each order and of the payer from the bank-code
// list in force, and marks the payer's checks (check digits, an unknown bank
// code, a repeated payment) on the rows they name.
void DoplnBankyAVarovani(DokladDavky &doklad);
