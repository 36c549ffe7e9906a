#include "table/SoucetHaleru.h"

#include <cstdlib>

void SoucetHaleru::Pricti(qint64 halere)
{
    m_miliardy += halere / Miliarda;
    m_zbytek += halere % Miliarda;
}

void SoucetHaleru::Odecti(qint64 halere)
{
    m_miliardy -= halere / Miliarda;
    m_zbytek -= halere % Miliarda;
}

std::optional<qint64> SoucetHaleru::Hodnota(qint64 nejvic) const
{
    const qint64 miliardy = m_miliardy + m_zbytek / Miliarda;
    const qint64 zbytek = m_zbytek % Miliarda;
    // Past this many milliards the sum is far beyond any limit of ours, and
    // below it the product cannot overflow.
    if (std::llabs(miliardy) > 1'000'000'000)
        return std::nullopt;
    const qint64 soucet = miliardy * Miliarda + zbytek;
    if (std::llabs(soucet) > nejvic)
        return std::nullopt;
    return soucet;
}
