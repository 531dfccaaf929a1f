/*
 * Pins down the angle helpers: reduction modulo a period, inverse trigonometry, right ascension
 * texts, and the rotation and placement of points. Most tests run a small table of cases through
 * one function, and many print the failing input. The trigonometric functions and polygon
 * rotations take or return radians, while the right ascension formatters and LatLonToXYZ take
 * degrees. Tolerances follow the arithmetic: tight for double results, looser for rotated polygon
 * points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "astro/Angles.h"

using namespace astro;

TEST(TwoDigits, PadsBelowTen)
{
    // Two digits is a minimum width, not a limit: 100 and 65535 come out whole.
    struct Case { std::uint16_t n; const char* text; };
    for (Case c : {Case{0, "00"}, Case{9, "09"}, Case{10, "10"}, Case{59, "59"}, Case{100, "100"},
                   Case{65535, "65535"}})
        EXPECT_EQ(TwoDigits(c.n), c.text) << c.n;
}

TEST(Modulo, ReducesIntoClosedRange)
{
    // Both ends of the range can occur: 360 is already inside and stays, while 720 and -360 become
    // 0. A negative value is lifted by whole periods, so -725 + 3 x 360 = 355.
    struct Case { double a, b, expected; };
    const double twoPi = 2 * Pi;
    for (Case c : {Case{360, 360, 360}, Case{720, 360, 0}, Case{-360, 360, 0},
                   Case{-0.5, 360, 359.5}, Case{370, 360, 10}, Case{-10, 360, 350},
                   Case{0, 360, 0}, Case{1080.25, 360, 0.25}, Case{-725, 360, 355},
                   Case{7.0, twoPi, 7.0 - twoPi}})
        EXPECT_NEAR(Modulo(c.a, c.b), c.expected, 1e-9) << c.a << " mod " << c.b;
}

TEST(Modulo, HugeAndInvalidValuesEnd)
{
    // Neighbouring doubles near 1e20 lie 16384 apart, so taking off 360 at a time would never
    // change the value. Only the range of the result is checked here, not an exact remainder.
    double r = Modulo(1e20, 360);
    EXPECT_GE(r, 0.0);
    EXPECT_LE(r, 360.0);
    EXPECT_TRUE(std::isnan(Modulo(std::numeric_limits<double>::quiet_NaN(), 360)));
    EXPECT_TRUE(std::isnan(Modulo(std::numeric_limits<double>::infinity(), 360)));
    EXPECT_EQ(Modulo(5.0, 0.0), 5.0);  // no endless loop
}

TEST(InverseTrig, ExactEndsAndBranches)
{
    EXPECT_EQ(ArcCosine(-1), Pi);
    EXPECT_EQ(ArcCosine(0), Pi / 2);
    EXPECT_EQ(ArcCosine(1), 0.0);
    // The result for -0.5 is -Pi / 3, whereas std::acos gives 2 Pi / 3, so the two are not
    // interchangeable.
    EXPECT_NEAR(ArcCosine(-0.5), -Pi / 3, 1e-15);
    EXPECT_NEAR(ArcCosine(0.5), Pi / 3, 1e-15);
    EXPECT_TRUE(std::isnan(ArcCosine(1.5)));
    EXPECT_TRUE(std::isnan(ArcCosine(-1.5)));

    EXPECT_NEAR(ArcSine(0.5), Pi / 6, 1e-15);
    EXPECT_EQ(ArcSine(-1), -Pi / 2);
    EXPECT_EQ(ArcSine(1), Pi / 2);
    EXPECT_EQ(ArcSine(0), 0.0);
    EXPECT_NEAR(ArcSine(-0.3), std::asin(-0.3), 1e-15);
    EXPECT_TRUE(std::isnan(ArcSine(2)));

    EXPECT_EQ(ArcTan2XY(-1, 0), Pi);
    EXPECT_EQ(ArcTan2XY(0, 1), Pi / 2);
    EXPECT_NEAR(ArcTan2XY(1, 0.25), std::atan(0.25), 1e-15);  // X first
    // With both arguments negative the quotient is 1, as for (1, 1); the signs must pick the
    // quadrant.
    EXPECT_NEAR(ArcTan2XY(-1, -1), -3 * Pi / 4, 1e-15);
}

TEST(FormatRA, HoursMinutesSeconds)
{
    // 15 degrees make one hour, so one degree is 240 seconds of time. Seconds are cut off, not
    // rounded: 359.99 degrees ends in 57.6 s and shows 57, and 0.004 degrees is 0.96 s and shows
    // 00.
    struct Case { double deg; const char* ra; const char* hms; };
    for (Case c : {Case{0, "RA 00h00'00\"", "00:00:00"}, Case{360, "RA 24h00'00\"", "24:00:00"},
                   Case{123.456, "RA 08h13'49\"", "08:13:49"}, Case{90, "RA 06h00'00\"", "06:00:00"},
                   Case{15, "RA 01h00'00\"", "01:00:00"},
                   Case{359.99, "RA 23h59'57\"", "23:59:57"},
                   // Whole seconds of time that the float fractions would lose
                   // (83.5 / 15 has a fraction just below 34 minutes).
                   Case{83.5, "RA 05h34'00\"", "05:34:00"}, Case{0.25, "RA 00h01'00\"", "00:01:00"},
                   Case{187.5, "RA 12h30'00\"", "12:30:00"}, Case{0.004, "RA 00h00'00\"", "00:00:00"},
                   Case{0.0041667, "RA 00h00'01\"", "00:00:01"}}) {
        EXPECT_EQ(FormatRA(c.deg), c.ra) << c.deg;
        EXPECT_EQ(FormatHMS(c.deg), c.hms) << c.deg;
    }
}

TEST(FormatRA, OutOfRangeIsARangeError)
{
    EXPECT_THROW(FormatRA(-1.0), std::range_error);
    EXPECT_THROW(FormatHMS(std::numeric_limits<double>::quiet_NaN()), std::range_error);
    // This is 70000 hours, more than a 16-bit number such as the parameter of TwoDigits can hold.
    EXPECT_THROW(FormatHMS(15.0 * 70000), std::range_error);
    EXPECT_NO_THROW(FormatHMS(-0.0));
}

TEST(Polygons, RotateAndTranslateInPlace)
{
    const TPolygon start = {{10, 0}, {0, -5}, {-3.5f, 2.25f}};
    TPolygon p = start;
    RotatePolygon(p, 2 * Pi);
    ASSERT_EQ(p.size(), start.size());
    for (std::size_t k = 0; k < p.size(); ++k) {
        EXPECT_NEAR(p[k].X, start[k].X, 1e-5);
        EXPECT_NEAR(p[k].Y, start[k].Y, 1e-5);
    }
    // The calls change p itself, so each check starts again from the untouched copy.
    p = start;
    RotatePolygon(p, Pi);
    for (std::size_t k = 0; k < p.size(); ++k) {
        EXPECT_NEAR(p[k].X, -start[k].X, 1e-5);
        EXPECT_NEAR(p[k].Y, -start[k].Y, 1e-5);
    }
    // A point straight above the origin (Y up is negative) moves to its left.
    TPointF up = RotatePoint({0, -1}, Pi / 2);
    // Full and half turns look the same in either direction; this quarter turn is what fixes the
    // sense of rotation.
    EXPECT_NEAR(up.X, -1.0, 1e-7);
    EXPECT_NEAR(up.Y, 0.0, 1e-7);

    p = start;
    TranslatePolygon(p, {100, 200});
    for (std::size_t k = 0; k < p.size(); ++k) {
        EXPECT_FLOAT_EQ(p[k].X, start[k].X + 100);
        EXPECT_FLOAT_EQ(p[k].Y, start[k].Y + 200);
    }
    TPolygon empty;
    RotatePolygon(empty, 1.0);
    TranslatePolygon(empty, {1, 1});
    EXPECT_TRUE(empty.empty());
}

TEST(LatLonToXYZ, SceneFrame)
{
    // The expected values follow x = -r cos(lat) cos(lon), y = -r sin(lat), z = -r cos(lat)
    // sin(lon). North is therefore -Y, and at a pole the longitude has no effect, as the cases
    // with 17 and -40 show.
    struct Case { double lat, lon, r, x, y, z; };
    for (Case c : {Case{90, 17, 0.515, 0, -0.515, 0}, Case{-90, -40, 2, 0, 2, 0},
                   Case{0, 0, 1, -1, 0, 0}, Case{0, 90, 1, 0, 0, -1}, Case{0, 180, 0.5, 0.5, 0, 0},
                   Case{45, -90, 1, 0, -std::sqrt(0.5), std::sqrt(0.5)}}) {
        double x, y, z;
        LatLonToXYZ(x, y, z, c.lat, c.lon, c.r);
        EXPECT_NEAR(x, c.x, 1e-12) << c.lat << "," << c.lon;
        EXPECT_NEAR(y, c.y, 1e-12) << c.lat << "," << c.lon;
        EXPECT_NEAR(z, c.z, 1e-12) << c.lat << "," << c.lon;
    }
}
