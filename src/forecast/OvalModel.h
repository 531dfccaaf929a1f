// Auroral oval model: Kp -> AL -> Starkov boundary colatitudes over magnetic
// local time, geomagnetic dipole poles by epoch, and the rotation from the
// geomagnetic to the geographic frame for each hemisphere.
//
// Plain arithmetic on an OvalState record; standard library only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace forecast {

// One geographic point of an oval edge (degrees, single precision).
struct TOvalPoint {
    float latitude = 0.0f;
    float Longitude = 0.0f;
};

// Number of magnetic-local-time samples of an oval edge: MLT 12 - i/10 hours
// for i = 0..240, so that step 0 and step 240 both stand for magnetic noon.
inline constexpr int OvalSteps = 241;
// Points in OvalPointsN / OvalPointsS: [i] equatorward, [241 + i] poleward.
inline constexpr int OvalPointCount = 2 * OvalSteps;

// Magnetic pole positions of one epoch (geographic degrees).
struct TMagPoles {
    double NorthLat;
    double NorthLon;
    double SouthLat;
    double SouthLon;
};

// The four selectable epochs, index 0..3.
inline constexpr std::array<TMagPoles, 4> MagEpochTable{{
    {83.9858, -84.5341, -74.4459, 125.2976},
    {83.5996, -84.6887, -74.4319, 125.5783},
    {82.7058, -84.294, -74.2806, 126.0043},
    {80.2925, -80.8632, -74.1872, 126.4015},
}};

// Everything the oval model and the oval build keep between calls.
// A default-constructed state holds the epoch-0 poles (as at window creation),
// an all-zero coefficient table and zero matrices; LoadStarkovCoefficients and
// MakeMagRotationMatrices must run before the first oval build.
struct OvalState {
    // [boundary * 28 + power * 7 + term]; boundary 0 poleward edge of the oval,
    // 1 equatorward edge of the oval, 2 equatorward edge of the diffuse aurora;
    // power 0..3 of x = log10|AL|; term A0, A1, alpha1, A2, alpha2, A3, alpha3.
    std::array<double, 84> StarkovTable{};
    // [boundary * 7 + term]: the term values for the Kp of the last evaluation.
    std::array<double, 21> StarkovTerms{};
    // Row 0 poleward, row 1 equatorward edge: geomagnetic colatitude (degrees)
    // at MLT step i.
    std::array<std::array<double, OvalSteps>, 2> OvalBoundaryColat{};

    double MagNorthPoleLat = MagEpochTable[0].NorthLat;
    double MagNorthPoleLon = MagEpochTable[0].NorthLon;
    double MagSouthPoleLat = MagEpochTable[0].SouthLat;
    double MagSouthPoleLon = MagEpochTable[0].SouthLon;
    // The epoch chosen in the settings (read and written by the settings file).
    std::int32_t MagEpochIndex = 0;

    // Row-major 3 x 3 rotations of a geomagnetic unit vector into the
    // geographic frame (x to longitude 0 on the equator, y to 90 E, z north).
    std::array<double, 9> MagToGeoMatrixN{};
    std::array<double, 9> MagToGeoMatrixS{};

    // Written by the oval build (MakeOvals).
    double NoonMagLonN = 0.0;  // geomagnetic longitude of magnetic noon, north
    double NoonMagLonS = 0.0;  // and south, not reduced to a range
    // Row 0 north, row 1 south: geomagnetic longitude in [0, 360) of MLT step i.
    std::array<std::array<double, OvalSteps>, 2> OvalMLTLon{};
    // 482 points each once built, empty before: [i] equatorward and [241 + i]
    // poleward edge at step i; southern latitudes negative.
    std::vector<TOvalPoint> OvalPointsN;
    std::vector<TOvalPoint> OvalPointsS;
};

// AL index (nT) for a Kp value: 18 - 12.3 Kp + 27.2 Kp^2 - 2 Kp^3.
double KpToAL(double Kp);

// Writes the 84 model coefficients into state.StarkovTable.
void LoadStarkovCoefficients(OvalState& state);

// Evaluates the term polynomials for KpValue into state.StarkovTerms.
void CalcStarkovTerms(OvalState& state, double KpValue);

// CalcStarkovTerms, then both rows of state.OvalBoundaryColat.
void CalcOvalBoundaries(OvalState& state, double KpValue);

// Sets the four pole coordinates from the epoch table for Index 0..3; any
// other index changes nothing. Neither stores the index nor rebuilds the
// matrices.
void SetMagEpoch(OvalState& state, std::int32_t Index);

// Rebuilds both matrices from the pole coordinates.
void MakeMagRotationMatrices(OvalState& state);

// Geographic position (degrees; longitude in [-180, 180)) of the point at the
// given geomagnetic colatitude and longitude (degrees), northern frame.
void MagToGeoNorth(const OvalState& state, double& Latitude, double& Longitude,
                   double Colatitude, double MagLongitude);

// The same with the southern frame. Returns the mirror point in the northern
// hemisphere: the caller negates the latitude.
void MagToGeoSouth(const OvalState& state, double& Latitude, double& Longitude,
                   double Colatitude, double MagLongitude);

}  // namespace forecast
