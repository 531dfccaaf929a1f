// The Sun and Moon tables: hour columns, threshold crossings, rise and set
// texts, the dark-period limits and the day-phase names, checked by hand
// calculation and against an independent ephemeris.
#include "skyviews/SunMoonTables.h"

#include "../astro/csv_table.h"
#include "astro/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

using namespace skyviews;
using astro::EncodeDate;
using astro::EncodeDateTime;

namespace {

constexpr double Step = 1.0 / 360.0;   // 4 minutes, in days
// Day is a midnight, so adding a fraction of a day gives a time on 15 March: sample j lies at j x
// 4 minutes, and sample 360 at 24:00.
const TDateTime Day = EncodeDate(2025, 3, 15);

// Moments Day + j x 4 minutes for the given samples.
std::vector<double> Moments(std::size_t n)
{
    // FindCrossings reads moments and elevations as parallel arrays, so the tests below size this
    // one from the elevation list.
    std::vector<double> t(n);
    for (std::size_t j = 0; j < n; ++j)
        t[j] = Day + j * Step;
    return t;
}

// Crossing times come back as fractions of a day without the date. In seconds a tolerance of 1e-3
// is a millisecond, which leaves room for the digits lost when a small time is added to a whole
// date.
double Seconds(double timeOfDay) { return timeOfDay * 86400.0; }

}  // namespace

// A tie goes to the even hour, so 12:30 gives 12 but 13:30 gives 14. From 23:30 on the result is
// 24, which is still a valid index because the hourly tables run past midnight.
TEST(HourIndex, RoundsMinutesToTheNearestHourTiesToEven)
{
    const struct { int h, m, s; int expected; } cases[] = {
        {0, 0, 0, 0},   {0, 29, 0, 0},   {0, 30, 0, 0},   {0, 31, 0, 1},   {1, 30, 0, 2},
        {12, 30, 0, 12}, {13, 30, 0, 14}, {23, 30, 0, 24}, {23, 59, 59, 24}, {0, 29, 59, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HourIndexOf(EncodeDateTime(2025, 12, 21, c.h, c.m, c.s)), c.expected)
            << c.h << ":" << c.m << ":" << c.s;
}

TEST(Crossings, StraightLineThroughThePairGivesTheTime)
{
    // Rises through 0 a quarter of the way from sample 1 to 2 (1 minute after
    // 00:04), sets three quarters of the way from sample 4 to 5.
    const std::vector<double> e = {-3, -1, 3, 5, 1, -0.33333333333333333};
    // From -1 to 3 the threshold lies 1/4 of the way, 1 minute after sample 1 at 00:04. From 1 to
    // -1/3 it lies 1 / (4/3) = 3/4 of the way, 3 minutes after sample 4 at 00:16.
    const auto t = Moments(e.size());
    const Crossings c = FindCrossings(t, e, 0.0);
    EXPECT_EQ(c.count, 2);
    ASSERT_TRUE(c.rise && c.set);
    EXPECT_NEAR(Seconds(*c.rise), 5 * 60, 1e-3);
    EXPECT_NEAR(Seconds(*c.set), 16 * 60 + 3 * 60, 1e-3);
    EXPECT_EQ(CrossingText(*c.rise), "00:05 UT");
    EXPECT_EQ(CrossingText(*c.set), "00:19 UT");
}

TEST(Crossings, NonZeroThresholdAndFallingOnly)
{
    // -10 degrees crossed downward midway between samples 0 and 1 (00:02).
    const std::vector<double> e = {-9, -11, -12};
    const auto t = Moments(e.size());
    // The crossing must be measured from the threshold, not from zero: -9 and -11 lie one degree
    // either side of -10, which gives half of 4 minutes, or 120 seconds. No elevation here changes
    // sign.
    const Crossings c = FindCrossings(t, e, -10.0);
    EXPECT_EQ(c.count, 1);
    EXPECT_FALSE(c.rise);
    ASSERT_TRUE(c.set);
    EXPECT_NEAR(Seconds(*c.set), 120, 1e-3);
}

TEST(Crossings, ACrossingExactlyAtASampleGivesOneTime)
{
    for (double sign : {1.0, -1.0}) {
        // With sign 1 the samples are -2, 0, 2 and the crossing is a rise; with sign -1 they are
        // 2, 0, -2 and it is a set. Sample 1 sits on the threshold at 240 seconds either way.
        const std::vector<double> e = {-sign * 2, 0.0, sign * 2};
        const auto t = Moments(e.size());
        const Crossings c = FindCrossings(t, e, 0.0);
        // The count is of sample pairs that meet the threshold, not of distinct moments, so it can
        // exceed the number of times found.
        EXPECT_EQ(c.count, 2) << sign;  // both pairs touch the threshold ...
        const auto& found = sign > 0 ? c.rise : c.set;
        const auto& other = sign > 0 ? c.set : c.rise;
        ASSERT_TRUE(found) << sign;     // ... and give the same moment
        EXPECT_NEAR(Seconds(*found), 240, 1e-3) << sign;
        EXPECT_FALSE(other) << sign;
    }
}

TEST(Crossings, TheLastOfEachKindWins)
{
    const std::vector<double> e = {-1, 1, -1, 1, 3};
    const auto t = Moments(e.size());
    // Pairs 0 and 2 rise and pair 1 falls, each halfway. The rise at 0.5 steps is replaced by the
    // one at 2.5 steps (600 seconds), while all three still count.
    const Crossings c = FindCrossings(t, e, 0.0);
    EXPECT_EQ(c.count, 3);
    ASSERT_TRUE(c.rise && c.set);
    EXPECT_NEAR(Seconds(*c.rise), 2.5 * 240, 1e-3);
    EXPECT_NEAR(Seconds(*c.set), 1.5 * 240, 1e-3);
}

TEST(Crossings, ARiseBetween2400And2404GivesTheNextMorningsTime)
{
    // A day with a rise at 06:02 and a set at 18:02, then a rise at 24:02.
    std::vector<double> e(FineCount, -5.0);
    // Samples 90 (06:00) and 91 (06:04) straddle the rise, and 270 (18:00) and 271 (18:04) the
    // set, so both fall on the midpoint, two minutes past the hour.
    for (int j = 91; j <= 270; ++j)
        e[j] = 5.0;
    // The last step, from 24:00 to 24:04, belongs to the search as well. Its rise replaces the one
    // at 06:02 because the later one wins, and its time of day wraps from 24:02 to 00:02.
    e[361] = 5.0;
    const auto t = Moments(e.size());
    const Crossings c = FindCrossings(t, e, 0.0);
    ASSERT_TRUE(c.rise && c.set);
    EXPECT_EQ(CrossingText(*c.set), "18:02 UT");
    EXPECT_EQ(CrossingText(*c.rise), "00:02 UT");
}

TEST(Crossings, APairFlatOnTheThresholdHasNoTimeOfItsOwn)
{
    // The first pair reaches 0 at sample 1 (240 seconds) and the last pair leaves it at sample 2
    // (480 seconds), so the later one is kept. Between them the difference is zero, and
    // interpolating would divide by it.
    const std::vector<double> e = {-1, 0, 0, 1};
    const auto t = Moments(e.size());
    const Crossings c = FindCrossings(t, e, 0.0);
    ASSERT_TRUE(c.rise);
    EXPECT_NEAR(Seconds(*c.rise), 480, 1e-3);
    EXPECT_FALSE(c.set);
}

TEST(Crossings, TextTruncatesTheMinutes)
{
    // Rounding would turn 12:59:59.4 into 13:00; the text has to stay within the minute that has
    // begun.
    EXPECT_EQ(CrossingText((12 * 3600 + 59 * 60 + 59.4) / 86400.0), "12:59 UT");
    EXPECT_EQ(CrossingText(0.0), "00:00 UT");
    EXPECT_EQ(CrossingText((23 * 3600 + 59 * 60) / 86400.0), "23:59 UT");
}

// ------------------------------------------------------------------ day phases

namespace {

// A day whose Sun rises steadily until 12:00 and sinks after it, with a flat
// hour from 20:00 to 21:00.
SunMoonTables PhaseDay()
{
    SunMoonTables t;
    for (int i = 0; i < HourCount; ++i) {
        t.HourTime[i] = Day + i / 24.0;
        t.SunElevationTable[i] = i <= 12 ? -30 + 5 * i : 30 - 5 * (i - 12);
    }
    // Hour 20 is -10 and hour 21 would be -15. Copying the value makes one interval in which the
    // Sun neither rises nor sinks.
    t.SunElevationTable[21] = t.SunElevationTable[20];
    return t;
}

}  // namespace

// The elevation is passed in separately and need not match the table, which serves to tell a
// rising Sun from a sinking one. Between -18 and -6 that decides Dawn or Dusk; on the flat hour,
// or at a moment outside the table, neither applies and the name is empty. The edges belong to
// these names: 6 is still golden, -4 and -6 are blue, -18 is still twilight.
TEST(DayPhaseName, EveryEdge)
{
    const SunMoonTables t = PhaseDay();
    const TDateTime morning = Day + 5.5 / 24, evening = Day + 15.5 / 24, flat = Day + 20.5 / 24;
    const struct { double el; TDateTime when; const char* name; } cases[] = {
        {6.0, morning, "Golden hour"}, {6.01, morning, "Daytime"},   {45, evening, "Daytime"},
        {-3.99, morning, "Golden hour"}, {-4.0, morning, "Blue hour"}, {-6.0, evening, "Blue hour"},
        {-6.1, morning, "Dawn"},       {-6.1, evening, "Dusk"},     {-18.0, evening, "Dusk"},
        {-18.0, morning, "Dawn"},      {-18.1, evening, "Nighttime"}, {-60, morning, "Nighttime"},
        {-10, flat, ""},               {-10, Day - 0.5, ""},        {-10, Day + 1.5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayPhaseName(t, c.el, c.when), c.name) << c.el << " at " << (c.when - Day) * 24 << " h";
}

// Each lower limit belongs to the brighter class: -6 is still civil and -6.01 is nautical. NaN
// fails every ordered comparison, so without a case of its own it would drop through to whichever
// name comes last.
TEST(TwilightName, EveryEdge)
{
    const struct { double el; const char* name; } cases[] = {
        {45, "Day"},
        {0, "Day"},
        {-0.01, "Civil Twilight"},
        {-6, "Civil Twilight"},
        {-6.01, "Nautical Twilight"},
        {-12, "Nautical Twilight"},
        {-12.01, "Astronomical Twilight"},
        {-18, "Astronomical Twilight"},
        {-18.01, "Night"},
        {-90, "Night"},
        {std::numeric_limits<double>::quiet_NaN(), "NA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TwilightName(c.el), c.name) << c.el;
}

// ------------------------------------------------------------------ whole days

TEST(SunMoonTables, HourlyTablesCoverTheDayAndOneHourMore)
{
    SunMoonTables t;
    CalcSunMoonTables(t, EncodeDateTime(2025, 3, 20, 13, 30, 0), 69.6492, 18.9553);
    // The table starts at 00:00 of the day even though the moment passed in is 13:30. That moment
    // only sets HourIndex, where 13.5 rounds to the even 14.
    EXPECT_DOUBLE_EQ(t.HourTime[0], EncodeDate(2025, 3, 20));
    EXPECT_NEAR((t.HourTime[25] - t.HourTime[0]) * 24, 25, 1e-9);
    EXPECT_EQ(t.HourIndex, 14);
    double lo = 90, hi = -90;
    for (int i = 0; i < HourCount; ++i)
        for (double e : {t.SunElevationTable[i], t.MoonElevationTable[i]}) {
            lo = std::fmin(lo, e);
            hi = std::fmax(hi, e);
        }
    // One pair of limits covers both bodies, so a deep Moon can set the minimum while the Sun sets
    // the maximum, or the reverse. The limits are exactly the extremes of the hourly samples.
    EXPECT_DOUBLE_EQ(t.MinElevation, lo);
    EXPECT_DOUBLE_EQ(t.MaxElevation, hi);
    // At the equinox the Sun culminates at about 90 - 69.65 = 20.35 degrees
    // (10:44 UT at this longitude; the 11:00 sample is the highest).
    double sunHigh = -90;
    for (double e : t.SunElevationTable)
        sunHigh = std::fmax(sunHigh, e);
    EXPECT_DOUBLE_EQ(sunHigh, t.SunElevationTable[11]);
    EXPECT_NEAR(sunHigh, 20.35, 0.3);
}

TEST(SunMoonTables, MidnightSunAndPolarNightAt78North)
{
    SunMoonTables summer;
    // The Sun's lowest point here is about 78.22 + 23.44 - 90 = 11.7 degrees, above both the
    // horizon and the -10 degree limit.
    CalcSunMoonTables(summer, EncodeDateTime(2025, 6, 21, 12, 0, 0), 78.2232, 15.6469);
    EXPECT_EQ(summer.SunRiseText, "-");
    EXPECT_EQ(summer.SunSetText, "No set");
    EXPECT_FALSE(summer.DarkLimitFound);
    EXPECT_FALSE(summer.SunRiseMinus10Time);
    EXPECT_FALSE(summer.SunSetMinus10Time);

    SunMoonTables winter;
    // The highest point is about 90 - 78.22 - 23.44 = -11.7 degrees, below -10. DarkLimitFound
    // therefore means that a crossing exists, not that the day is dark or light.
    CalcSunMoonTables(winter, EncodeDateTime(2025, 12, 21, 12, 0, 0), 78.2232, 15.6469);
    EXPECT_EQ(winter.SunRiseText, "No rise");
    EXPECT_EQ(winter.SunSetText, "-");
    EXPECT_FALSE(winter.DarkLimitFound);  // the Sun stays below -10 all day
}

TEST(SunMoonTables, AMidnightSunThatDipsBelowTheHorizonHasNotSet)
{
    // Longyearbyen, 2025-04-18: the Sun's lowest point is about -0.6 degrees,
    // above the rise-and-set elevation of -0.833, and it is at -0.5 at 00:00.
    SunMoonTables t;
    CalcSunMoonTables(t, EncodeDateTime(2025, 4, 18, 12, 0, 0), 78.2232, 15.6469);
    // This makes sure the case is the awkward one: the day starts below zero but above -0.833.
    // Choosing between "No set" and "No rise" by the sign of the elevation would give the wrong
    // text.
    ASSERT_LT(t.SunElevationTable[0], 0.0);
    EXPECT_EQ(t.SunRiseText, "-");
    EXPECT_EQ(t.SunSetText, "No set");
}

TEST(SunMoonTables, ADayWithOneDarkLimitKeepsNoneFromTheDayBefore)
{
    // Tromso, 2025-08-28 has both -10 degree crossings; 08-29 only the evening
    // one (21:20 UT, the first dark night of the autumn). Same tables object.
    SunMoonTables t;
    // The tables object is reused on purpose. The optional times are only filled when a crossing
    // is found, so each calculation has to clear them first or the previous day's limits would
    // remain.
    CalcSunMoonTables(t, EncodeDateTime(2025, 8, 28, 12, 0, 0), 69.6492, 18.9553);
    ASSERT_TRUE(t.DarkLimitFound);
    EXPECT_TRUE(t.SunSetMinus10Time);
    CalcSunMoonTables(t, EncodeDateTime(2025, 8, 29, 12, 0, 0), 69.6492, 18.9553);
    EXPECT_TRUE(t.DarkLimitFound);
    EXPECT_FALSE(t.SunRiseMinus10Time);
    ASSERT_TRUE(t.SunSetMinus10Time);
    // The time is a fraction of a day, and 1280.8 minutes is 21:20.8.
    EXPECT_NEAR(*t.SunSetMinus10Time * 1440, 1280.8, 2.0);
    // And a day without any crossing clears both.
    CalcSunMoonTables(t, EncodeDateTime(2025, 6, 21, 12, 0, 0), 69.6492, 18.9553);
    EXPECT_FALSE(t.DarkLimitFound);
    EXPECT_FALSE(t.SunRiseMinus10Time);
    EXPECT_FALSE(t.SunSetMinus10Time);
}

// ------------------------------------------------------------------ independent reference

namespace {

struct Event {
    const char* what;
    const char* prefix;       // column prefix in the reference table
    double tolerance;         // minutes
};

// Minutes after 00:00 of "hh:mm UT", or -1 for any other text.
double TextMinutes(const std::string& s)
{
    int h = 0, m = 0;
    // sscanf counts only the converted numbers and does not report a missing " UT", so the length
    // is checked too. Texts such as "-" and "No rise" convert nothing and give -1.
    if (std::sscanf(s.c_str(), "%2d:%2d UT", &h, &m) != 2 || s.size() != 8)
        return -1;
    return h * 60 + m;
}

// Distance of two times of day in minutes, across midnight.
double MinuteGap(double a, double b)
{
    // For 1439 and 1 the plain difference is 1438, and the shorter way round is 2 minutes.
    const double d = std::fmod(std::fabs(a - b), 1440.0);
    return std::fmin(d, 1440.0 - d);
}

}  // namespace

TEST(SunMoonTables, RiseSetAndDarkLimitsAgreeWithAnIndependentEphemeris)
{
    testdata::Table ref;
    ASSERT_TRUE(testdata::ReadTable(std::string(GLIMMERFALL_SOURCE_DIR) +
                                        "/tests/skyviews/data/rise_set_reference.csv",
                                    ref));
    // A shortened table would otherwise pass with little compared.
    ASSERT_GE(ref.rows.size(), 1800u);
    // A missing column stops the test here; otherwise -1 would be used as an index into the row.
    auto col = [&ref](const std::string& name) {
        const int c = ref.Column(name);
        if (c < 0)
            throw std::runtime_error("no column " + name);
        return c;
    };
    // A row shorter than the header reads as an empty field, which the loop below treats as no
    // such crossing.
    auto cell = [](const std::vector<std::string>& row, int c) { return c < int(row.size()) ? row[c] : ""; };

    int compared[3] = {}, noEvent[3] = {};
    double worst[3] = {};
    for (const auto& row : ref.rows) {
        const double lat = testdata::Num(row[col("lat")]), lon = testdata::Num(row[col("lon")]);
        const int y = int(testdata::Num(row[col("year")])), mo = int(testdata::Num(row[col("month")])),
                  d = int(testdata::Num(row[col("day")]));
        SunMoonTables t;
        CalcSunMoonTables(t, EncodeDateTime(y, mo, d, 12, 0, 0), lat, lon);
        // These fixed positions only label failure messages; the compared values are found by
        // column name.
        const std::string where = row[0] + " " + row[3] + "-" + row[4] + "-" + row[5];

        const struct {
            const char* prefix;
            double tolerance, margin;  // minutes; degrees of clear distance for "no crossing"
            std::string riseText, setText;
            std::optional<double> rise, set;  // minutes, for the dark limits
            bool textual;
        } events[3] = {
            {"sun", 2.0, 0.1, t.SunRiseText, t.SunSetText, {}, {}, true},
            {"sun10", 2.0, 0.1, "", "", t.SunRiseMinus10Time, t.SunSetMinus10Time, false},
            {"moon", 5.0, 0.3, t.MoonRiseText, t.MoonSetText, {}, {}, true},
        };
        // Same order as the events array and the counters: index 0 is the Sun's rise and set, 1
        // the dark limit, 2 the Moon.
        const double thresholds[3] = {SunRiseSetElevation, DarkLimitElevation, MoonRiseSetElevation};
        for (int k = 0; k < 3; ++k) {
            const auto& ev = events[k];
            const std::string p = ev.prefix;
            // The dark limit has its own count and time columns under "sun10" but shares the Sun's
            // elevation columns.
            const std::string body = k == 2 ? "moon" : "sun";
            const int count = int(testdata::Num(row[col(p + "_count")]));
            const double lo = testdata::Num(row[col(body + "_min")]), hi = testdata::Num(row[col(body + "_max")]);
            const double h = thresholds[k];
            // A day without a crossing is judged only when the body clears the threshold by the
            // margin: for sunrise the minimum must be above -0.733 or the maximum below -0.933. A
            // closer graze could go either way in the two calculations, so it goes on to the loop
            // below, where empty times are skipped.
            if (count == 0 && (lo > h + ev.margin || hi < h - ev.margin)) {
                // The body stays on one side of the threshold all day.
                ++noEvent[k];
                if (ev.textual) {
                    // Since the body stays on one side all day, a single elevation is enough to
                    // tell which side.
                    const bool up = testdata::Num(row[col(body + "_el0")]) > h;
                    EXPECT_EQ(ev.riseText, up ? "-" : "No rise") << p << " " << where;
                    EXPECT_EQ(ev.setText, up ? "No set" : "-") << p << " " << where;
                } else {
                    EXPECT_FALSE(t.DarkLimitFound) << where;
                    EXPECT_FALSE(ev.rise) << where;
                    EXPECT_FALSE(ev.set) << where;
                }
                continue;
            }
            for (const char* kind : {"_rise", "_set"}) {
                const std::string time = cell(row, col(p + kind)), rate = cell(row, col(p + kind + "_rate"));
                if (time.empty())
                    continue;
                const double refMin = testdata::Num(time);
                // Only brisk crossings, away from the ends of the 00:00 .. 24:04 span.
                if (std::fabs(testdata::Num(rate)) < 0.05 || refMin < 6 || refMin > 1438)
                    continue;
                // kind is a character pointer, so it is made a string to compare the text and not
                // the address.
                const bool rise = std::string(kind) == "_rise";
                double got = -1;
                if (ev.textual) {
                    got = TextMinutes(rise ? ev.riseText : ev.setText);
                    ASSERT_GE(got, 0) << p << kind << " " << where;
                    got += 0.5;  // the text truncates the minute
                } else {
                    const auto& v = rise ? ev.rise : ev.set;
                    ASSERT_TRUE(v) << p << kind << " " << where;
                    got = *v * 1440;
                }
                // A crossing just after 24:00 is reported as an early morning time: 1437 against
                // 1.5 is a gap of 4.5 minutes, not 1435.5.
                const double gap = MinuteGap(got, refMin);
                // The true time lies up to half a minute either side of the middle of the printed
                // minute, hence the extra 0.5 for texts.
                EXPECT_LE(gap, ev.tolerance + (ev.textual ? 0.5 : 0)) << p << kind << " " << where;
                worst[k] = std::fmax(worst[k], gap);
                ++compared[k];
            }
        }
    }
    std::printf("rise/set against astronomy-engine, %zu site-days:\n", ref.rows.size());
    const char* names[3] = {"Sun -0.833", "Sun -10", "Moon 0"};
    for (int k = 0; k < 3; ++k)
        std::printf("  %-10s %5d crossings compared, worst %.2f min; %d days without any\n", names[k], compared[k],
                    worst[k], noEvent[k]);
    // The loop skips many rows, so these floors keep the test from passing with almost nothing
    // compared.
    EXPECT_GT(compared[0], 1000);
    EXPECT_GT(compared[1], 1000);
    EXPECT_GT(compared[2], 1000);
    EXPECT_GT(noEvent[0], 200);
    EXPECT_GT(noEvent[2], 50);
}
