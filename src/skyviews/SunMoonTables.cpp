#include "skyviews/SunMoonTables.h"

#include "astro/Angles.h"
#include "astro/Planets.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace skyviews {

namespace {

// Elevation of one body of a private planet table.
double Elevation(astro::TPlanetTable& table, int body, TDateTime t, double latitude, double longitude)
{
    double azimuth = 0, altitude = 0;
    astro::BodyAzimuthAltitude(table, body, azimuth, altitude, latitude, longitude, t);
    return altitude;
}

}  // namespace

Crossings FindCrossings(std::span<const double> t, std::span<const double> e, double h)
{
    if (t.size() != e.size())
        throw std::invalid_argument("FindCrossings: sample counts differ");
    Crossings out;
    for (std::size_t j = 0; j + 1 < t.size(); ++j) {
        const double e0 = e[j], e1 = e[j + 1];
        if (!((e0 <= h && e1 >= h) || (e0 >= h && e1 <= h)))
            continue;
        ++out.count;
        const double s = (e0 - e1) / (t[j] - t[j + 1]);
        const double c = e0 - s * t[j];
        const double crossing = (h - c) / s;
        if (!std::isfinite(crossing))
            continue;  // flat on the threshold (or equal moments): no single time
        const double timeOfDay = crossing - std::trunc(crossing);
        if (s > 0)
            out.rise = timeOfDay;
        else
            out.set = timeOfDay;
    }
    return out;
}

std::string CrossingText(double timeOfDay)
{
    return astro::FormatHourMinute(timeOfDay) + " UT";
}

namespace {

// The rise and set texts of one body from its fine samples: the times of the
// last upward and downward crossings of `threshold`, "-" where there is none,
// and, for a body that crosses nowhere, "No set" when it stood above the
// threshold at 00:00 (up all day) or else "No rise". Up all day means above
// the body's own threshold, not above 0: a midnight Sun that dips to -0.5
// degrees has still not set.
void RiseAndSetTexts(std::span<const double> t, std::span<const double> e, double threshold,
                     double elevationAtMidnight, std::string& riseText, std::string& setText)
{
    riseText = "-";
    setText = "-";
    const Crossings c = FindCrossings(t, e, threshold);
    if (c.rise)
        riseText = CrossingText(*c.rise);
    if (c.set)
        setText = CrossingText(*c.set);
    if (c.count == 0) {
        if (elevationAtMidnight > threshold)
            setText = "No set";
        else
            riseText = "No rise";
    }
}

}  // namespace

int HourIndexOf(TDateTime moment)
{
    const astro::TimeParts p = astro::DecodeTime(moment);
    const int minuteOfDay = p.hour * 60 + p.minute;
    return static_cast<int>(std::nearbyint(minuteOfDay / 60.0));
}

void CalcSunMoonTables(SunMoonTables& out, TDateTime moment, double latitude, double longitude)
{
    using astro::MoonIndex;
    using astro::SunIndex;
    if (!std::isfinite(moment))
        throw std::domain_error("CalcSunMoonTables: moment is not a number");
    astro::TPlanetTable table{};
    out.MaxElevation = -90;
    out.MinElevation = 90;
    const TDateTime day = std::trunc(moment);

    for (int i = 0; i < HourCount; ++i) {
        const TDateTime t = day + i / 24.0;
        out.HourTime[i] = t;
        const double sun = Elevation(table, SunIndex, t, latitude, longitude);
        const double moon = Elevation(table, MoonIndex, t, latitude, longitude);
        out.SunElevationTable[i] = sun;
        out.MoonElevationTable[i] = moon;
        out.MaxElevation = std::max({out.MaxElevation, sun, moon});
        out.MinElevation = std::min({out.MinElevation, sun, moon});
    }

    std::array<double, FineCount> t{}, e{};
    for (int j = 0; j < FineCount; ++j)
        t[j] = day + j / 360.0;

    // The Sun: rise and set at -0.833 degrees, the dark period at -10.
    for (int j = 0; j < FineCount; ++j)
        e[j] = Elevation(table, SunIndex, t[j], latitude, longitude);
    RiseAndSetTexts(t, e, SunRiseSetElevation, out.SunElevationTable[0], out.SunRiseText, out.SunSetText);
    // Both limits belong to this day only: a day with one crossing has one limit.
    const Crossings dark = FindCrossings(t, e, DarkLimitElevation);
    out.DarkLimitFound = dark.count > 0;
    out.SunRiseMinus10Time = dark.rise;
    out.SunSetMinus10Time = dark.set;

    // The Moon: rise and set at 0 degrees.
    for (int j = 0; j < FineCount; ++j)
        e[j] = Elevation(table, MoonIndex, t[j], latitude, longitude);
    RiseAndSetTexts(t, e, MoonRiseSetElevation, out.MoonElevationTable[0], out.MoonRiseText, out.MoonSetText);

    const int hour = HourIndexOf(moment);
    if (hour >= 0 && hour <= 24)
        out.HourIndex = hour;
}

std::string DayPhaseName(const SunMoonTables& tables, double SunElevation, TDateTime Time)
{
    std::string name;
    if (SunElevation >= 6)
        name = "Daytime";
    if (SunElevation > -4 && SunElevation <= 6)
        name = "Golden hour";
    if (SunElevation >= -6 && SunElevation <= -4)
        name = "Blue hour";
    if (SunElevation >= -18 && SunElevation < -6) {
        for (int i = 0; i + 1 < HourCount; ++i) {
            if (tables.HourTime[i] <= Time && Time <= tables.HourTime[i + 1]) {
                const double change = tables.SunElevationTable[i + 1] - tables.SunElevationTable[i];
                if (change > 0)
                    name = "Dawn";
                else if (change < 0)
                    name = "Dusk";
                break;
            }
        }
    }
    if (SunElevation < -18)
        name = "Nighttime";
    return name;
}

std::string TwilightName(double SunElevation)
{
    std::string name = "NA";
    if (SunElevation >= 0)
        name = "Day";
    else if (SunElevation >= -6)
        name = "Civil Twilight";
    else if (SunElevation >= -12)
        name = "Nautical Twilight";
    else if (SunElevation >= -18)
        name = "Astronomical Twilight";
    else if (SunElevation < -18)
        name = "Night";
    return name;
}

}  // namespace skyviews
