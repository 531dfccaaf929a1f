// The Moon's phase by age and the small Moon picture.
#include "skyviews/MoonPicture.h"

#include "astro/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace skyviews;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The mean synodic month at J2000.0 (C = 0).
constexpr double P = 29.5305888531;

QImage Straight(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

bool Yellow(QRgb c) { return c == 0xFFFFFF00u; }
// The dark disc: black at opacity 0.5.
bool Dark(QRgb c) { return qAlpha(c) >= 126 && qAlpha(c) <= 129 && (c & 0xFFFFFF) == 0; }

}  // namespace

TEST(MoonPhase, WindowsOfEveryName)
{
    const struct {
        double age;
        int index;
        const char* name;
    } cases[] = {
        {0, 1, "New"},
        {1, 1, "New"},
        {1.0001, 1, "Waxing Crescent"},
        {P / 4 - 1.0001, 1, "Waxing Crescent"},
        {P / 4 - 1, 1, "First Quarter"},
        {P / 4 + 1, 1, "First Quarter"},
        {P / 4 + 1.0001, 1, "Waxing Gibbous"},
        {P / 2 - 1.0001, 1, "Waxing Gibbous"},
        {P / 2 - 1, 1, "Full"},
        {P / 2, 1, "Full"},
        {std::nextafter(P / 2, 100.0), 2, "Full"},
        {P / 2 + 1, 2, "Full"},
        {P / 2 + 1.0001, 2, "Waning Gibbous"},
        {3 * P / 4 - 1, 2, "Third Quarter"},
        {3 * P / 4 + 1, 2, "Third Quarter"},
        {3 * P / 4 + 1.0001, 2, "Waning Crescent"},
        {P - 1.0001, 2, "Waning Crescent"},
        {P - 1, 2, "New"},
        {P, 2, "New"},
    };
    for (const auto& c : cases) {
        const MoonPhase m = MoonPhaseOfAge(c.age, P);
        EXPECT_EQ(m.index, c.index) << c.age;
        EXPECT_EQ(m.name, QString::fromLatin1(c.name)) << c.age;
    }
}

TEST(MoonPhase, AgeZeroAtTheReferenceNewMoon)
{
    const MoonPhase m = GetMoonPhase(astro::EncodeDateTime(2000, 1, 6, 18, 14, 0));
    EXPECT_DOUBLE_EQ(m.age, 0.0);
    EXPECT_EQ(m.index, 1);
    EXPECT_EQ(m.name, "New");
}

TEST(MoonPhase, SynodicMonthDriftsWithTheCentury)
{
    EXPECT_DOUBLE_EQ(SynodicMonth(2451545.0), P);
    // A century later: + 0.00000021621 - 0.000000000364.
    EXPECT_NEAR(SynodicMonth(2451545.0 + 36525), P + 0.00000021621 - 0.000000000364, 1e-13);
}

TEST(MoonPhase, MomentsBeforeTheReferenceComeBackIntoOneMonth)
{
    // Three days before the reference: age P - 3 (the month at that moment
    // differs from P by less than 1e-11 days).
    const MoonPhase before = GetMoonPhase(astro::EncodeDateTime(2000, 1, 3, 18, 14, 0));
    EXPECT_NEAR(before.age, P - 3, 1e-6);
    EXPECT_EQ(before.index, 2);
    EXPECT_EQ(before.name, "Waning Crescent");
    // Far before, and before the day count's zero: still inside 0..P.
    for (const astro::TDateTime t : {astro::EncodeDateTime(1950, 3, 1, 0, 0, 0), astro::EncodeDateTime(1890, 7, 4, 5, 0, 0)}) {
        const MoonPhase m = GetMoonPhase(t);
        EXPECT_GE(m.age, 0.0) << t;
        EXPECT_LE(m.age, m.period) << t;
        EXPECT_FALSE(m.name.isEmpty()) << t;
    }
}

TEST(MoonPhase, PublishedNewAndFullMoonsFallInTheirWindows)
{
    // Moments of new and full Moon from published tables (UT). The mean
    // month strays from the true one by well under a day.
    const struct {
        astro::TDateTime t;
        const char* name;
    } cases[] = {
        {astro::EncodeDateTime(2000, 1, 21, 4, 40, 0), "Full"},
        {astro::EncodeDateTime(2024, 1, 11, 11, 57, 0), "New"},
        {astro::EncodeDateTime(2024, 1, 25, 17, 54, 0), "Full"},
        {astro::EncodeDateTime(1999, 12, 22, 17, 31, 0), "Full"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetMoonPhase(c.t).name, QString::fromLatin1(c.name)) << c.t;
}

TEST(MoonIcon, NewMoonShowsOnlyTheDarkDiscAndItsRing)
{
    const QImage m = Straight(MakeMoonIcon(0.0, 1, 60));
    ASSERT_EQ(m.size(), QSize(49, 49));
    EXPECT_TRUE(Dark(m.pixel(24, 24)));
    // The ring of radius 14.7 (3 pixels wide) at the top, bottom, left and right.
    EXPECT_TRUE(Yellow(m.pixel(24, 9)));
    EXPECT_TRUE(Yellow(m.pixel(24, 39)));
    EXPECT_TRUE(Yellow(m.pixel(9, 24)));
    EXPECT_TRUE(Yellow(m.pixel(39, 24)));
    // Inside the ring no yellow at all.
    for (int y = 0; y < 49; ++y)
        for (int x = 0; x < 49; ++x)
            if (std::hypot(x + 0.5 - 24.5, y + 0.5 - 24.5) < 12.5) {
                EXPECT_TRUE(Dark(m.pixel(x, y))) << x << "," << y;
            }
    EXPECT_EQ(qAlpha(m.pixel(0, 0)), 0);
}

TEST(MoonIcon, HalfMoonLightsExactlyOneHalfChosenByIndexAndHemisphere)
{
    const struct {
        int index;
        double latitude;
        bool litLeft;
    } cases[] = {{2, 60, true}, {1, 60, false}, {1, -30, true}, {2, -30, false}, {2, 0, true}, {1, 0, false}};
    for (const auto& c : cases) {
        const QImage m = Straight(MakeMoonIcon(0.5, c.index, c.latitude));
        for (int y = 0; y < 49; ++y)
            for (int x = 0; x < 49; ++x) {
                if (x == 24 || std::hypot(x + 0.5 - 24.5, y + 0.5 - 24.5) >= 12.5)
                    continue;  // the middle column straddles the edge; the rim is the ring
                const bool left = x < 24;
                const QRgb px = m.pixel(x, y);
                EXPECT_TRUE(left == c.litLeft ? Yellow(px) : Dark(px))
                    << c.index << " " << c.latitude << " " << x << "," << y;
            }
    }
}

TEST(MoonIcon, FullMoonFillsTheDisc)
{
    const QImage m = Straight(MakeMoonIcon(1.0, 2, 60));
    for (int y = 0; y < 49; ++y)
        for (int x = 0; x < 49; ++x)
            if (std::hypot(x + 0.5 - 24.5, y + 0.5 - 24.5) < 14.0) {
                EXPECT_TRUE(Yellow(m.pixel(x, y))) << x << "," << y;
            }
}

TEST(MoonIcon, CrescentAndGibbousBoundedByTheHalfEllipse)
{
    // f = 0.25: the ellipse's half-width is 2 x 14.7 x 0.25 = 7.35, so on the
    // middle row the lit part runs from the rim to x = 24.5 - 7.35 = 17.15.
    const QImage crescent = Straight(MakeMoonIcon(0.25, 2, 60));
    EXPECT_TRUE(Yellow(crescent.pixel(14, 24)));
    EXPECT_TRUE(Dark(crescent.pixel(19, 24)));
    EXPECT_TRUE(Dark(crescent.pixel(24, 24)));
    // The crescent's horns reach towards the top and the bottom of the disc.
    // Row 12 (12 above the centre): lit between the rim at x = 16.0 and the
    // ellipse at x = 24.5 - 7.35 sqrt(1 - (12/14.7)^2) = 20.25.
    EXPECT_TRUE(Yellow(crescent.pixel(18, 12)));
    EXPECT_TRUE(Dark(crescent.pixel(23, 12)));
    // f = 0.75: lit from the left rim to x = 24.5 + 7.35 = 31.85.
    const QImage gibbous = Straight(MakeMoonIcon(0.75, 2, 60));
    EXPECT_TRUE(Yellow(gibbous.pixel(24, 24)));
    EXPECT_TRUE(Yellow(gibbous.pixel(30, 24)));
    EXPECT_TRUE(Dark(gibbous.pixel(34, 24)));
    // Mirrored for a waxing Moon in the north.
    const QImage waxing = Straight(MakeMoonIcon(0.75, 1, 60));
    EXPECT_TRUE(Yellow(waxing.pixel(48 - 30, 24)));
    EXPECT_TRUE(Dark(waxing.pixel(48 - 34, 24)));
}

TEST(MoonIcon, NoSeamInsideTheLitPart)
{
    // The lit part is one outline: no pixel inside it is less than fully lit.
    for (double f : {0.3, 0.5, 0.7, 0.95}) {
        const QImage m = Straight(MakeMoonIcon(f, 2, 60));
        for (int y = 17; y <= 31; ++y)
            EXPECT_TRUE(Yellow(m.pixel(14, y))) << f << " " << y;
    }
}
