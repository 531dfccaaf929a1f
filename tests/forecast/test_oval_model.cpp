// Auroral oval model: AL from Kp, the coefficient table, boundary colatitudes,
// pole epochs, rotation matrices and the geomagnetic -> geographic conversion.
#include "forecast/OvalModel.h"

#include "OvalTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

using namespace forecast;
using ovaltest::AngularDistance;
using ovaltest::Deg;
using ovaltest::ReadyState;

namespace {

// The coefficients in storage order: boundary * 28 + power * 7 + term.
constexpr double ExpectedTable[84] = {
    -0.07, -10.06, -6.61, -4.44, 6.37, -3.77, -4.48,
    24.54, 19.83, 10.17, 7.47, -1.1, 7.9, 10.16,
    -12.53, -9.33, -5.8, -3.01, 0.34, -4.73, -5.87,
    2.15, 1.24, 1.19, 0.25, -0.38, 0.91, 0.98,
    1.61, -9.59, -2.22, -12.07, -23.98, -6.56, -20.07,
    23.21, 17.78, 1.5, 17.49, 42.79, 11.44, 36.67,
    -10.97, -7.2, -0.58, -7.96, -26.96, -6.73, -24.2,
    2.03, 0.96, 0.08, 1.15, 5.56, 1.31, 5.11,
    3.44, -2.41, -1.68, -0.74, 8.69, -2.12, 8.61,
    29.77, 7.89, -2.48, 3.94, -20.73, 3.24, -5.34,
    -16.38, -4.32, 1.58, -3.09, 13.03, -1.67, -1.36,
    3.35, 0.87, -0.28, 0.72, -2.14, 0.31, 0.76,
};

}  // namespace

TEST(KpToAL, KnownValues)
{
    // The values in this test fit 18 - 12.3 Kp + 27.2 Kp^2 - 2 Kp^3. The curve dips before it
    // climbs: its minimum lies near Kp 0.23, below the 18 it has at Kp 0.
    EXPECT_DOUBLE_EQ(KpToAL(0.0), 18.0);
    EXPECT_NEAR(KpToAL(3.0), 171.9, 1e-9);
    EXPECT_NEAR(std::log10(KpToAL(3.0)), 2.2353, 1e-4);
    EXPECT_NEAR(KpToAL(9.0), 652.5, 1e-9);
    EXPECT_NEAR(KpToAL(0.23), 16.59, 0.01);
}

TEST(KpToAL, PositiveOverTheKpRange)
{
    // The model takes the logarithm of AL, so AL must stay above zero. The bound of 16.5 sits just
    // under the minimum of about 16.59.
    for (int i = 0; i <= 900; ++i)
        EXPECT_GT(KpToAL(i / 100.0), 16.5) << "Kp " << i / 100.0;
}

TEST(StarkovTable, HoldsAllCoefficientsInStorageOrder)
{
    OvalState s;
    LoadStarkovCoefficients(s);
    for (int k = 0; k < 84; ++k)
        EXPECT_DOUBLE_EQ(s.StarkovTable[k], ExpectedTable[k]) << "index " << k;
    // Index 7 is boundary 0, power 1, term 0; index 35 is 1 * 28 + 1 * 7 + 0.
    EXPECT_DOUBLE_EQ(s.StarkovTable[7], 24.54);   // b1 of A0, poleward edge
    EXPECT_DOUBLE_EQ(s.StarkovTable[35], 23.21);  // b1 of A0, equatorward edge
}

TEST(StarkovTerms, CubicInLogAL)
{
    OvalState s;
    LoadStarkovCoefficients(s);
    CalcStarkovTerms(s, 3.0);
    // Kp 3 gives AL 171.9, whose logarithm feeds the cubic: for poleward A0, -0.07 + 54.854 -
    // 62.606 + 24.012 = 16.190. The logarithm is rounded to seven decimals here, which limits how
    // tight the tolerances below can be.
    const double x = 2.2352758;  // log10(171.9)
    auto poly = [x](double c0, double c1, double c2, double c3) {
        return c0 + c1 * x + c2 * x * x + c3 * x * x * x;
    };
    EXPECT_NEAR(s.StarkovTerms[0], poly(-0.07, 24.54, -12.53, 2.15), 1e-5);    // A0 poleward
    // Terms are stored as boundary * 7 + term. The four coefficients of one term lie 7 apart in
    // the table, here at 32, 39, 46 and 53.
    EXPECT_NEAR(s.StarkovTerms[7 + 4], poly(-23.98, 42.79, -26.96, 5.56), 1e-5);  // alpha2 equatorward
    EXPECT_NEAR(s.StarkovTerms[14 + 6], poly(8.61, -5.34, -1.36, 0.76), 1e-5);  // alpha3 diffuse
}

// One known edge position: colat is in degrees from the dipole pole, and a step is 1.5 degrees of
// magnetic longitude, so step 0 is noon and 120 midnight.
struct BoundaryCase {
    double kp;
    int step;
    int row;  // 0 poleward, 1 equatorward
    double colat;
};

class OvalBoundaries : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(OvalBoundaries, ColatitudeAtNoonAndMidnight)
{
    const BoundaryCase c = GetParam();
    OvalState s = ReadyState();
    CalcOvalBoundaries(s, c.kp);
    EXPECT_NEAR(s.OvalBoundaryColat[c.row][c.step], c.colat, 0.01)
        << "Kp " << c.kp << " step " << c.step << " row " << c.row;
}

// The edges react differently to activity: at midnight the equatorward one moves out from 20.10 to
// 26.23 between Kp 0 and 3, while the poleward one draws in from 18.49 to 18.11. Swapped rows
// would therefore show.
INSTANTIATE_TEST_SUITE_P(KnownEdges, OvalBoundaries,
                         ::testing::Values(BoundaryCase{3.0, 0, 0, 14.29},
                                           BoundaryCase{3.0, 0, 1, 16.66},
                                           BoundaryCase{3.0, 120, 0, 18.11},
                                           BoundaryCase{3.0, 120, 1, 26.23},
                                           BoundaryCase{0.0, 0, 0, 12.43},
                                           BoundaryCase{0.0, 0, 1, 14.16},
                                           BoundaryCase{0.0, 120, 0, 18.49},
                                           BoundaryCase{0.0, 120, 1, 20.10},
                                           BoundaryCase{9.0, 120, 1, 30.32}));

TEST(OvalBoundariesRing, FirstAndLastStepCoincideForEveryKp)
{
    OvalState s = ReadyState();
    for (int k = 0; k <= 90; ++k) {
        // Step 240 is a full turn after step 0. The meshes join step 239 to step 240, so a
        // difference here would open a slit at noon.
        CalcOvalBoundaries(s, k / 10.0);
        for (int row = 0; row < 2; ++row)
            EXPECT_NEAR(s.OvalBoundaryColat[row][0], s.OvalBoundaryColat[row][240], 1e-12)
                << "Kp " << k / 10.0 << " row " << row;
    }
}

TEST(OvalBoundariesRing, UsesTheKpOfEachCall)
{
    OvalState s = ReadyState();
    CalcOvalBoundaries(s, 9.0);
    // Terms left over from the first call would give the Kp 9 edge, 30.32, instead of 26.23.
    CalcOvalBoundaries(s, 3.0);
    EXPECT_NEAR(s.OvalBoundaryColat[1][120], 26.23, 0.01);
}

TEST(SetMagEpoch, CopiesEachRow)
{
    for (std::int32_t i = 0; i < 4; ++i) {
        OvalState s;
        SetMagEpoch(s, i);
        EXPECT_EQ(s.MagNorthPoleLat, MagEpochTable[i].NorthLat);
        EXPECT_EQ(s.MagNorthPoleLon, MagEpochTable[i].NorthLon);
        EXPECT_EQ(s.MagSouthPoleLat, MagEpochTable[i].SouthLat);
        EXPECT_EQ(s.MagSouthPoleLon, MagEpochTable[i].SouthLon);
    }
    // The loop compares the state with the table it was copied from, so these literals are what
    // ties the table itself to known values.
    EXPECT_DOUBLE_EQ(MagEpochTable[3].NorthLat, 80.2925);
    EXPECT_DOUBLE_EQ(MagEpochTable[3].SouthLon, 126.4015);
}

TEST(SetMagEpoch, StartsAtEpochZero)
{
    OvalState s;
    EXPECT_DOUBLE_EQ(s.MagNorthPoleLat, 83.9858);
    EXPECT_DOUBLE_EQ(s.MagNorthPoleLon, -84.5341);
    EXPECT_DOUBLE_EQ(s.MagSouthPoleLat, -74.4459);
    EXPECT_DOUBLE_EQ(s.MagSouthPoleLon, 125.2976);
    EXPECT_EQ(s.MagEpochIndex, 0);
    EXPECT_TRUE(s.OvalPointsN.empty());
    EXPECT_TRUE(s.OvalPointsS.empty());
}

TEST(SetMagEpoch, IndexOutsideTheTableChangesNothing)
{
    for (std::int32_t bad : {7, -1, 4, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max()}) {
        OvalState s;
        // Starting from row 2 makes a fallback to the default poles of row 0 visible.
        SetMagEpoch(s, 2);
        SetMagEpoch(s, bad);
        EXPECT_EQ(s.MagNorthPoleLat, MagEpochTable[2].NorthLat) << bad;
        EXPECT_EQ(s.MagNorthPoleLon, MagEpochTable[2].NorthLon) << bad;
        EXPECT_EQ(s.MagSouthPoleLat, MagEpochTable[2].SouthLat) << bad;
        EXPECT_EQ(s.MagSouthPoleLon, MagEpochTable[2].SouthLon) << bad;
        // SetMagEpoch does not record the index: this field still reads 0 after the valid call
        // with 2.
        EXPECT_EQ(s.MagEpochIndex, 0);
    }
}

TEST(SetMagEpoch, LeavesTheMatricesAlone)
{
    OvalState s = ReadyState(0);
    const auto n = s.MagToGeoMatrixN;
    const auto south = s.MagToGeoMatrixS;
    SetMagEpoch(s, 3);
    EXPECT_EQ(s.MagToGeoMatrixN, n);
    EXPECT_EQ(s.MagToGeoMatrixS, south);
    // Until this call the matrices still describe the old pole. A caller that changes the epoch
    // needs both calls, in this order, or the conversions go on using the previous pole.
    MakeMagRotationMatrices(s);
    EXPECT_NE(s.MagToGeoMatrixN, n);
}

TEST(MagRotationMatrices, EpochZeroThirdRows)
{
    OvalState s = ReadyState(0);
    // 6.0142 is the pole's colatitude, 90 - 83.9858. The southern 15.5541 is 90 - 74.4459, taken
    // from the mirrored, positive latitude.
    EXPECT_NEAR(s.MagToGeoMatrixN[6], -std::sin(6.0142 * Deg), 1e-12);
    EXPECT_EQ(s.MagToGeoMatrixN[7], 0.0);
    EXPECT_NEAR(s.MagToGeoMatrixN[8], std::cos(6.0142 * Deg), 1e-12);
    EXPECT_NEAR(s.MagToGeoMatrixS[6], -std::sin(15.5541 * Deg), 1e-12);
    EXPECT_EQ(s.MagToGeoMatrixS[7], 0.0);
    EXPECT_NEAR(s.MagToGeoMatrixS[8], std::cos(15.5541 * Deg), 1e-12);
    // Second row of the north matrix: (sin L cos c, cos L, sin L sin c).
    const double L = -84.5341 * Deg, c = 6.0142 * Deg;
    // The matrix tilts by c about the y axis, then turns by L about the polar axis. With the order
    // reversed, the zero would not fall in the third row.
    EXPECT_NEAR(s.MagToGeoMatrixN[3], std::sin(L) * std::cos(c), 1e-12);
    EXPECT_NEAR(s.MagToGeoMatrixN[4], std::cos(L), 1e-12);
    EXPECT_NEAR(s.MagToGeoMatrixN[5], std::sin(L) * std::sin(c), 1e-12);
}

TEST(MagRotationMatrices, AreRotations)
{
    for (std::int32_t epoch = 0; epoch < 4; ++epoch) {
        OvalState s = ReadyState(epoch);
        for (const auto* m : {&s.MagToGeoMatrixN, &s.MagToGeoMatrixS}) {
            for (int r = 0; r < 3; ++r)
                for (int q = 0; q < 3; ++q) {
                    double dot = 0;
                    for (int k = 0; k < 3; ++k)
                        dot += (*m)[r * 3 + k] * (*m)[q * 3 + k];
                    EXPECT_NEAR(dot, r == q ? 1.0 : 0.0, 1e-12);
                }
            const auto& a = *m;
            // Orthonormal rows alone would also admit a reflection, with determinant -1, which
            // would reverse the direction of magnetic longitude.
            const double det = a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6])
                             + a[2] * (a[3] * a[7] - a[4] * a[6]);
            EXPECT_NEAR(det, 1.0, 1e-12);
        }
    }
}

TEST(MagToGeo, ColatitudeZeroIsTheDipolePole)
{
    for (std::int32_t epoch = 0; epoch < 4; ++epoch) {
        OvalState s = ReadyState(epoch);
        for (double magLon : {0.0, 37.5, 90.0, 180.0, 271.0, 359.9}) {
            double lat, lon;
            // At colatitude 0 the magnetic vector is (0, 0, 1) whatever the longitude, so the
            // result is the matrix's third column, the pole itself. The two outputs come before
            // the inputs in the argument list.
            MagToGeoNorth(s, lat, lon, 0.0, magLon);
            EXPECT_NEAR(lat, s.MagNorthPoleLat, 1e-9);
            EXPECT_NEAR(lon, s.MagNorthPoleLon, 1e-9);
            MagToGeoSouth(s, lat, lon, 0.0, magLon);
            EXPECT_NEAR(lat, -s.MagSouthPoleLat, 1e-9);  // mirror point, north
            EXPECT_NEAR(lon, s.MagSouthPoleLon, 1e-9);
        }
    }
}

TEST(MagToGeo, ColatitudeIsTheDistanceFromTheDipolePole)
{
    OvalState s = ReadyState(1);
    for (double colat : {5.0, 14.29, 26.23, 30.32, 60.0})
        for (double magLon = 0.0; magLon < 360.0; magLon += 22.5) {
            double lat, lon;
            MagToGeoNorth(s, lat, lon, colat, magLon);
            EXPECT_NEAR(AngularDistance(lat, lon, s.MagNorthPoleLat, s.MagNorthPoleLon), colat, 1e-9);
            MagToGeoSouth(s, lat, lon, colat, magLon);
            // After the caller's negation the point lies round the south pole.
            EXPECT_NEAR(AngularDistance(-lat, lon, s.MagSouthPoleLat, s.MagSouthPoleLon), colat, 1e-9);
        }
}

// At the pole's own colatitude, magnetic longitude 180 is the geographic
// pole. The rotated vector there can come out a rounding step above 1 (epoch 0,
// south), which must not turn into a NaN latitude.
TEST(MagToGeo, MagneticLongitude180PointsToTheGeographicPole)
{
    for (std::int32_t epoch = 0; epoch < 4; ++epoch) {
        OvalState s = ReadyState(epoch);
        double lat, lon;
        // At colatitude c and longitude 180 the vector is (-sin c, 0, cos c), the same as the
        // matrix's third row, so its height is sin^2 c + cos^2 c = 1. Longitude is left unchecked
        // because it has no meaning at the pole.
        MagToGeoNorth(s, lat, lon, 90.0 - s.MagNorthPoleLat, 180.0);
        EXPECT_FALSE(std::isnan(lat)) << epoch;
        EXPECT_NEAR(lat, 90.0, 1e-6) << epoch;
        MagToGeoSouth(s, lat, lon, s.MagSouthPoleLat + 90.0, 180.0);
        EXPECT_FALSE(std::isnan(lat)) << epoch;
        EXPECT_NEAR(lat, 90.0, 1e-6) << epoch;
    }
}

TEST(MagToGeo, LongitudesLieInHalfOpenRange)
{
    OvalState s = ReadyState(0);
    // Circles wider than the pole's own colatitude, 6.0142 in the north and 15.5541 in the south,
    // enclose the geographic pole, so their longitudes run through a full turn and cross the seam
    // at 180.
    for (double colat = 0.0; colat <= 40.0; colat += 2.5)
        for (double magLon = 0.0; magLon < 360.0; magLon += 1.0) {
            double lat, lon;
            MagToGeoNorth(s, lat, lon, colat, magLon);
            EXPECT_GE(lon, -180.0);
            EXPECT_LT(lon, 180.0);
            MagToGeoSouth(s, lat, lon, colat, magLon);
            EXPECT_GE(lon, -180.0);
            EXPECT_LT(lon, 180.0);
        }
}

TEST(MagToGeo, LongitudeOfExactly180IsReturnedAsMinus180)
{
    OvalState s;
    // Rotation by 180 degrees about the polar axis: magnetic longitude 0 lands
    // on the negative x axis with y exactly zero.
    s.MagToGeoMatrixN = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
    s.MagToGeoMatrixS = s.MagToGeoMatrixN;
    double lat, lon;
    // The rotated vector is (-sin 20, 0, cos 20), hence latitude 90 - 20 = 70. The arctangent of a
    // zero y over a negative x is +180 degrees, which the half-open range has to turn into -180.
    MagToGeoNorth(s, lat, lon, 20.0, 0.0);
    EXPECT_NEAR(lat, 70.0, 1e-12);
    EXPECT_EQ(lon, -180.0);
    MagToGeoSouth(s, lat, lon, 20.0, 0.0);
    EXPECT_EQ(lon, -180.0);
}

TEST(MagToGeo, PointsBeyondTheEquatorKeepTheirLatitude)
{
    OvalState s;
    s.MagToGeoMatrixN = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double lat, lon;
    // With the identity matrix, latitude is 90 minus colatitude and longitude passes through, so
    // 120 gives -30. A conversion that lost the sign of the height would return +30.
    MagToGeoNorth(s, lat, lon, 120.0, 45.0);
    EXPECT_NEAR(lat, -30.0, 1e-9);
    EXPECT_NEAR(lon, 45.0, 1e-9);
    MagToGeoNorth(s, lat, lon, 180.0, 45.0);
    EXPECT_NEAR(lat, -90.0, 1e-9);
    MagToGeoNorth(s, lat, lon, 90.0, 10.0);
    EXPECT_NEAR(lat, 0.0, 1e-9);
}
