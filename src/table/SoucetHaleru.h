#pragma once
#include <QtGlobal>
#include <optional>

// An exact running sum of amounts in hellers, each below 10^15 in size, over
// any number of rows: a 64-bit sum would overflow after some ten thousand
// of the largest amounts, and a running sum must take back exactly what it
// added. Kept in two parts (whole milliards of hellers and the rest), each
// far from overflow for up to 2^31 amounts.
class SoucetHaleru
{
public:
    void Pricti(qint64 halere);
    void Odecti(qint64 halere);
    void Vynuluj() { *this = {}; }

    // The sum when it is at most `nejvic` in size, else no value.
    std::optional<qint64> Hodnota(qint64 nejvic) const;

private:
    static constexpr qint64 Miliarda = 1'000'000'000;
    qint64 m_miliardy = 0;
    qint64 m_zbytek = 0;
};
