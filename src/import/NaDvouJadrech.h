#pragma once
#include <functional>

// Runs `vedle` on a second thread while `zde` runs on this one, and tells
// whether both succeeded. False without running either when no thread can be
// had. Both must catch their own exceptions.
bool NaDvouJadrech(const std::function<bool()> &zde, const std::function<bool()> &vedle);
