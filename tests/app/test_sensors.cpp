// What the window makes of sensor readings: smoothing, the heading, roll and
// pitch, the course over ground from three fixes.
#include "app/SensorReadings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using app::UtmTrack;

TEST(SensorReadings, SmoothingWeightsTheNewReadingByTwoOverNPlusOne)
{
    struct Case {
        double old, reading;
        int n;
        double expected;
    } cases[] = {
        {0, 1, 2, 2.0 / 3},        // accelerations: a = 2/3
        {0, 11, 10, 2.0},          // headings: a = 2/11
        {3, 6, 5, 4.0},            // roll and pitch: a = 1/3
        {5, 5, 10, 5.0},           // a steady reading stays
    };
    for (const Case& c : cases)
        EXPECT_NEAR(app::SmoothReading(c.old, c.reading, c.n), c.expected, 1e-12) << c.n;
}

TEST(SensorReadings, TrueHeadingIsTurnedIntoPlusMinus180AndNegated)
{
    EXPECT_DOUBLE_EQ(app::SensorHeadingFromTrue(270), 90);
    EXPECT_DOUBLE_EQ(app::SensorHeadingFromTrue(90), -90);
    EXPECT_DOUBLE_EQ(app::SensorHeadingFromTrue(180), -180);
    EXPECT_DOUBLE_EQ(app::SensorHeadingFromTrue(181), 179);
    EXPECT_DOUBLE_EQ(app::SensorHeadingFromTrue(359), 1);
}

TEST(SensorReadings, RollAndPitchInRadiansFromTheAccelerations)
{
    constexpr double pi = std::numbers::pi;
    struct Case {
        double ax, ay, az, roll, pitch;
    } cases[] = {
        {0, 0, -9.81, 0, 0},          // lying flat, screen up
        {0, 9.81, 0, -pi / 2, 0},     // standing on its lower edge
        {0, -9.81, 0, pi / 2, 0},
        // Standing on its side the roll is undefined: atan2(0, -0) gives pi.
        {9.81, 0, 0, -pi, pi / 2},
        {0, 0, 0, -pi, 0},            // no reading: pitch 0
        {1, 1, -1, -pi / 4, std::asin(1 / std::sqrt(3.0))},
    };
    for (const Case& c : cases) {
        const app::Attitude a = app::AttitudeFromAcceleration(c.ax, c.ay, c.az);
        EXPECT_NEAR(a.roll, c.roll, 1e-12) << c.ax << ' ' << c.ay << ' ' << c.az;
        EXPECT_NEAR(a.pitch, c.pitch, 1e-12) << c.ax << ' ' << c.ay << ' ' << c.az;
    }
}

TEST(SensorReadings, CourseNeedsThreeFixesWhoseBearingsAgree)
{
    UtmTrack t;
    t.Add(500000, 7700000);
    EXPECT_FALSE(t.Course());
    t.Add(500000, 7700100);
    EXPECT_FALSE(t.Course()) << "two fixes never show a course";
    t.Add(500000, 7700200);
    ASSERT_TRUE(t.Course());
    EXPECT_NEAR(*t.Course(), 0, 1e-9);  // due north
    EXPECT_EQ(t.count, 3);

    UtmTrack east;
    for (int i = 0; i < 3; ++i)
        east.Add(500000 + 50.0 * i, 7700000);
    ASSERT_TRUE(east.Course());
    EXPECT_NEAR(*east.Course(), 90, 1e-9);

    // South-west: the negative bearing comes back into 0..360.
    UtmTrack southWest;
    for (int i = 0; i < 3; ++i)
        southWest.Add(500000 - 10.0 * i, 7700000 - 10.0 * i);
    ASSERT_TRUE(southWest.Course());
    EXPECT_NEAR(*southWest.Course(), 225, 1e-9);

    // A turn: oldest -> newest 45 degrees, middle -> newest 90 degrees.
    UtmTrack turn;
    turn.Add(0, 0);
    turn.Add(0, 100);
    turn.Add(100, 100);
    EXPECT_FALSE(turn.Course());

    // Bearings 9.5 degrees apart still agree; the oldest fix drops out.
    UtmTrack bend;
    bend.Add(1e6, 1e6);  // pushed out by the three below
    bend.Add(0, 0);
    bend.Add(0, 100);
    const double b = 19 * std::numbers::pi / 180;  // middle -> newest 19 degrees
    bend.Add(100 * std::sin(b), 100 + 100 * std::cos(b));
    ASSERT_TRUE(bend.Course());
    EXPECT_NEAR(*bend.Course(), 9.5, 1e-9);
    EXPECT_EQ(bend.count, 4);
}
