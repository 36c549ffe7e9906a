#pragma once
#include <cstddef>

// Asks the system to back the untouched memory from `zacatek` on with large
// pages, where it offers them only on request (Linux). A large table's first
// touch then costs one fault per 2 MB instead of one per 4 KB. Only the part
// that covers whole large pages is marked; elsewhere, or when refused, this
// does nothing. The contents and the result never change.
void NabidniVelkeStranky(const void *zacatek, std::size_t bajtu);
