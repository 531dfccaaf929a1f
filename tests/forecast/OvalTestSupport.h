// Helpers of the oval tests: a model state ready for a build, and the
// great-circle distance between two points.
#pragma once

#include "forecast/OvalModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace ovaltest {

inline constexpr double Deg = std::numbers::pi / 180.0;

// Coefficients loaded and matrices built for the given pole epoch.
inline forecast::OvalState ReadyState(std::int32_t epoch = 0)
{
    forecast::OvalState s;
    forecast::SetMagEpoch(s, epoch);
    forecast::LoadStarkovCoefficients(s);
    forecast::MakeMagRotationMatrices(s);
    return s;
}

// Great-circle distance in degrees between two geographic points.
inline double AngularDistance(double lat1, double lon1, double lat2, double lon2)
{
    const double c = std::sin(lat1 * Deg) * std::sin(lat2 * Deg)
                   + std::cos(lat1 * Deg) * std::cos(lat2 * Deg) * std::cos((lon1 - lon2) * Deg);
    return std::acos(std::clamp(c, -1.0, 1.0)) / Deg;
}

}  // namespace ovaltest
