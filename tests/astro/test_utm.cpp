/*
 * Checks the conversion between geographic and UTM coordinates, from the choice of band letter and
 * zone, through the forward projection, to the way back. The projection is reached in two ways: a
 * free function that takes the datum and fills four output variables, and an object that keeps a
 * datum between calls; both must give the same numbers. The remaining tests cover the degree
 * splitting and the math helpers. No test leaves state for another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "astro/UTM.h"

using namespace astro;

TEST(UTMLetterDesignator, Bands)
{
    struct Case { double lat; char letter; };
    // A latitude on a band edge belongs to the band south of it: 8 is still N, -8 is already L and
    // 0 is M. By the same rule 80 is X, while -80 falls outside the bands and gets Z, as NaN does.
    for (Case c : {Case{72, 'W'}, Case{72.0001, 'X'}, Case{80, 'X'}, Case{80.5, 'Z'}, Case{0, 'M'},
                   Case{-80, 'Z'}, Case{-79.99, 'C'}, Case{0.0001, 'N'}, Case{8, 'N'}, Case{8.5, 'P'},
                   Case{-8, 'L'}, Case{-7.99, 'M'}, Case{56, 'U'}, Case{63.9, 'V'}, Case{-45, 'G'},
                   Case{std::nan(""), 'Z'}})
        EXPECT_EQ(UTMLetterDesignator(c.lat), c.letter) << c.lat;
}

TEST(UTMZone, StandardNorwayAndSvalbard)
{
    struct Case { double lat, lon; int zone; double centralMeridian; };
    // Ordinary zones are floor((lon + 180) / 6) + 1 with central meridian zone * 6 - 183: 151.2
    // gives 56 and 153. Longitude 180 wraps to zone 1. The rows at 60 and 78 degrees cover the
    // widened zones, where 4 east moves from 31 to 32.
    for (Case c : {Case{0, 0, 31, 3}, Case{0, -6, 30, -3}, Case{60, 10, 32, 9}, Case{60, 4, 32, 9},
                   Case{60, 12, 32, 9}, Case{50, 12, 33, 15}, Case{78, 20, 33, 15},
                   Case{78, 8.9, 31, 3}, Case{78, 9, 33, 15}, Case{78, 21, 35, 27},
                   Case{78, 33, 37, 39}, Case{78, 41.9, 37, 39}, Case{56, 4, 31, 3},
                   Case{64.0, 4, 32, 9}, Case{60, 3, 31, 3}, Case{-33.9, 151.2, 56, 153},
                   Case{10, -179.5, 1, -177}, Case{10, 179.5, 60, 177}, Case{10, 180, 1, -177}}) {
        double n, e;
        std::uint8_t zone;
        char letter;
        RealLaLoToUTMForDatum(TMapDatum::WGS84, c.lat, c.lon, n, e, zone, letter);
        // Zone and letter are checked here because the next call overwrites both.
        EXPECT_EQ(zone, c.zone) << c.lat << "," << c.lon;
        EXPECT_EQ(letter, UTMLetterDesignator(c.lat));
        // On the central meridian the easting is 500000.
        RealLaLoToUTMForDatum(TMapDatum::WGS84, c.lat, c.centralMeridian, n, e, zone, letter);
        if (zone == c.zone) {
            EXPECT_NEAR(e, 500000.0, 1e-6) << c.lat << "," << c.lon;
        }
    }
}

TEST(UTMForward, SouthernNorthingMirrorsNorthern)
{
    TUTMLaLo utm;
    for (double lat : {1.0, 23.5, 45.0, 70.0}) {
        TUTMPoint north = utm.RealLaLo2UTM({lat, 9});
        TUTMPoint south = utm.RealLaLo2UTM({-lat, 9});
        EXPECT_NEAR(north.Easting, 500000.0, 1e-6);
        // Southern northings count from 10000000 at the equator, so the two hemispheres add up to
        // that figure.
        EXPECT_NEAR(south.Northing, 10000000.0 - north.Northing, 1e-6) << lat;
    }
}

TEST(UTMForward, InvalidInputIsARangeError)
{
    double n, e;
    std::uint8_t zone;
    char letter;
    EXPECT_THROW(RealLaLoToUTMForDatum(TMapDatum::WGS84, std::nan(""), 0, n, e, zone, letter),
                 std::range_error);
    EXPECT_THROW(RealLaLoToUTMForDatum(TMapDatum::WGS84, 10, 2000, n, e, zone, letter),
                 std::range_error);
}

TEST(UTMRoundTrip, EveryDatumWithinThreeDegreesOfTheCentralMeridian)
{
    double worst = 0;
    for (int d = 0; d < MapDatumCount; ++d) {
        TUTMLaLo utm(static_cast<TMapDatum>(d));
        EXPECT_EQ(utm.RefEllipsoid(), static_cast<TMapDatum>(d));
        // The steps end at 80.4, not 83.5.
        for (double lat = -79.5; lat <= 83.5; lat += 4.1) {
            for (double off = -3.0; off <= 3.0; off += 0.75) {
                for (int zone : {1, 17, 31, 44, 60}) {
                    const double lon = (zone - 1) * 6 - 177 + off;
                    TUTMPoint p = utm.RealLaLo2UTM({lat, lon});
                    // An offset of +3 lands on the next zone's western edge and is skipped too:
                    // zone 31 gives longitude 6, and zone 60 gives 180, which wraps to zone 1.
                    if (p.Zone != zone)
                        continue;  // Norway / Svalbard zones
                    TRealLaLoPoint back = utm.UTM2RealLaLo(p);
                    double err = std::fmax(std::fabs(back.Latitude - lat), std::fabs(back.Longitude - lon));
                    worst = std::fmax(worst, err);
                    // In latitude, 1e-5 degrees is about 1.1 m on the ground.
                    EXPECT_LT(err, 1e-5) << Ellipsoids[d].Name << " " << lat << "," << lon;
                }
            }
        }
    }
    std::printf("largest round-trip error: %.3g degrees\n", worst);
}

TEST(UTMDatums, TableAndObjectFormsAgree)
{
    EXPECT_STREQ(Ellipsoids[0].Name, "Airy");
    EXPECT_STREQ(Ellipsoids[3].Name, "Bessel 1841 (Nambia) ");
    EXPECT_STREQ(Ellipsoids[22].Name, "WGS 84");
    EXPECT_EQ(Ellipsoids[22].a, 6378137);
    EXPECT_EQ(Ellipsoids[22].b, 6356752);
    TUTMLaLo utm(TMapDatum::Airy);
    // Starting from another datum shows that the setter fully replaces the constructor's choice.
    utm.SetRefEllipsoid(TMapDatum::Clarke1866);
    double n1, e1, n2, e2;
    std::uint8_t z1, z2;
    char l1, l2;
    utm.RealLaLoToUTM(40.5, -105.1, n1, e1, z1, l1);
    RealLaLoToUTMForDatum(TMapDatum::Clarke1866, 40.5, -105.1, n2, e2, z2, l2);
    EXPECT_EQ(n1, n2);
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(z1, z2);
    EXPECT_EQ(l1, l2);
    // Degrees-minutes-seconds forms.
    TUTMPoint p = utm.LaLo2UTM({{40, 30, 0}, {105, 6, 0}});
    TUTMPoint q = utm.RealLaLo2UTM({40.5, 105.1});
    EXPECT_DOUBLE_EQ(p.Northing, q.Northing);
    EXPECT_DOUBLE_EQ(p.Easting, q.Easting);
    TLaLoPoint back = utm.UTM2LaLo(q);
    // Minutes are not compared, since a tiny error may turn 30 minutes into 29 minutes 59.99
    // seconds.
    EXPECT_EQ(back.Latitude.Degrees, 40);
    EXPECT_EQ(back.Longitude.Degrees, 105);
    EXPECT_NEAR(DegMinSecToReal(back.Latitude), 40.5, 1e-7);
    EXPECT_NEAR(DegMinSecToReal(back.Longitude), 105.1, 1e-7);
}

TEST(DegMinSec, SplitAndJoin)
{
    // 0.6492 * 60 = 38.952 minutes, and 0.952 * 60 = 57.12 seconds.
    TDegMinSec a = RealToDegMinSec(69.6492);
    EXPECT_EQ(a.Degrees, 69);
    EXPECT_EQ(a.Minutes, 38);
    EXPECT_NEAR(a.Seconds, 57.12, 1e-9);
    TDegMinSec b = RealToDegMinSec(0.5);
    EXPECT_EQ(b.Degrees, 0);
    EXPECT_EQ(b.Minutes, 30);
    EXPECT_NEAR(b.Seconds, 0.0, 1e-9);
    EXPECT_NEAR(DegMinSecToReal({12, 15, 36}), 12.26, 1e-12);
    EXPECT_THROW(RealToDegMinSec(-1.5), std::range_error);
    EXPECT_THROW(RealToDegMinSec(std::nan("")), std::range_error);
}

TEST(RealPower, SpecialCases)
{
    EXPECT_EQ(RealPower(0, 0), 1.0);
    EXPECT_EQ(RealPower(5, 0), 1.0);
    // Zero has no finite logarithm, yet the result must be exactly 0.
    EXPECT_EQ(RealPower(0, 1.5), 0.0);
    EXPECT_NEAR(RealPower(4, 1.5), 8.0, 1e-12);
    EXPECT_NEAR(RealTan(0.5), std::tan(0.5), 1e-15);
}
