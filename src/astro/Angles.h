// Shared angle, text and geometry routines of all views and models.
//
// Pure functions, no state: safe on any thread. Angles are degrees unless a
// routine says radians. Trunc means truncation toward zero, Frac(x) = x - Trunc(x).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace astro {

constexpr double Pi = 3.14159265358979323846;
constexpr double RadToDeg = 57.29577951308232;  // degrees per radian
constexpr double DegToRad = Pi / 180.0;         // radians per degree

// A 2D screen point: X, Y in pixels (single precision), Y pointing down.
struct TPointF {
    float X = 0.0f;
    float Y = 0.0f;
};
// A polygon: its points in order; the routines below never change the length.
using TPolygon = std::vector<TPointF>;

// N (0..65535) as at least two decimal digits: 0 -> "00", 9 -> "09", 100 -> "100".
std::string TwoDigits(std::uint16_t N);

// ArcTan2(Y, X) in radians, (-pi, pi]; note X comes first.
double ArcTan2XY(double X, double Y);
// Radians; exact at 0 (pi/2), 1 (0) and -1 (pi). For -1 < X < 0 the result is
// ArcCos(X) - pi, i.e. negative in (-pi/2, 0). |X| > 1 gives NaN.
double ArcCosine(double X);
// Radians in [-pi/2, pi/2]; exact at 0, 1 and -1. |X| > 1 gives NaN.
double ArcSine(double X);

// A reduced into [0, B] (B > 0, e.g. 360 or 2pi): A = B stays B, A = -B gives 0,
// 370 -> 10, -10 -> 350. NaN or infinite A gives NaN; B <= 0 returns A unchanged.
double Modulo(double A, double B);

// Degrees read as hours of 15 degrees: "RA 08h13'49\"" for 123.456. The
// whole seconds are Trunc(Degrees x 240 + 1e-6), so 83.5 reads 05h34'00.
// Degrees must lie in [0, 983040) (each part is 16-bit unsigned); a value
// outside (or NaN) throws std::range_error.
std::string FormatRA(double Degrees);
// Same parts as FormatRA joined as "hh:mm:ss" (359.99 -> "23:59:57"); same range rule.
std::string FormatHMS(double Degrees);

// P turned about the origin by Angle (radians; positive is anticlockwise on
// screen with Y down): X' = X cos a + Y sin a, Y' = Y cos a - X sin a.
TPointF RotatePoint(TPointF P, double Angle);
// P + Q, summed in double precision.
TPointF AddPoints(TPointF P, TPointF Q);
// Every point of Poly turned about the origin by Angle (radians), in place.
void RotatePolygon(TPolygon& Poly, double Angle);
// Every point of Poly moved by Offset (pixels), in place.
void TranslatePolygon(TPolygon& Poly, TPointF Offset);

// Scene position of latitude Lat, longitude Lon (degrees, north/east positive)
// at distance Radius from the Earth's centre (scene units; Earth radius 0.5 in the
// globe's frame). Frame: Earth-centred, Y pointing down (north pole at Y = -Radius),
// Lat 0/Lon 0 at X = -Radius, Lat 0/Lon 90E at Z = -Radius.
void LatLonToXYZ(double& X, double& Y, double& Z, double Lat, double Lon, double Radius);

}  // namespace astro
