// What the window makes of the device sensors' readings: smoothing, the
// heading of the location sensor, roll and pitch from the accelerations and
// the course over ground from the last three location fixes. Plain
// functions, so they can be checked without a sensor.
#pragma once

#include <array>
#include <optional>

namespace app {

// Exponential moving average over about n readings:
// old + a (reading - old) with a = 2 / (n + 1).
double SmoothReading(double old, double reading, int n);

// The smoothing lengths of the readings.
constexpr int AccelSmoothing = 2;     // accelerations
constexpr int HeadingSmoothing = 10;  // orientation headings
constexpr int AttitudeSmoothing = 5;  // roll and pitch

// The location sensor's true heading (degrees, 0..360) as the window keeps it:
// turned into (-180, 180] and negated, so 270 becomes 90 and 90 becomes -90.
double SensorHeadingFromTrue(double trueHeading);

struct Attitude {
    double roll = 0;   // radians
    double pitch = 0;  // radians
};
// Roll and pitch of the device (radians) from its smoothed accelerations:
// roll = -atan2(ay, -az), pitch = asin(ax / |a|), pitch 0 for a zero vector.
Attitude AttitudeFromAcceleration(double ax, double ay, double az);

// The last three location fixes in UTM metres (Easting, Northing), oldest
// first, and how many fixes have come in.
struct UtmTrack {
    struct Fix {
        double easting = 0, northing = 0;
    };
    std::array<Fix, 3> fixes{};
    int count = 0;

    // Drops the oldest fix and appends this one.
    void Add(double easting, double northing);
    // The course over ground (degrees in [0, 360), clockwise from grid north)
    // once three fixes are in and the bearings oldest -> newest and
    // middle -> newest agree within 10 degrees; otherwise none.
    std::optional<double> Course() const;
};

}  // namespace app
