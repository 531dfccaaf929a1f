/*
 * Computes the oval's edges in geomagnetic coordinates and turns geomagnetic points into
 * geographic ones. For the edges, a Kp becomes an AL value, its logarithm feeds cubic polynomials,
 * and the resulting terms are the amplitudes and phases of a three-harmonic series over local
 * time. For the conversion, the pole positions become one rotation matrix per hemisphere. All
 * results are kept in OvalState, so the coefficients must be loaded before the boundaries are
 * calculated, and the matrices made before points are converted.
 */
#include "forecast/OvalModel.h"

#include "forecast/OvalAngles.h"

#include <cmath>
#include <numbers>

namespace forecast {

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;
constexpr double RadToDeg = 180.0 / std::numbers::pi;

// Starkov (1994) coefficients, one row per term (A0, A1, alpha1, A2, alpha2,
// A3, alpha3), columns b0..b3 = coefficients of x^0..x^3, x = log10|AL|.
constexpr double StarkovRows[3][7][4] = {
    // Boundary 0: poleward edge of the oval.
    {
        {-0.07, 24.54, -12.53, 2.15},
        {-10.06, 19.83, -9.33, 1.24},
        {-6.61, 10.17, -5.8, 1.19},
        {-4.44, 7.47, -3.01, 0.25},
        {6.37, -1.1, 0.34, -0.38},
        {-3.77, 7.9, -4.73, 0.91},
        {-4.48, 10.16, -5.87, 0.98},
    },
    // Boundary 1: equatorward edge of the oval.
    {
        {1.61, 23.21, -10.97, 2.03},
        {-9.59, 17.78, -7.2, 0.96},
        {-2.22, 1.5, -0.58, 0.08},
        {-12.07, 17.49, -7.96, 1.15},
        {-23.98, 42.79, -26.96, 5.56},
        {-6.56, 11.44, -6.73, 1.31},
        {-20.07, 36.67, -24.2, 5.11},
    },
    // Boundary 2: equatorward edge of the diffuse aurora.
    {
        {3.44, 29.77, -16.38, 3.35},
        {-2.41, 7.89, -4.32, 0.87},
        {-1.68, -2.48, 1.58, -0.28},
        {-0.74, 3.94, -3.09, 0.72},
        {8.69, -20.73, 13.03, -2.14},
        {-2.12, 3.24, -1.67, 0.31},
        {8.61, -5.34, -1.36, 0.76},
    },
};

// Rz(L) * Ry(c), row-major, angles in degrees.
std::array<double, 9> PoleRotation(double lonDeg, double colatDeg)
{
    const double L = lonDeg * DegToRad;
    const double c = colatDeg * DegToRad;
    const double cL = std::cos(L), sL = std::sin(L);
    const double cc = std::cos(c), sc = std::sin(c);
    // The third column is the direction of the geomagnetic pole, so a point at colatitude 0 lands
    // exactly on the pole.
    return {cL * cc, -sL, cL * sc,
            sL * cc, cL, sL * sc,
            -sc, 0.0, cc};
}

void MagToGeo(const std::array<double, 9>& m, double& latitude, double& longitude,
              double colatitude, double magLongitude)
{
    const double theta = colatitude * DegToRad;
    const double phi = magLongitude * DegToRad;
    const double st = std::sin(theta);
    const double vx = st * std::cos(phi);
    const double vy = st * std::sin(phi);
    const double vz = std::cos(theta);
    const double px = m[0] * vx + m[1] * vy + m[2] * vz;
    const double py = m[3] * vx + m[4] * vy + m[5] * vz;
    double pz = m[6] * vx + m[7] * vy + m[8] * vz;
    // A unit vector may come out a rounding step beyond +-1 near a pole.
    if (pz > 1.0)
        pz = 1.0;
    else if (pz < -1.0)
        pz = -1.0;
    // ArcCosine answers arc cosine - pi below zero; bring that back to [0, pi]
    // so that a point south of the equator keeps its true latitude.
    double colat = ovalangles::ArcCosine(pz);
    if (colat < 0.0)
        colat += std::numbers::pi;
    latitude = 90.0 - colat * RadToDeg;
    double lon = ovalangles::ArcTan2XY(px, py) * RadToDeg;
    // Brings the longitude below 180; 180 itself becomes -180, and 270 becomes -90.
    if (lon >= 180.0)
        lon -= 360.0;
    longitude = lon;
}

}  // namespace

double KpToAL(double Kp)
{
    // Stays positive for Kp 0 to 9, which the logarithm in CalcStarkovTerms relies on: Kp 0 gives
    // 18, Kp 5 gives 386.5 and Kp 9 gives 652.5.
    return 18.0 - 12.3 * Kp + 27.2 * Kp * Kp - 2.0 * Kp * Kp * Kp;
}

void LoadStarkovCoefficients(OvalState& state)
{
    // The flat table is grouped by boundary, then power, then term, unlike the rows above:
    // boundary 1, term 2, power 3 goes to 28 + 21 + 2 = 51 and holds 0.08.
    for (int b = 0; b < 3; ++b)
        for (int p = 0; p < 4; ++p)
            for (int j = 0; j < 7; ++j)
                state.StarkovTable[b * 28 + p * 7 + j] = StarkovRows[b][j][p];
}

void CalcStarkovTerms(OvalState& state, double KpValue)
{
    const double x = std::log10(std::fabs(KpToAL(KpValue)));
    const double x2 = x * x;
    const double x3 = x2 * x;
    for (int b = 0; b < 3; ++b)
        for (int j = 0; j < 7; ++j) {
            // Coefficients of one term lie 7 apart, one per power of x. At Kp 5, x is about 2.587,
            // and A0 comes to about 16.8 for the poleward edge and 23.4 for the equatorward edge.
            const double* c = &state.StarkovTable[b * 28 + j];
            state.StarkovTerms[b * 7 + j] = c[0] + c[7] * x + c[14] * x2 + c[21] * x3;
        }
}

void CalcOvalBoundaries(OvalState& state, double KpValue)
{
    CalcStarkovTerms(state, KpValue);
    constexpr double k = std::numbers::pi / 12.0;  // 15 degrees per hour
    for (int b = 0; b < 2; ++b) {
        const double* T = &state.StarkovTerms[b * 7];
        const double A0 = T[0], A1 = T[1], a1 = T[2], A2 = T[3], a2 = T[4], A3 = T[5], a3 = T[6];
        for (int i = 0; i < OvalSteps; ++i) {
            // Must match the step rule of MLTLongitude, or colatitudes would be paired with the
            // wrong longitudes. The phases a1 to a3 are in hours like t. As t runs from 12 to -12,
            // a full period of every harmonic, the first and last steps agree and the ring closes.
            const double t = 12.0 - i / 10.0;
            state.OvalBoundaryColat[b][i] = A0 + A1 * std::cos(k * (t + a1))
                                          + A2 * std::cos(k * (2.0 * t + a2))
                                          + A3 * std::cos(k * (3.0 * t + a3));
        }
    }
}

void SetMagEpoch(OvalState& state, std::int32_t Index)
{
    // An index outside the table leaves the poles unchanged.
    if (Index < 0 || Index >= static_cast<std::int32_t>(MagEpochTable.size()))
        return;
    const TMagPoles& row = MagEpochTable[static_cast<std::size_t>(Index)];
    // Only the pole positions change here. MakeMagRotationMatrices must run afterwards, or points
    // would still be turned about the former poles.
    state.MagNorthPoleLat = row.NorthLat;
    state.MagNorthPoleLon = row.NorthLon;
    state.MagSouthPoleLat = row.SouthLat;
    state.MagSouthPoleLon = row.SouthLon;
}

void MakeMagRotationMatrices(OvalState& state)
{
    state.MagToGeoMatrixN = PoleRotation(state.MagNorthPoleLon, 90.0 - state.MagNorthPoleLat);
    // The southern pole's latitude is negative, so adding 90 gives the colatitude of its mirror
    // image in the north: -80 becomes 10, just as a northern pole at 80 would.
    state.MagToGeoMatrixS = PoleRotation(state.MagSouthPoleLon, state.MagSouthPoleLat + 90.0);
}

void MagToGeoNorth(const OvalState& state, double& Latitude, double& Longitude,
                   double Colatitude, double MagLongitude)
{
    MagToGeo(state.MagToGeoMatrixN, Latitude, Longitude, Colatitude, MagLongitude);
}

void MagToGeoSouth(const OvalState& state, double& Latitude, double& Longitude,
                   double Colatitude, double MagLongitude)
{
    // Latitude comes back for the mirrored hemisphere, so the caller has to change its sign; the
    // longitude is used as it is.
    MagToGeo(state.MagToGeoMatrixS, Latitude, Longitude, Colatitude, MagLongitude);
}

}  // namespace forecast
