/*
 * Gives the colour of the clear sky in one viewing direction. SkyColor turns the Sun's altitude
 * into zenith luminance and chromaticity, scales each with PerezFunction for the direction, and
 * passes the result to XyYToColor for conversion to ARGB. InitSkyCoefficients must have filled the
 * three shared coefficient records first.
 */
#include "astro/SkyColor.h"

#include <cmath>

#include "astro/Angles.h"

namespace astro {

// Until InitSkyCoefficients runs, the fields are 0 and PerezFunction returns 1 for ordinary
// angles, so SkyColor reports no failure but gives every direction the same colour.
TCoefficients PerezCoefficientsLum;
TCoefficients PerezCoefficientsX;
TCoefficients PerezCoefficientsY;

namespace {

// Changing this value is not enough: the factors 9.0 and 3.0 in SkyColor are its square and
// itself, and the constant passed to ZenithLuminanceRaw there is also tied to it.
constexpr double kTurbidity = 3.0;

// Relative zenith luminance at the zenith angle of the Sun in the zenith.
double ZenithLuminanceRaw(double chi)
{
    return 7.1649 * std::tan(chi) - 0.6465 + 2.4192;
}

// Colour channel after the transfer function, clamped to [0, 1].
double Channel(double c)
{
    // Negative input takes the linear branch, which avoids a NaN from pow, and is then clamped to
    // 0. A NaN input passes both clamps and is caught in ToByte.
    c = (c <= 0.0031308) ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    if (c < 0.0)
        c = 0.0;
    if (c > 1.0)
        c = 1.0;
    return c;
}

bool ToByte(double v, std::uint32_t& out)
{
    double r = std::nearbyint(v * 255.0);
    // Written as a negated range test so that NaN fails too; casting it to an integer would be
    // undefined.
    if (!(r >= 0.0 && r <= 255.0))
        return false;
    out = static_cast<std::uint32_t>(r);
    return true;
}

}  // namespace

void InitSkyCoefficients()
{
    const double T = kTurbidity;
    // Preetham's linear turbidity formulas.
    PerezCoefficientsLum = {0.1787 * T - 1.4630, -0.3554 * T + 0.4275, -0.0227 * T + 5.3251,
                            0.1206 * T - 2.5771, -0.0670 * T + 0.3703};
    PerezCoefficientsX = {-0.0193 * T - 0.2592, -0.0665 * T + 0.0008, -0.0004 * T + 0.2125,
                          -0.0641 * T - 0.8989, -0.0033 * T + 0.0452};
    PerezCoefficientsY = {-0.0167 * T - 0.2608, -0.0950 * T + 0.0092, -0.0079 * T + 0.2102,
                          -0.0441 * T - 1.6537, -0.0109 * T + 0.0529};
}

double SafeArcCos(double X)
{
    return ArcCosine(X);
}

double PerezFunction(const TCoefficients& C, double Theta, double Gamma)
{
    const double cg = std::cos(Gamma);
    // The 0.01 keeps the divisor from reaching 0 at the horizon, where cos(Theta) is 0.
    return (1.0 + C.A * std::exp(C.B / (std::cos(Theta) + 0.01))) *
           (1.0 + C.C * std::exp(C.D * Gamma) + C.E * cg * cg);
}

std::uint32_t XyYToColor(double Y, double x, double y)
{
    const double X = (x / y) * Y;
    const double Z = ((1.0 - x - y) / y) * Y;
    double R = 3.2406 * X - 1.5372 * Y - 0.4986 * Z;
    double G = -0.9689 * X + 1.8758 * Y + 0.0415 * Z;
    double B = 0.0557 * X - 0.204 * Y + 1.057 * Z;
    R = Channel(R);
    G = Channel(G);
    B = Channel(B);
    std::uint32_t r, g, b;
    // Red and green get an extra curve that darkens their middle tones and shifts the colour to
    // blue: channels of 0.5 each become bytes 64, 97 and 128.
    if (!ToByte(R * R, r) || !ToByte(std::pow(G, 1.4), g) || !ToByte(B, b))
        return 0;  // NaN somewhere: no colour
    return 0xFF000000u + r * 65536u + g * 256u + b;
}

std::uint32_t SkyColor(double SunAltitude, double SunAzimuth, double ViewAltitude,
                       double ViewAzimuth)
{
    // At -11 degrees Yz is still about 0.021, so a lower Sun keeps this last dusk colour.
    if (SunAltitude < -11.0)
        SunAltitude = -11.0;
    const double ths = (90.0 - SunAltitude) * DegToRad;
    const double th = (90.0 - ViewAltitude) * DegToRad;
    const double phs = (SunAzimuth - 180.0) * DegToRad;
    const double ph = (ViewAzimuth - 180.0) * DegToRad;

    const double chi = (4.0 / 9.0 - kTurbidity / 120.0) * (Pi - 2.0 * ths);
    // The divisor is the value for the Sun in the zenith, where chi = (4/9 - 3/120) * Pi = 1.3177,
    // so Yz is 1 there and about 0.06 with the Sun on the horizon.
    double Yz = ZenithLuminanceRaw(chi) / ZenithLuminanceRaw(1.3177235852557185);
    if (Yz > 1.0)
        Yz = 1.0;
    if (Yz < 0.0)
        Yz = 0.0;

    const double t1 = ths, t2 = ths * ths, t3 = t2 * ths;
    const double xz = 9.0 * (0.00166 * t3 - 0.00375 * t2 + 0.00209 * t1) +
                      3.0 * (-0.02903 * t3 + 0.06377 * t2 - 0.03202 * t1 + 0.00394) +
                      (0.11693 * t3 - 0.21196 * t2 + 0.06052 * t1 + 0.25886);
    const double yz = 9.0 * (0.00275 * t3 - 0.0061 * t2 + 0.00317 * t1) +
                      3.0 * (-0.04214 * t3 + 0.0897 * t2 - 0.04153 * t1 + 0.00516) +
                      (0.15346 * t3 - 0.26756 * t2 + 0.0667 * t1 + 0.26688);

    // Cosine of the angle to the Sun; rounding may push it a hair beyond +-1
    // for the Sun's own direction or its opposite, which must not fail.
    double cg = std::sin(ths) * std::sin(th) * std::cos(ph - phs) + std::cos(ths) * std::cos(th);
    if (cg > 1.0)
        cg = 1.0;
    if (cg < -1.0)
        cg = -1.0;
    double gamma = SafeArcCos(cg);
    // SafeArcCos is negative for cosines between -1 and 0, so such directions count as 90 degrees
    // from the Sun; cg = -0.5 gives Pi / 2.
    if (gamma < 0.0)
        gamma = Pi / 2.0;

    // Dividing by the value at the zenith (Theta 0, Gamma = ths) makes the zenith itself come out
    // as exactly Yz, xz and yz.
    const double Y = Yz * PerezFunction(PerezCoefficientsLum, th, gamma) /
                     PerezFunction(PerezCoefficientsLum, 0.0, ths);
    const double x = xz * PerezFunction(PerezCoefficientsX, th, gamma) /
                     PerezFunction(PerezCoefficientsX, 0.0, ths);
    const double y = yz * PerezFunction(PerezCoefficientsY, th, gamma) /
                     PerezFunction(PerezCoefficientsY, 0.0, ths);
    if (!std::isfinite(Y) || !std::isfinite(x) || !std::isfinite(y))
        return 0;
    return XyYToColor(Y, x, y);
}

}  // namespace astro
