// The Sun and the Moon over one UT day at a site: hourly elevations, the
// times of rise and set, the Sun's crossings of -10 degrees (the limits of
// the dark period), and the names of the phases of the day.
//
// Plain C++ (no Qt). The positions come from the planet routines that fill
// their own table, so the computation never disturbs the shared planet table
// that the main timer uses, and any thread may run it.
#pragma once

#include "astro/DateTime.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace skyviews {

using astro::TDateTime;

// Hourly samples: 00:00 of the day to 01:00 of the next.
inline constexpr int HourCount = 26;
// Fine samples every 4 minutes: 00:00 of the day to 24:04.
inline constexpr int FineCount = 362;

// Thresholds of rise and set, degrees of geometric elevation.
inline constexpr double SunRiseSetElevation = -0.833;
inline constexpr double MoonRiseSetElevation = 0.0;
// The Sun below this elevation: dark enough to look for the aurora.
inline constexpr double DarkLimitElevation = -10.0;

// The results shown by the SUN tab.
struct SunMoonTables {
    std::array<TDateTime, HourCount> HourTime{};   // day + i/24
    std::array<double, HourCount> SunElevationTable{};
    std::array<double, HourCount> MoonElevationTable{};
    double MaxElevation = -90;  // largest of the 52 hourly elevations
    double MinElevation = 90;   // smallest of them
    // "hh:mm UT", "-", "No rise" or "No set".
    std::string SunRiseText, SunSetText, MoonRiseText, MoonSetText;
    // The Sun crosses -10 degrees in the day.
    bool DarkLimitFound = false;
    // Time of day (fraction of a day) of the last upward and the last
    // downward crossing of -10 degrees; empty when the day has none of that
    // kind (a day with a single crossing has only one of them).
    std::optional<double> SunRiseMinus10Time, SunSetMinus10Time;
    // Chart column 0..24 of the displayed moment.
    int HourIndex = 0;
};

// Crossings of a threshold by a sampled elevation curve.
struct Crossings {
    std::optional<double> rise;  // time of day of the last upward crossing
    std::optional<double> set;   // time of day of the last downward crossing
    int count = 0;               // sample pairs that cross
};

// Walks the pairs (j, j + 1) of the samples e[j] at moments t[j]: a pair
// crosses when one sample lies at or below h and the other at or above it.
// The straight line through the pair is intersected with h and the time of
// day of the intersection kept; a rising line gives a rise, any other a set,
// and a later crossing of the same kind replaces an earlier one. A pair that
// lies flat on the threshold has no single crossing time and is passed over
// (its neighbours give the crossing). t and e must have the same length.
Crossings FindCrossings(std::span<const double> t, std::span<const double> e, double h);

// "hh:mm UT" of a time of day: 24-hour clock, minutes truncated.
std::string CrossingText(double timeOfDay);

// Column of a moment on the chart: its minute of the day / 60, rounded to
// the nearest hour with ties to even (00:30 -> 0, 01:30 -> 2, 23:30 -> 24).
int HourIndexOf(TDateTime moment);

// Fills `out` for the UT day that contains `moment` and the site (degrees,
// north and east positive). Writes as it goes, so whatever was computed before
// an error stays in `out`.
void CalcSunMoonTables(SunMoonTables& out, TDateTime moment, double latitude, double longitude);

// The phase of the day for a Sun elevation (degrees) at a moment of the
// tables' day: "Daytime", "Golden hour", "Blue hour", "Dawn", "Dusk",
// "Nighttime", or empty (twilight at a moment outside the tables, or on a
// flat hour).
std::string DayPhaseName(const SunMoonTables& tables, double SunElevation, TDateTime Time);

// The twilight of a Sun elevation (degrees): "Day", "Civil Twilight",
// "Nautical Twilight", "Astronomical Twilight", "Night", or "NA" for NaN.
std::string TwilightName(double SunElevation);

}  // namespace skyviews
