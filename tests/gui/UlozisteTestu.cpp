// Linked into every window test: the token store is one in memory from the
// start, so no test reads or writes the secure store of the machine it runs
// on (which could ask its user to unlock it, or hold their real token).

#include "settings/UlozisteTokenuPamet.h"

namespace {
UlozisteTokenuPamet g_pamet;
const bool g_nastaveno = [] {
    UlozisteTokenu::NastavVychozi(&g_pamet);
    return true;
}();
} // namespace
