// Linked into every window test: the token store is one in memory from the
// start, and the data folder a fresh one, so no test reads or writes the secure store of the machine it runs
// on (which could ask its user to unlock it, or hold their real token).

#include "gui/DenikTestu.h"
#include "journal/DenikVOkne.h"
#include "settings/UlozisteTokenuPamet.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {
UlozisteTokenuPamet g_pamet;
// The user's data folder (the journal of batches) is fresh for every run of a
// window test: a batch saved by an earlier run is no repeat in this one.
QTemporaryDir g_data;
// A child the test starts of itself (a crash to recover from) keeps its parent's.
const bool g_slozkaDat = [] {
    if (!qEnvironmentVariableIsSet("VELMORA_TEST_DATA_FRESH") && g_data.isValid()) {
        qputenv("XDG_DATA_HOME", g_data.path().toLocal8Bit());
        qputenv("VELMORA_TEST_DATA_FRESH", "1");
    }
    return true;
}();
const bool g_nastaveno = [] {
    UlozisteTokenu::NastavVychozi(&g_pamet);
    return true;
}();
} // namespace

void NovyDenikTestu()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> slozky;
    slozky.push_back(std::make_unique<QTemporaryDir>());
    if (slozky.back()->isValid())
        qputenv("XDG_DATA_HOME", slozky.back()->path().toLocal8Bit());
    DenikVOkne::ZavriSpolecnyProTesty();
}
