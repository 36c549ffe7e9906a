/*
 * Splits work across two threads, joining before either result is read.
 */
#include "import/NaDvouJadrech.h"

#include <system_error>
#include <thread>

bool NaDvouJadrech(const std::function<bool()> &zde, const std::function<bool()> &vedle)
{
    bool vedleUspel = false;
    std::thread vlakno;
    try {
        vlakno = std::thread([&] { vedleUspel = vedle(); });
    } catch (const std::system_error &) {
        return false;
    }
    const bool zdeUspel = zde();
    // Join first, because the lambda writes vedleUspel through a reference.
    vlakno.join();
    return zdeUspel && vedleUspel;
}
