/*
 * Checks the day number, the table of ten bodies, its colours and links, and the two ways of
 * filling that table. ComputePlanetPositions writes the shared PlanetElements and
 * EclipticObliquity, so a test that reads positions from them first computes its own moment.
 * ComputePlanetTable returns a table by value, and one BodyAzimuthAltitude overload fills a table
 * owned by the caller; the last two tests hold both to the same numbers as the shared path, the
 * final one with threads running.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

#include "astro/DateTime.h"
#include "astro/Planets.h"

using namespace astro;

namespace {
// Runs during static initialisation, before main, where the order between source files is not
// fixed; anything EncodeDateTime reads must already have its value.
const TDateTime k1990 = EncodeDateTime(1990, 4, 19, 0, 0, 0);  // needs constant-initialized epoch
}

TEST(DayNumber, Epochs)
{
    // Day 0 is 31 December 1999 at 0h, so noon on 1 January 2000 is 1.5.
    EXPECT_DOUBLE_EQ(DayNumber(EncodeDateTime(1999, 12, 31, 0, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(DayNumber(EncodeDateTime(2000, 1, 1, 12, 0, 0)), 1.5);
    EXPECT_DOUBLE_EQ(DayNumber(k1990), -3543.0);
    // Milliseconds are ignored.
    EXPECT_DOUBLE_EQ(DayNumber(EncodeDateTime(2000, 1, 1, 12, 0, 0, 700)), 1.5);
}

TEST(PlanetTable, WorkedExample1990)
{
    // Must precede the case table, which copies the numbers out of the shared table when it is
    // built.
    ComputePlanetPositions(k1990);
    const auto& t = PlanetElements;
    EXPECT_NEAR(EclipticObliquity, 23.44056, 6e-6);
    // Each tolerance sits just above half a unit of the last digit given: 26.6581 has four
    // decimals, hence 6e-5. A tolerance of 0.0 demands equality.
    struct Case { int body; const char* field; double value, expected, tol; };
    const Case cases[] = {
        {SunIndex, "RA", t[0].RA, 26.6581, 6e-5},
        {SunIndex, "DEC", t[0].DEC, 11.0084, 6e-5},
        {SunIndex, "DISTANCE", t[0].DISTANCE, 1.0, 0.0},
        {SunIndex, "FOV", t[0].FOV, 0.5329, 6e-5},
        {MoonIndex, "RA", t[1].RA, 309.5011, 6e-5},
        {MoonIndex, "DEC", t[1].DEC, -19.1032, 6e-5},
        {MoonIndex, "DISTANCE", t[1].DISTANCE, 0.002584, 6e-7},
        {MoonIndex, "Phase", t[1].Phase, 42.94, 6e-3},
        {MoonIndex, "ELONG", t[1].ELONG, 81.74, 6e-3},
        {JupiterIndex, "RA", t[5].RA, 95.4971, 6e-5},
        {JupiterIndex, "DEC", t[5].DEC, 23.4493, 6e-5},
        {PlutoIndex, "RA", t[9].RA, 228.9138, 6e-5},
        {PlutoIndex, "DEC", t[9].DEC, -1.5231, 6e-5},
        {PlutoIndex, "DISTANCE", t[9].DISTANCE, 28.812, 6e-4},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, c.tol) << t[c.body].Name << " " << c.field;
}

TEST(PlanetTable, FixedFactsAndInvariants)
{
    const char* names[] = {"Sun", "Moon", "Mercury", "Venus", "Mars",
                           "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
    // Compared with EXPECT_EQ, so the literals must give exactly the doubles stored in the table.
    const double mv[] = {-26.74, -12.9, -2.48, -4.92, -2.94, -2.94, -0.55, 5.38, 7.67, 16.3};
    const double diam[] = {1391400, 3474.2, 4879.4, 12103.6, 6779, 139822, 116464, 50724, 49244, 2374};
    for (TDateTime when : {EncodeDateTime(1901, 3, 5, 3, 0, 0), k1990,
                           EncodeDateTime(2026, 12, 31, 9, 30, 0),
                           EncodeDateTime(2099, 11, 2, 22, 15, 40)}) {
        ComputePlanetPositions(when);
        const auto& t = PlanetElements;
        for (int k = 0; k < PlanetCount; ++k) {
            EXPECT_EQ(t[k].Name, names[k]);
            EXPECT_EQ(t[k].Mv, mv[k]);
            EXPECT_EQ(t[k].DIAMETER, diam[k]);
            EXPECT_EQ(t[k].Color, PlanetColor(k));
            EXPECT_GE(t[k].RA, 0.0);
            EXPECT_LE(t[k].RA, 360.0);
            EXPECT_LE(std::fabs(t[k].DEC), 90.0);
            // Mercury to Neptune carry a constant phase of 100 and elongation of 0; only the
            // Moon's are checked as varying values.
            if (k >= MercuryIndex && k <= NeptuneIndex) {
                EXPECT_EQ(t[k].Phase, 100.0) << names[k];
                EXPECT_EQ(t[k].ELONG, 0.0) << names[k];
            }
            if (k >= MoonIndex && k <= NeptuneIndex) {
                for (double v : {t[k].M, t[k].N, t[k].w}) {
                    EXPECT_GE(v, 0.0) << names[k];
                    EXPECT_LE(v, 360.0) << names[k];
                }
            }
        }
        EXPECT_EQ(t[SunIndex].DISTANCE, 1.0);
        EXPECT_EQ(t[SunIndex].Phase, 0.0);
        EXPECT_EQ(t[PlutoIndex].Phase, 0.0);
        EXPECT_GE(t[SunIndex].M, 0.0);
        EXPECT_LE(t[SunIndex].M, 360.0);
        // Pluto's orbital elements stay zero at every moment, although its position is computed.
        for (double v : {t[9].N, t[9].i, t[9].w, t[9].a, t[9].e, t[9].M})
            EXPECT_EQ(v, 0.0);
        EXPECT_GE(t[MoonIndex].Phase, 0.0);
        EXPECT_LE(t[MoonIndex].Phase, 100.0);
        EXPECT_GE(t[MoonIndex].ELONG, 0.0);
        EXPECT_LE(t[MoonIndex].ELONG, 180.0);
    }
}

TEST(PlanetTable, ColoursAndLinks)
{
    EXPECT_EQ(PlanetColor(0), 0xFFFFA500u);
    EXPECT_EQ(PlanetColor(1), 0xFFFFFF00u);
    EXPECT_EQ(PlanetColor(8), 0xFF4573FFu);
    EXPECT_EQ(PlanetColor(9), 0xFFF7F666u);
    // An index outside 0 to 9 gives opaque black and does not throw.
    EXPECT_EQ(PlanetColor(10), 0xFF000000u);
    EXPECT_EQ(PlanetColor(-1), 0xFF000000u);
    InitPlanetLinks();
    EXPECT_EQ(PlanetElements[2].www, std::string("https://") + PlanetLinkHost + "/wiki/Mercury_(planet)");
    EXPECT_EQ(PlanetElements[9].www, std::string("https://") + PlanetLinkHost + "/wiki/Pluto");
    // A computation keeps the links.
    ComputePlanetPositions(k1990);
    EXPECT_EQ(PlanetElements[0].www, std::string("https://") + PlanetLinkHost + "/wiki/Sun");
}

TEST(PlanetTable, ValueFormMatchesSharedTableAndLeavesItAlone)
{
    const TDateTime other = EncodeDateTime(2031, 7, 14, 18, 45, 0);
    ComputePlanetPositions(k1990);
    // A copy, not a reference, because the shared table is compared with it later.
    const TPlanetTable before = PlanetElements;
    const double eclBefore = EclipticObliquity;
    TPlanetTable mine = ComputePlanetTable(other);
    for (int k = 0; k < PlanetCount; ++k) {
        EXPECT_EQ(PlanetElements[k].RA, before[k].RA);
        EXPECT_EQ(PlanetElements[k].DEC, before[k].DEC);
    }
    EXPECT_EQ(EclipticObliquity, eclBefore);
    // Now the shared table moves to the other moment; equality is exact because both forms must do
    // the same arithmetic.
    ComputePlanetPositions(other);
    for (int k = 0; k < PlanetCount; ++k) {
        EXPECT_EQ(mine[k].RA, PlanetElements[k].RA) << k;
        EXPECT_EQ(mine[k].DEC, PlanetElements[k].DEC) << k;
        EXPECT_EQ(mine[k].DISTANCE, PlanetElements[k].DISTANCE) << k;
        EXPECT_EQ(mine[k].Phase, PlanetElements[k].Phase) << k;
        EXPECT_EQ(mine[k].FOV, PlanetElements[k].FOV) << k;
    }
}

TEST(PlanetTable, WorkersDoNotDisturbEachOther)
{
    // Each worker computes its own tables for its own moments while the shared
    // table is recomputed on this thread; every result must equal the serial one.
    std::vector<TDateTime> moments;
    // Steps of 3.7 days: the last moment lies 39 x 3.7 = 144.3 days after the first.
    for (int k = 0; k < 40; ++k)
        moments.push_back(EncodeDateTime(2020, 1, 1, 0, 0, 0) + k * 3.7);
    std::vector<TPlanetTable> expected;
    for (TDateTime m : moments)
        expected.push_back(ComputePlanetTable(m));
    // One counter per worker, so no two threads write the same element.
    std::vector<int> bad(4, 0);
    std::vector<std::thread> workers;
    // w is captured by value because the loop changes it; the rest is captured by reference and
    // outlives the threads, which are joined below.
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&, w] {
            for (int rep = 0; rep < 50; ++rep)
                for (std::size_t k = 0; k < moments.size(); ++k) {
                    double az, alt;
                    TPlanetTable own;
                    BodyAzimuthAltitude(own, SunIndex, az, alt, 60, 10, moments[k]);
                    if (own[SunIndex].RA != expected[k][SunIndex].RA ||
                        own[MoonIndex].DEC != expected[k][MoonIndex].DEC)
                        ++bad[w];
                }
        });
    for (int rep = 0; rep < 500; ++rep)
        ComputePlanetPositions(k1990 + rep);
    // Joining first makes the workers' counts complete and visible before they are read.
    for (auto& t : workers)
        t.join();
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ(bad[w], 0) << "worker " << w;
}
