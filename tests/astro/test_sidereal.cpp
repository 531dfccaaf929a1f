#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "astro/Angles.h"
#include "astro/DateTime.h"
#include "astro/Planets.h"

using namespace astro;

TEST(JulianDay, Epochs)
{
    EXPECT_DOUBLE_EQ(JulianDay(EncodeDateTime(2000, 1, 1, 12, 0, 0)), 2451545.0);
    EXPECT_DOUBLE_EQ(CalcJulianDay(EncodeDateTime(1990, 4, 19, 0, 0, 0)), 2448000.5);
    for (TDateTime t : {EncodeDateTime(1950, 6, 7, 5, 6, 7), EncodeDateTime(2077, 2, 28, 23, 59, 59)})
        EXPECT_NEAR(JulianDay(t) - DayNumber(t), 2451543.5, 1e-9);
}

TEST(SiderealAngle, J2000AndRange)
{
    EXPECT_NEAR(CalcSiderealAngle(2451545.0) * 57.29577951308232, 280.46061837, 1e-8);
    EXPECT_EQ(GreenwichSiderealAngle(2451545.0), CalcSiderealAngle(2451545.0));
    for (double jd = 2415080.5; jd < 2488070.5; jd += 123.4567) {
        double g = GreenwichSiderealAngle(jd);
        EXPECT_GE(g, 0.0) << jd;
        EXPECT_LE(g, 2 * Pi) << jd;
    }
    // One solar day later the angle has advanced by about 0.9856 degrees.
    double a = CalcSiderealAngle(2460000.5), b = CalcSiderealAngle(2460001.5);
    EXPECT_NEAR(Modulo((b - a) * RadToDeg, 360), 0.98565, 1e-4);
}

TEST(BodyAzimuthAltitude, NorthPoleSeesDeclination)
{
    for (TDateTime t : {EncodeDateTime(1990, 4, 19, 0, 0, 0), EncodeDateTime(2024, 6, 21, 13, 0, 0)}) {
        for (int body : {SunIndex, MoonIndex}) {
            double az, alt;
            BodyAzimuthAltitude(body, az, alt, 90, 25, t);
            EXPECT_NEAR(alt, PlanetElements[body].DEC, 1e-9);
            EXPECT_GE(az, 0.0);
            EXPECT_LT(az, 360.0);
        }
    }
}

TEST(BodyAzimuthAltitude, MeridianAndHorizonGeometry)
{
    // Put the site's longitude so that the hour angle of the Sun is 0, 90 (west) or 270 (east).
    const TDateTime t = EncodeDateTime(2024, 3, 1, 10, 0, 0);
    ComputePlanetPositions(t);
    const double ra = PlanetElements[SunIndex].RA, dec = PlanetElements[SunIndex].DEC;
    const double g = CalcSiderealAngle(CalcJulianDay(t)) * RadToDeg;
    double az, alt;
    // H = 0 from a northern site north of the Sun: due south, altitude 90 - (lat - dec).
    BodyAzimuthAltitude(SunIndex, az, alt, 60, ra - g, t);
    EXPECT_NEAR(az, 180.0, 1e-6);
    EXPECT_NEAR(alt, 90 - (60 - dec), 1e-6);
    // H = 0 from a site south of the Sun: due north, which reads 0 (never 360).
    BodyAzimuthAltitude(SunIndex, az, alt, -50, ra - g, t);
    EXPECT_LT(az, 360.0);
    EXPECT_NEAR(std::fmin(az, 360 - az), 0.0, 1e-6);
    // On the equator with H = 270 (6 h before transit) the Sun rises in the east.
    BodyAzimuthAltitude(SunIndex, az, alt, 0, ra - g + 270, t);
    EXPECT_NEAR(alt, 0.0, 1e-6);
    EXPECT_NEAR(az, 90.0 - dec, 1e-6);
}

TEST(BodyAzimuthAltitude, SameMomentSameResultAndTableLeftThere)
{
    const TDateTime t = EncodeDateTime(2011, 9, 9, 21, 30, 0);
    double az1, alt1, az2, alt2;
    ComputePlanetPositions(EncodeDateTime(1955, 1, 1, 0, 0, 0));
    BodyAzimuthAltitude(MoonIndex, az1, alt1, 69.65, 18.96, t);
    const TPlanetTable atT = PlanetElements;
    ComputePlanetPositions(EncodeDateTime(2088, 5, 5, 5, 0, 0));
    BodyAzimuthAltitude(PlanetElements[MoonIndex], az2, alt2, 69.65, 18.96, t);
    EXPECT_EQ(az1, az2);
    EXPECT_EQ(alt1, alt2);
    EXPECT_EQ(PlanetElements[MoonIndex].RA, atT[MoonIndex].RA);
    // The worker form gives the same numbers from its own table.
    TPlanetTable own;
    double az3, alt3;
    BodyAzimuthAltitude(own, MoonIndex, az3, alt3, 69.65, 18.96, t);
    EXPECT_EQ(az1, az3);
    EXPECT_EQ(alt1, alt3);
}

TEST(BodyAzimuthAltitude, BadBodyIsAnIndexError)
{
    double az, alt;
    EXPECT_THROW(BodyAzimuthAltitude(10, az, alt, 0, 0, 0), std::out_of_range);
    TOrbital_Elements stray;
    EXPECT_THROW(BodyAzimuthAltitude(stray, az, alt, 0, 0, 0), std::out_of_range);
}
