/*
 * Turns sensor numbers into smoothed values, headings, attitude and course; only UtmTrack keeps
 * state, and its Add must have run three times before Course can answer.
 */
#include "app/SensorReadings.h"

#include "astro/Angles.h"

#include <cmath>

namespace app {

double SmoothReading(double old, double reading, int n)
{
    const double a = 2.0 / (n + 1.0);
    return a * reading + (1.0 - a) * old;
}

double SensorHeadingFromTrue(double trueHeading)
{
    return -(trueHeading > 180 ? trueHeading - 360 : trueHeading);
}

Attitude AttitudeFromAcceleration(double ax, double ay, double az)
{
    Attitude a;
    a.roll = -astro::ArcTan2XY(-az, ay);
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    a.pitch = length > 0 ? astro::ArcSine(ax / length) : 0.0;
    return a;
}

void UtmTrack::Add(double easting, double northing)
{
    fixes[0] = fixes[1];
    fixes[1] = fixes[2];
    fixes[2] = Fix{easting, northing};
    ++count;
}

std::optional<double> UtmTrack::Course() const
{
    // Until the third fix, the older slots still hold their initial zeros and would give a
    // meaningless bearing.
    if (count <= 2)
        return std::nullopt;
    const auto bearing = [](const Fix& from, const Fix& to) {
        return std::atan2(to.easting - from.easting, to.northing - from.northing) * astro::RadToDeg;
    };
    const double a = bearing(fixes[0], fixes[2]);
    const double b = bearing(fixes[1], fixes[2]);
    if (!(std::fabs(b - a) < 10))
        return std::nullopt;
    // atan2 gives -180 to 180 degrees, so a course due west comes as -90 and leaves as 270.
    return a < 0 ? a + 360 : a;
}

}  // namespace app
