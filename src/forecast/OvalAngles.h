// Angle routines used by the auroral oval code.
//
// These are local stand-ins, with the same names and behaviour, for the shared
// routines of the astronomy library (ArcCosine, ArcTan2XY, LatLonToXYZ). They
// live in their own namespace so that the oval code can switch to the library
// versions by changing only this header.
#pragma once

#include <cmath>
#include <numbers>

namespace forecast::ovalangles {

// Arc cosine in radians with exact values at 0 and +-1. For -1 < x < 0 the
// result is negative (the arc cosine minus pi); |x| > 1 gives NaN.
inline double ArcCosine(double x)
{
    if (x == 0.0)
        return std::numbers::pi / 2.0;
    if (x == 1.0)
        return 0.0;
    if (x == -1.0)
        return std::numbers::pi;
    return std::atan(std::sqrt(1.0 - x * x) / x);
}

// Two-argument arc tangent of y over x in (-pi, pi], x first.
inline double ArcTan2XY(double x, double y)
{
    return std::atan2(y, x);
}

// Latitude, longitude (degrees) and radius to the Earth-centred scene frame
// whose Y axis points down: the north pole lies at (0, -radius, 0), the point
// (0, 0) at (-radius, 0, 0) and (0, 90 E) at (0, 0, -radius).
inline void LatLonToXYZ(double& x, double& y, double& z, double lat, double lon, double radius)
{
    constexpr double rad = std::numbers::pi / 180.0;
    const double c = (90.0 - lat) * rad;
    const double l = (lon + 180.0) * rad;
    x = radius * std::sin(c) * std::cos(l);
    y = -radius * std::cos(c);
    z = radius * std::sin(c) * std::sin(l);
}

}  // namespace forecast::ovalangles
