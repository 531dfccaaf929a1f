// The three-day Kp forecast: reading the forecast text product into a
// 24-slot table, finding the slot of a moment, the Kp in force with the
// three-day statistics, and the storm texts and colours by Kp.
//
// Plain functions without state; they run on any thread.
#pragma once

#include "astro/DateTime.h"

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace forecast {

using astro::TDateTime;

// 24 values as three days of eight three-hour intervals, day-major:
// slot j = (day - 1) * 8 + (interval - 1); interval 1 is 00-03 UT.
using KpTable = std::array<double, 24>;

// Month names 1..12 as the issue line is matched against them ([0] unused).
// September is "Sept", so that both "Sep" and "Sept" find it.
using MonthTable = std::array<QString, 13>;
MonthTable DefaultMonthNames();

// The forecast product's section headers and the product path.
inline constexpr const char* HeaderGeomagnetic = "A. NOAA Geomagnetic Activity Observation and Forecast";
inline constexpr const char* HeaderSolarRadiation = "B. NOAA Solar Radiation Activity Observation and Forecast";
inline constexpr const char* ProductPath = "/text/3-day-forecast.txt";

// What one read of the product gives.
struct ParsedForecast {
    QString Rationale;          // forecaster's rationale of section A, empty when none
    TDateTime fDatetime = 0;    // issue time (UT); 0 when the issue line can't be read
    KpTable Kp3dx{};            // Kp by slot
    KpTable Tidx{};             // slot start times: each 10 ms after its whole hour
    bool IssueTimeRead = false; // the issue field gave a valid date and time
    bool ThreeDayHappy = false; // the table is complete and may be installed
};

// Text lines of a body as received: line ends CR LF, LF or CR; a final line
// end does not start another line. Bytes are taken as Latin-1.
QStringList SplitLines(const QByteArray& body);

// The issue field (17 characters from the 10th of the product's second line:
// "2025 Jul 03 0030 "). Returns the issue time, or nothing when a part is
// missing, out of range or no valid calendar date and time.
std::optional<TDateTime> ParseIssueField(const QString& field, const MonthTable& months);

// Reads the product. The table is usable (ThreeDayHappy) only when both
// section headers stand in order after the first line, the issue time is
// readable (and no later than latestIssue, when given), each of the eight
// interval rows is found in section A and all 24 cells hold a number from 0
// to 9.
ParsedForecast ParseThreeDayForecast(const QStringList& lines, const MonthTable& months,
                                     std::optional<TDateTime> latestIssue = std::nullopt);

// Slot start times of a forecast issued at `issue`: the issue date at
// 00:00:00.010 plus 3 hours per slot.
KpTable SlotTimes(TDateTime issue);

// The slot i (0..22) with times[i] <= t < times[i + 1]; the last such slot,
// or -1. Slot 23 is never returned, having no following start time.
int FindSlot(const KpTable& times, TDateTime t);

// FindSlot for the present moment, and only while the present lies at most
// 180 minutes after the slot's start; otherwise -1.
int FindSlotNow(const KpTable& times, TDateTime now);

// The Kp in force for the present moment and the statistics of the table.
struct CurrentKp {
    bool Found = false;        // the present lies in slots 0..21
    int Index = -1;
    double KpNow = 0, KpNext3h = 0, KpNext6h = 0;
    int StormIntervalCount = 0;  // slots with Kp >= 5
    double KpMin3Day = 0, KpMax3Day = 0;  // always computed
};
CurrentKp CurrentForecastKp(const KpTable& times, const KpTable& kp, TDateTime now);

// Kp rounded to the nearest integer, ties to even; nothing for NaN or a value
// beyond the int range.
std::optional<long long> RoundKp(double kp);

// NOAA storm-scale text of a Kp (trailing blanks are part of the texts).
QString StormScaleText(double kp);

// Colour of a Kp: green to 2, yellow 3, orange 4, orange-red 5, red 6 to 9,
// each with the given alpha; any other value gives opaque green.
QRgb KPColor(double kpIndex, std::uint8_t alpha);

// Hemispheric power in gigawatts for a Kp.
double KpToHemisphericPower(double kp);

// The Kp a pointer gives on a dial face of the given size, in the face's own
// coordinates: only on or above the horizontal through the centre, between 5
// and 50 pixels from it. Left gives 0, straight up 4.5, right 9.
std::optional<double> DialKp(float width, float height, float x, float y);

}  // namespace forecast
