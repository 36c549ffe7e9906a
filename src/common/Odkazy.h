#pragma once
// The product's web addresses, kept in this one place.

#include <QString>

namespace Odkazy {
// Opened by Nápověda > Domovská stránka.
inline QString DomovskaStranka()
{
    return QStringLiteral("https://www.velmora.cz/fio/");
}

// The maker's web site: the link in the about window.
inline QString WebVyrobce()
{
    return QStringLiteral("https://www.velmora.cz");
}
} // namespace Odkazy
