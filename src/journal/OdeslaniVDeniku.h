#pragma once
#include "journal/ZaznamDeniku.h"

class Denik;
class OmezeniTokenu;
struct VysledekOdeslani;

// Where uploads meet the journal, for the window and the command line alike.

// The 30-second rule also reads and writes the journal's record of token use,
// so that another process sees it; nullptr ends the sharing. The journal must
// outlive the sharing.
void PropojOmezeniSDenikem(OmezeniTokenu &omezeni, Denik *denik);

// The journal's state for an upload's outcome: accepted, refused, or possibly
// accepted when the answer never came.
ZaznamDeniku::Stav StavOdeslani(const VysledekOdeslani &vysledek);

// Completes the send's entry with the bank's answer.
bool DokonciOdeslaniVDeniku(Denik &denik, qint64 id, const VysledekOdeslani &vysledek);
