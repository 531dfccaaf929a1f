/*
 * Converts between calendar fields, day counts, Unix milliseconds and text. Encoding checks the
 * fields, turns the date into a day number and adds the time as a fraction. The decoders, the
 * weekday and the formatters all go through Split, which rounds to the millisecond before parting
 * day and time, so date and clock of one value agree at midnight. No mutable state is shared.
 */
#include "astro/DateTime.h"

#include <cmath>
#include <cstdio>

namespace astro {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must already be 1..12, since it indexes the table unchecked.
int DaysInMonth(int y, int m)
{
    static const int d[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && IsLeap(y)) ? 29 : d[m - 1];
}

// Days from 0001-01-01 to the given date (proleptic Gregorian).
constexpr long long DaysFromCivil(int y, int m, int d)
{
    // January and February count as months of the previous year, so the leap day falls at the end
    // of a year that starts in March.
    y -= m <= 2;
    // Eras are 400-year blocks of 146097 days; the y - 399 makes the division round down for
    // negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The term with 153 gives the days before the month, counted from March: December is month 9,
    // so (153 * 9 + 2) / 5 = 275. 1899-12-30 thus has doy 304 and comes out as -25569.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;  // days since 1970-01-01
}

// Inverse of DaysFromCivil: z counts from 1970-01-01, and the March-based year is turned back at
// the end.
void CivilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Taking out the leap days first keeps the last day of a leap year from spilling into the next
    // year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// constexpr: constant-initialized, so other files may encode dates during their
// own static initialization.
constexpr long long kEpoch1899 = DaysFromCivil(1899, 12, 30);

// Milliseconds of the day and whole day of t, with the usual rule that the
// fraction of a negative count is the time of day of its absolute value.
void Split(TDateTime t, long long& day, long long& msOfDay)
{
    // Outside the calendar's range (years 1..9999, with room to spare) a
    // value has no day: it reads as 1899-12-30 00:00.
    if (!std::isfinite(t) || std::fabs(t) > 4.0e6) {
        day = 0;
        msOfDay = 0;
        return;
    }
    double whole = std::trunc(t);
    // -1.25 gives day -1 and 0.25, which is 06:00 on 1899-12-29.
    double frac = std::fabs(t - whole);
    long long ms = static_cast<long long>(std::nearbyint(frac * MillisecondsPerDay));
    day = static_cast<long long>(whole);
    // Rounding can reach a full 86400000 ms; carrying it into the day keeps msOfDay below that, so
    // no caller sees hour 24.
    if (ms >= 86400000) {
        ms -= 86400000;
        day += (t < 0) ? -1 : 1;
    }
    msOfDay = ms;
}

}  // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& out)
{
    // The month test must precede DaysInMonth, which relies on it. On failure out stays untouched,
    // which EncodeDate uses for its 0.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    out = static_cast<double>(DaysFromCivil(year, month, day) - kEpoch1899);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime t = 0;
    TryEncodeDate(year, month, day, t);
    return t;
}

bool TryEncodeTime(int hour, int minute, int second, int ms, double& outFraction)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || ms < 0 ||
        ms > 999)
        return false;
    outFraction = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + ms) / MillisecondsPerDay;
    return true;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms)
{
    TDateTime d = EncodeDate(year, month, day);
    double f = 0;
    TryEncodeTime(hour, minute, second, ms, f);
    // Before the epoch the time is subtracted, the form Split reads back: day -1 at 06:00 is
    // -1.25. An invalid time leaves f at 0, so midnight.
    return d >= 0 ? d + f : d - f;
}

DateParts DecodeDate(TDateTime t)
{
    long long day, ms;
    Split(t, day, ms);
    DateParts p;
    CivilFromDays(day + kEpoch1899, p.year, p.month, p.day);
    return p;
}

TimeParts DecodeTime(TDateTime t)
{
    long long day, ms;
    Split(t, day, ms);
    TimeParts p;
    p.millisecond = static_cast<int>(ms % 1000);
    long long s = ms / 1000;
    p.second = static_cast<int>(s % 60);
    p.minute = static_cast<int>((s / 60) % 60);
    p.hour = static_cast<int>(s / 3600);
    return p;
}

int DayOfWeek(TDateTime t)
{
    long long day, ms;
    Split(t, day, ms);
    // 1899-12-30 was a Saturday (7).
    long long w = (day + 6) % 7;
    // The remainder is negative for days before 1899-12-24: day -7 gives -1, then 6, again a
    // Saturday.
    if (w < 0)
        w += 7;
    return static_cast<int>(w) + 1;
}

TDateTime DateOf(TDateTime t)
{
    long long day, ms;
    Split(t, day, ms);
    return static_cast<double>(day);
}

int SecondOfTheDay(TDateTime t)
{
    long long day, ms;
    Split(t, day, ms);
    return static_cast<int>(ms / 1000);
}

TDateTime FromUnixMilliseconds(std::int64_t ms)
{
    return UnixEpochDays + static_cast<double>(ms) / MillisecondsPerDay;
}

std::int64_t ToUnixMilliseconds(TDateTime t)
{
    // NaN and infinities have no integer value to convert to; they read as the Unix epoch.
    if (!std::isfinite(t))
        return 0;
    return static_cast<std::int64_t>(std::nearbyint((t - UnixEpochDays) * MillisecondsPerDay));
}

const char* LongDayName(int d)
{
    static const char* n[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return (d >= 1 && d <= 7) ? n[d - 1] : "";
}

const char* ShortMonthName(int m)
{
    static const char* n[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return (m >= 1 && m <= 12) ? n[m - 1] : "";
}

std::string FormatShortDate(TDateTime t)
{
    DateParts d = DecodeDate(t);
    char b[32];
    // The century is lost here; TryParseDate restores it only for 1950..2049.
    std::snprintf(b, sizeof b, "%02d.%02d.%02d", d.day, d.month, d.year % 100);
    return b;
}

std::string FormatLongDate(TDateTime t)
{
    DateParts d = DecodeDate(t);
    char b[32];
    std::snprintf(b, sizeof b, "%02d.%02d.%04d", d.day, d.month, d.year);
    return b;
}

std::string FormatLongTime(TDateTime t)
{
    TimeParts p = DecodeTime(t);
    char b[32];
    // Milliseconds are dropped, not rounded: 12:00:59.999 reads 12:00:59.
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", p.hour, p.minute, p.second);
    return b;
}

std::string FormatHourMinute(TDateTime t)
{
    TimeParts p = DecodeTime(t);
    char b[32];
    std::snprintf(b, sizeof b, "%02d:%02d", p.hour, p.minute);
    return b;
}

std::string FormatDateTime(TDateTime t) { return FormatShortDate(t) + " " + FormatLongTime(t); }

bool TryParseDate(const std::string& text, TDateTime& out)
{
    int d = 0, m = 0, y = 0;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%d.%d.%d%c", &d, &m, &y, &tail);
    // The extra %c catches trailing text: "1.2.2024x" fills four fields and fails, as does a
    // trailing blank.
    if (n != 3)
        return false;
    // 49 becomes 2049 and 50 becomes 1950.
    if (y < 100)
        y += (y < 50) ? 2000 : 1900;
    return TryEncodeDate(y, m, d, out);
}

}  // namespace astro
