// Clear-sky colour model: Preetham-Shirley-Smith daylight model with the Perez
// sky distribution at turbidity 3, converted from CIE xyY to an sRGB screen
// colour with the program's own tone curve.
//
// Thread-safe once InitSkyCoefficients has run (the coefficients are read-only).
#pragma once

#include <cstdint>

namespace astro {

// Coefficients of one Perez distribution (dimensionless).
struct TCoefficients {
    double A = 0, B = 0, C = 0, D = 0, E = 0;
};

// Perez coefficients at turbidity 3, filled by InitSkyCoefficients.
extern TCoefficients PerezCoefficientsLum;  // luminance Y
extern TCoefficients PerezCoefficientsX;    // chromaticity x
extern TCoefficients PerezCoefficientsY;    // chromaticity y

// Fills the three coefficient records; call once before the first SkyColor.
void InitSkyCoefficients();

// Opaque ARGB colour (alpha 0xFF) of the clear sky in the direction ViewAltitude,
// ViewAzimuth for the Sun at SunAltitude, SunAzimuth (all degrees; altitudes
// above the horizon, -90..90; azimuths from north through east). The Sun's
// altitude is raised to -11 if lower. Returns 0 (transparent) when the
// computation fails (a non-finite intermediate value).
std::uint32_t SkyColor(double SunAltitude, double SunAzimuth, double ViewAltitude,
                       double ViewAzimuth);

// Perez distribution F(Theta, Gamma): Theta zenith angle of the view, Gamma
// angle from the Sun, both radians.
double PerezFunction(const TCoefficients& Coeff, double Theta, double Gamma);
// CIE luminance Y (relative, 0..1) and chromaticity x, y to an opaque ARGB colour.
std::uint32_t XyYToColor(double Y, double x, double y);
// Same routine as ArcCosine (Angles.h): radians, negative for -1 < X < 0.
double SafeArcCos(double X);

}  // namespace astro
