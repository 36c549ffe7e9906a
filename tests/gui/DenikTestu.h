#pragma once

// Gives the window test a fresh, empty journal of batches: a new data folder
// for this process and for the velmora-abo it starts. For tests that save the
// same batch more than once on purpose, where the journal's question about a
// repeat is not what they check. No export window may be open.
void NovyDenikTestu();
