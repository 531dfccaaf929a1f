#include "astro/Angles.h"

#include <cmath>
#include <stdexcept>

namespace astro {

namespace {

// Hours, minutes and seconds of an angle read as hours of 15 degrees, each a
// 16-bit unsigned part. The whole seconds are counted first, as
// Trunc(Degrees x 240 + 1e-6): splitting the float hours into fractions
// would turn 83.5 degrees (exactly 05h34m00s) into 05h33m59s. Anything
// outside the parts' range (or NaN) is a range error.
void HourParts(double Degrees, std::uint16_t& h, std::uint16_t& m, std::uint16_t& s)
{
    const double total = std::trunc(Degrees * 240.0 + 1e-6);
    if (!(total >= 0.0 && total < 65536.0 * 3600.0))
        throw std::range_error("time part out of range");
    const auto seconds = static_cast<std::int64_t>(total);
    h = static_cast<std::uint16_t>(seconds / 3600);
    m = static_cast<std::uint16_t>(seconds / 60 % 60);
    s = static_cast<std::uint16_t>(seconds % 60);
}

}  // namespace

std::string TwoDigits(std::uint16_t N)
{
    std::string s = std::to_string(N);
    if (N <= 9)
        s.insert(s.begin(), '0');
    return s;
}

double ArcTan2XY(double X, double Y)
{
    return std::atan2(Y, X);
}

double ArcCosine(double X)
{
    if (X == 0.0)
        return Pi / 2.0;
    if (X == 1.0)
        return 0.0;
    if (X == -1.0)
        return Pi;
    return std::atan(std::sqrt(1.0 - X * X) / X);
}

double ArcSine(double X)
{
    if (X == 0.0)
        return 0.0;
    if (X == 1.0)
        return Pi / 2.0;
    if (X == -1.0)
        return -Pi / 2.0;
    return ArcTan2XY(1.0, X / std::sqrt(1.0 - X * X));
}

double Modulo(double A, double B)
{
    if (!(B > 0.0))
        return A;  // no valid modulus: nothing to reduce by
    double R = A;
    if (std::fabs(R) > B) {
        R = R - std::trunc(A / B) * B;
        // For huge A the product above loses digits; finish with an exact remainder
        // instead of subtracting the same quotient again.
        if (std::fabs(R) > B)
            R = std::fmod(R, B);
    }
    if (R < 0.0)
        R = R + B;
    return R;
}

std::string FormatRA(double Degrees)
{
    std::uint16_t h, m, s;
    HourParts(Degrees, h, m, s);
    return "RA " + TwoDigits(h) + "h" + TwoDigits(m) + "'" + TwoDigits(s) + "\"";
}

std::string FormatHMS(double Degrees)
{
    std::uint16_t h, m, s;
    HourParts(Degrees, h, m, s);
    return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

TPointF RotatePoint(TPointF P, double Angle)
{
    double sa = std::sin(Angle), ca = std::cos(Angle);
    double x = P.X, y = P.Y;
    return TPointF{static_cast<float>(x * ca + y * sa), static_cast<float>(y * ca - x * sa)};
}

TPointF AddPoints(TPointF P, TPointF Q)
{
    return TPointF{static_cast<float>(double(P.X) + double(Q.X)),
                   static_cast<float>(double(P.Y) + double(Q.Y))};
}

void RotatePolygon(TPolygon& Poly, double Angle)
{
    for (auto& p : Poly)
        p = RotatePoint(p, Angle);
}

void TranslatePolygon(TPolygon& Poly, TPointF Offset)
{
    for (auto& p : Poly)
        p = AddPoints(p, Offset);
}

void LatLonToXYZ(double& X, double& Y, double& Z, double Lat, double Lon, double Radius)
{
    double c = (90.0 - Lat) * DegToRad;
    double L = (Lon + 180.0) * DegToRad;
    X = Radius * std::sin(c) * std::cos(L);
    Y = -Radius * std::cos(c);
    Z = Radius * std::sin(c) * std::sin(L);
}

}  // namespace astro
