// Accuracy against independent references (tests/astro/data, see README.md):
// the planet table and the sidereal angle against astronomy-engine, UTM
// against GeographicLib.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "astro/Angles.h"
#include "astro/DateTime.h"
#include "astro/Planets.h"
#include "astro/UTM.h"
#include "csv_table.h"

using namespace astro;
using testdata::Num;

namespace {

// Great-circle separation of two RA/Dec directions, arc minutes.
double SeparationArcmin(double ra1, double dec1, double ra2, double dec2)
{
    const double d = DegToRad;
    double c = std::sin(dec1 * d) * std::sin(dec2 * d) +
               std::cos(dec1 * d) * std::cos(dec2 * d) * std::cos((ra1 - ra2) * d);
    // Haversine form for small angles.
    double s = std::sin((dec1 - dec2) * d / 2);
    double t = std::sin((ra1 - ra2) * d / 2);
    double h = s * s + std::cos(dec1 * d) * std::cos(dec2 * d) * t * t;
    (void)c;
    return 2 * std::asin(std::sqrt(h)) / d * 60;
}

}  // namespace

TEST(ReferenceAccuracy, PlanetTableAgainstAstronomyEngine)
{
    testdata::Table t;
    ASSERT_TRUE(testdata::ReadTable(testdata::DataPath("ephemeris_reference.csv"), t));
    ASSERT_GE(t.rows.size(), 100u);
    const char* names[] = {"Sun", "Moon", "Mercury", "Venus", "Mars",
                           "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
    // Limits of the method, arc minutes.
    const double limit[] = {1.2, 7.5, 4, 4, 4, 4, 4, 4, 4, 4};
    double worst[PlanetCount] = {};
    double worstDist[PlanetCount] = {};
    int worstRow[PlanetCount] = {};
    double worstGmst = 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const auto& row = t.rows[r];
        const TDateTime when = EncodeDateTime(int(Num(row[0])), int(Num(row[1])), int(Num(row[2])),
                                              int(Num(row[3])), int(Num(row[4])), int(Num(row[5])));
        const TPlanetTable tab = ComputePlanetTable(when);
        for (int k = 0; k < PlanetCount; ++k) {
            const std::string n = names[k];
            const double ra = Num(row[t.Column(n + "_ra")]);
            const double dec = Num(row[t.Column(n + "_dec")]);
            const double dist = Num(row[t.Column(n + "_dist")]);
            const double sep = SeparationArcmin(tab[k].RA, tab[k].DEC, ra, dec);
            if (sep > worst[k]) {
                worst[k] = sep;
                worstRow[k] = int(r);
            }
            if (k != SunIndex)
                worstDist[k] = std::fmax(worstDist[k], std::fabs(tab[k].DISTANCE - dist) / dist);
        }
        double g = GreenwichSiderealAngle(JulianDay(when)) * RadToDeg;
        double dg = std::remainder(g - Num(row[t.Column("gmst_deg")]), 360.0) * 240.0;  // seconds
        worstGmst = std::fmax(worstGmst, std::fabs(dg));
    }
    std::printf("largest errors over %zu moments 1900-2100 (geocentric, mean equinox of date):\n",
                t.rows.size());
    for (int k = 0; k < PlanetCount; ++k) {
        const auto& row = t.rows[worstRow[k]];
        std::printf("  %-8s %6.3f arcmin (limit %.1f) at %s-%s-%s, distance %.2g relative\n", names[k],
                    worst[k], limit[k], row[0].c_str(), row[1].c_str(), row[2].c_str(), worstDist[k]);
        EXPECT_LE(worst[k], limit[k]) << names[k];
    }
    std::printf("  GMST     %.4f s (limit 0.05)\n", worstGmst);
    EXPECT_LE(worstGmst, 0.05);
}

TEST(ReferenceAccuracy, UTMAgainstExactTransverseMercatorOnEveryDatum)
{
    // Same ellipsoid (a and b as the program's table holds them) on both sides,
    // points within 3 degrees of the central meridian. The truncated series
    // keeps WGS 84 within 1 mm; the flattest-pole ellipsoids (Clarke 1880,
    // 1/293.5) reach just above 1 mm near 70 degrees latitude.
    testdata::Table t;
    ASSERT_TRUE(testdata::ReadTable(testdata::DataPath("utm_reference_tm.csv"), t));
    ASSERT_GE(t.rows.size(), 23u * 10);
    double worst[MapDatumCount] = {};
    for (const auto& row : t.rows) {
        const int d = int(Num(row[0]));
        double n, e;
        std::uint8_t zone;
        char letter;
        RealLaLoToUTMForDatum(static_cast<TMapDatum>(d), Num(row[1]), Num(row[2]), n, e, zone, letter);
        EXPECT_EQ(zone, int(Num(row[3])));
        const double err = std::fmax(std::fabs(e - Num(row[4])), std::fabs(n - Num(row[5])));
        worst[d] = std::fmax(worst[d], err);
        const double limit = static_cast<TMapDatum>(d) == TMapDatum::WGS84 ? 0.001 : 0.0015;
        EXPECT_LE(err, limit) << Ellipsoids[d].Name << " " << row[1] << "," << row[2];
    }
    double all = 0;
    for (int d = 0; d < MapDatumCount; ++d)
        all = std::fmax(all, worst[d]);
    std::printf("largest UTM difference from exact transverse Mercator (same ellipsoid): "
                "WGS 84 %.3f mm, all 23 datums %.3f mm\n",
                worst[int(TMapDatum::WGS84)] * 1000, all * 1000);
}

TEST(ReferenceAccuracy, UTMAgainstGeoConvertWgs84)
{
    // GeoConvert works on the defining WGS 84 ellipsoid (b = 6356752.3142 m);
    // the program's table holds b rounded to 6356752 m, which alone moves
    // northings by up to some decimetres. The zone rules must agree exactly.
    testdata::Table t;
    ASSERT_TRUE(testdata::ReadTable(testdata::DataPath("utm_reference_wgs84.csv"), t));
    ASSERT_GE(t.rows.size(), 100u);
    TUTMLaLo utm(TMapDatum::WGS84);
    double worstE = 0, worstN = 0;
    for (const auto& row : t.rows) {
        const double lat = Num(row[0]), lon = Num(row[1]);
        TUTMPoint p = utm.RealLaLo2UTM({lat, lon});
        EXPECT_EQ(p.Zone, int(Num(row[2]))) << lat << "," << lon;
        EXPECT_EQ(p.ZoneLetter <= 'M' && p.ZoneLetter != 'Z', row[3] == "s") << lat;
        worstE = std::fmax(worstE, std::fabs(p.Easting - Num(row[4])));
        worstN = std::fmax(worstN, std::fabs(p.Northing - Num(row[5])));
    }
    std::printf("largest difference from GeoConvert WGS 84: easting %.3f m, northing %.3f m\n",
                worstE, worstN);
    EXPECT_LE(worstE, 0.05);
    EXPECT_LE(worstN, 0.5);
}
