// Fixed-point and exponent texts of numbers, written with "." whatever the
// locale.
#include "astro/DateTime.h"
#include "astro/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(NumberFormat, FixedPointRoundsOnceAtTheFirstLimit)
{
    struct Case {
        double value;
        int precision, decimals;
        const char* text;
    } cases[] = {
        {3, 4, 2, "3.00"},
        {5.678, 4, 2, "5.68"},
        {-26.74, 3, 1, "-26.7"},
        {69.6492, 4, 3, "69.650"},   // four significant digits, then zeros
        {18.9553, 4, 3, "18.960"},
        {4.545, 2, 0, "5"},          // one rounding: not 4.5 and then 4
        {4.45, 2, 0, "4"},
        {97.5, 4, 0, "98"},
        {-0.04, 3, 1, "0.0"},        // no sign on a value that rounds to zero
        {0, 4, 2, "0.00"},
        {9.996, 4, 2, "10.00"},
        {12346, 4, 0, "1.235E+004"}, // more integer digits than the precision
    };
    for (const Case& c : cases)
        EXPECT_EQ(astro::FormatFixed(c.value, c.precision, c.decimals), c.text)
            << c.value << " (" << c.precision << ", " << c.decimals << ")";
}

TEST(NumberFormat, NotANumberAndInfinity)
{
    EXPECT_EQ(astro::FormatFixed(std::nan(""), 4, 2), "NAN");
    EXPECT_EQ(astro::FormatFixed(std::numeric_limits<double>::infinity(), 4, 2), "INF");
    EXPECT_EQ(astro::FormatFixed(-std::numeric_limits<double>::infinity(), 4, 2), "-INF");
}

TEST(DateFormat, HourAndMinute)
{
    // 2026-12-21 is day 46377 after 1899-12-30.
    EXPECT_EQ(astro::FormatHourMinute(46377.0), "00:00");
    EXPECT_EQ(astro::FormatHourMinute(46377.0 + (9 * 60 + 5) / 1440.0), "09:05");
    EXPECT_EQ(astro::FormatHourMinute(46377.0 + (23 * 3600 + 59 * 60 + 59) / 86400.0), "23:59");
}
