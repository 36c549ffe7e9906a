#pragma once
#include <QString>

class TabulkaPlateb;

// The account check report: for every data row in order "R. " + the check
// line of its trimmed, normalised account number, each line ended by CR LF.
// Control characters of the number (common/RidiciZnaky.h) are echoed as
// spaces, so every row keeps one line.
// An empty table gives the empty text; telling the user so is the caller's job.
QString ZpravaKontrolyUctu(const TabulkaPlateb &tabulka);
