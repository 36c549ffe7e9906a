#include "print/UdajeBank.h"

#include "print/DokladDavky.h"

void DoplnBankyAVarovani(DokladDavky &doklad)
{
    // Waits for the bank-code list and the payer's checks.
    (void)doklad;
}
