// Date-time values of the whole program.
//
// TDateTime counts days (with fraction) from 1899-12-30 00:00; inside the
// program it always holds Universal Time. Negative values lie before 1899-12-30
// and, as usual for this count, the fraction of a negative value is still the
// time of day taken from its absolute value.
#pragma once

#include <cstdint>
#include <string>

namespace astro {

using TDateTime = double;

constexpr double SecondsPerDay = 86400.0;
constexpr double MillisecondsPerDay = 86400000.0;
// Days from 1899-12-30 to 1970-01-01 (the Unix epoch).
constexpr double UnixEpochDays = 25569.0;

struct DateParts {
    int year = 1899, month = 12, day = 30;
};
struct TimeParts {
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Gregorian calendar date to day count (time 00:00). Returns false for an
// invalid date (month 1..12, day 1..days in month, year 1..9999).
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
TDateTime EncodeDate(int year, int month, int day);  // invalid date -> 0
// hour 0..23, minute 0..59, second 0..59, ms 0..999; returns false otherwise.
bool TryEncodeTime(int hour, int minute, int second, int ms, double& outFraction);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms = 0);

DateParts DecodeDate(TDateTime t);
// Time of day, rounded to the nearest millisecond (ties to even).
TimeParts DecodeTime(TDateTime t);
// Day of week, 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime t);
// Whole days of t (the date part, 00:00 of its day).
TDateTime DateOf(TDateTime t);
// Seconds since 00:00 of t's day, 0..86399 (whole seconds, truncated).
int SecondOfTheDay(TDateTime t);

TDateTime FromUnixMilliseconds(std::int64_t ms);
std::int64_t ToUnixMilliseconds(TDateTime t);

// English names, 1-based.
const char* LongDayName(int dayOfWeek);   // 1 = "Sunday"
const char* ShortMonthName(int month);    // 1 = "Jan"

// The program's fixed date and time formats: short date "dd.mm.yy", long
// date "dd.mm.yyyy", time "hh:nn:ss" (24 h).
std::string FormatShortDate(TDateTime t);
std::string FormatLongDate(TDateTime t);
std::string FormatLongTime(TDateTime t);
// "hh:mm" (24 h), the clock of the time sliders and the charts.
std::string FormatHourMinute(TDateTime t);
// "dd.mm.yy hh:nn:ss"
std::string FormatDateTime(TDateTime t);
// Reads "dd.mm.yyyy" or "dd.mm.yy" (two-digit years are 1950..2049).
bool TryParseDate(const std::string& text, TDateTime& out);

}  // namespace astro
