#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "astro/SkyColor.h"

using namespace astro;

namespace {

// Largest per-channel difference of two ARGB colours.
int ChannelDiff(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

class SkyColorTest : public ::testing::Test {
protected:
    void SetUp() override { InitSkyCoefficients(); }
};

}  // namespace

TEST_F(SkyColorTest, CoefficientsAtTurbidityThree)
{
    struct Case { const TCoefficients& c; double A, B, C, D, E; };
    for (Case k : {Case{PerezCoefficientsLum, -0.9269, -0.6387, 5.257, -2.2153, 0.1693},
                   Case{PerezCoefficientsX, -0.3171, -0.1987, 0.2113, -1.0912, 0.0353},
                   Case{PerezCoefficientsY, -0.3109, -0.2758, 0.1865, -1.786, 0.0202}}) {
        EXPECT_NEAR(k.c.A, k.A, 5e-5);
        EXPECT_NEAR(k.c.B, k.B, 5e-5);
        EXPECT_NEAR(k.c.C, k.C, 5e-5);
        EXPECT_NEAR(k.c.D, k.D, 5e-5);
        EXPECT_NEAR(k.c.E, k.E, 5e-5);
    }
}

TEST_F(SkyColorTest, ReferenceColours)
{
    struct Case { double sunAlt, sunAz, viewAlt, viewAz; std::uint32_t expected; };
    for (Case c : {Case{90, 180, 90, 180, 0xFFCDFFFF}, Case{45, 180, 90, 180, 0xFF306BB9},
                   Case{45, 180, 45, 180, 0xFFDAFBFF}, Case{0, 180, 90, 180, 0xFF0F2A4E},
                   Case{-11, 180, 90, 180, 0xFF061425}, Case{-30, 180, 90, 180, 0xFF061425}}) {
        std::uint32_t got = SkyColor(c.sunAlt, c.sunAz, c.viewAlt, c.viewAz);
        EXPECT_EQ(got >> 24, 0xFFu);
        EXPECT_LE(ChannelDiff(got, c.expected), 1)
            << c.sunAlt << "/" << c.viewAlt << std::hex << " got 0x" << got << " want 0x" << c.expected;
    }
}

TEST_F(SkyColorTest, FarFromTheSunLooksLikeNinetyDegrees)
{
    // View altitude 20; Sun on the horizon: azimuth 90 from the Sun is 90 degrees
    // away, azimuth 120 from it is more than 90 degrees away.
    for (double sunAlt : {0.0, 5.0, -4.0}) {
        // Find the view azimuths that lie exactly 90 and 120 degrees from the Sun.
        auto azimuthAt = [&](double sep) {
            const double d2r = 3.14159265358979323846 / 180;
            double cs = (std::cos(sep * d2r) - std::sin(sunAlt * d2r) * std::sin(20 * d2r)) /
                        (std::cos(sunAlt * d2r) * std::cos(20 * d2r));
            return 180 + std::acos(cs) / d2r;
        };
        EXPECT_EQ(SkyColor(sunAlt, 180, 20, azimuthAt(120)), SkyColor(sunAlt, 180, 20, azimuthAt(90)))
            << sunAlt;
    }
}

TEST_F(SkyColorTest, OppositeAndSameDirectionNeverFail)
{
    // Rounding can put the cosine of the Sun angle just outside [-1, 1].
    int zeros = 0;
    for (double az = 0; az < 360; az += 17.3) {
        for (double alt = 0; alt <= 90; alt += 0.37)
            zeros += SkyColor(alt, az, alt, az) == 0;  // at the Sun
        for (double alt = -10; alt <= 0; alt += 0.13)
            zeros += SkyColor(alt, az, -alt, std::fmod(az + 180, 360)) == 0;  // opposite
    }
    EXPECT_EQ(zeros, 0);
}

TEST_F(SkyColorTest, FailureGivesTransparent)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(SkyColor(nan, 180, 45, 0), 0u);
    EXPECT_EQ(SkyColor(30, 180, nan, 0), 0u);
    EXPECT_EQ(XyYToColor(nan, 0.3, 0.3), 0u);
    EXPECT_EQ(XyYToColor(0.5, 0.3, 0.0), 0u);  // y = 0: no chromaticity
}

TEST_F(SkyColorTest, ToneCurveChannels)
{
    // White (D65) at full luminance saturates every channel.
    EXPECT_EQ(XyYToColor(1.0, 0.3127, 0.3290), 0xFFFFFFFFu);
    EXPECT_EQ(XyYToColor(0.0, 0.3127, 0.3290), 0xFF000000u);
    // Mid grey: red squared, green to the power 1.4, blue linear after the transfer curve.
    const double Y = 0.2;
    double c = 1.055 * std::pow(Y, 1 / 2.4) - 0.055;  // all linear channels ~ Y for D65
    std::uint32_t got = XyYToColor(Y, 0.3127, 0.3290);
    EXPECT_NEAR(int((got >> 16) & 0xFF), std::nearbyint(c * c * 255), 1);
    EXPECT_NEAR(int((got >> 8) & 0xFF), std::nearbyint(std::pow(c, 1.4) * 255), 1);
    EXPECT_NEAR(int(got & 0xFF), std::nearbyint(c * 255), 1);
}

TEST_F(SkyColorTest, PerezFunctionFiniteAtHorizon)
{
    double f = PerezFunction(PerezCoefficientsLum, 3.14159265358979323846 / 2, 0.3);
    EXPECT_TRUE(std::isfinite(f));
    EXPECT_NEAR(PerezFunction({1, 0, 0, 0, 0}, 0.0, 0.0), 2.0, 1e-12);  // (1+1)(1+0+0)
}
