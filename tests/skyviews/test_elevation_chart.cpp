// The Sun and Moon elevation chart, painted offscreen.
#include "skyviews/ElevationChart.h"

#include "astro/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace skyviews;

// Feeds hand-made or calculated hour tables to the elevation chart and checks what comes back:
// single pixels of the image, the list of texts in drawing order, and the flags for drawn, failed
// and picked. FlatTables builds a day of constant elevations, Input wraps it with a site, and
// DrawSunMoonElevationChart paints it without a window. Expected pixel rows come from
// ElevationScaleFor, called with the same smallest elevation as the tables, so the two must stay
// in step. The scale and the irradiance estimate are also checked on their own.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const TDateTime Day = astro::EncodeDate(2025, 12, 21);

// Hand-made tables: the Sun at `sun` and the Moon at `moon` degrees all day,
// with the smallest elevation `low` at 00:00 (of the Moon) so the scale is set.
SunMoonTables FlatTables(double sun, double moon, double low, int hour = 5)
{
    // The two curves are constant except for the Moon at hour 0. `low` must not exceed the larger
    // of `sun` and `moon`, because MaxElevation leaves it out.
    SunMoonTables t;
    for (int i = 0; i < HourCount; ++i) {
        // Times count in days, so one hour is 1/24.
        t.HourTime[i] = Day + i / 24.0;
        t.SunElevationTable[i] = sun;
        t.MoonElevationTable[i] = moon;
    }
    // Must follow the loop, which would otherwise overwrite hour 0 with `moon`.
    t.MoonElevationTable[0] = low;
    t.MinElevation = std::fmin(low, std::fmin(sun, moon));
    t.MaxElevation = std::fmax(sun, moon);
    t.HourIndex = hour;
    t.SunRiseText = "No rise";
    t.SunSetText = "-";
    t.MoonRiseText = "-";
    t.MoonSetText = "No set";
    return t;
}

ElevationChartInput Input(const SunMoonTables& t)
{
    ElevationChartInput in;
    in.tables = t;
    in.kpValue = 3;
    in.siteLatitude = 69.6492;
    in.siteLongitude = 18.9553;
    in.siteLine = QStringLiteral("N69 E18");
    return in;
}

// The value written right of a label of the information table.
QString ValueAfter(const QStringList& texts, const QString& label)
{
    const int i = texts.lastIndexOf(label);
    return i >= 0 && i + 1 < texts.size() ? texts[i + 1] : QStringLiteral("<none>");
}

// The green range shuts out pure red and white, and the red floor shuts out the half-transparent
// brown ground, whose stored red is only about 83.
bool IsOrange(QRgb c) { return qAlpha(c) > 100 && qRed(c) > 150 && qGreen(c) > 60 && qGreen(c) < 200 && qBlue(c) < 60; }

}  // namespace

TEST(ElevationScale, BottomSpanAndLabelStep)
{
    // Worked row: -45 x 1.5 = -67.5 rounds to -68, div 10 gives -6, and one further ten down gives
    // -70. The span is 90 minus the bottom, here 160; the label step is still 20 at a span of 150
    // but 40 at 160.
    const struct { double min; int bottom, span, step; } cases[] = {
        {-35, -60, 150, 20},   // Round(-52.5) = -52 (ties to even), div 10 = -5
        {-70, -90, 180, 40},   // -110 raised to -90
        {3, -10, 100, 20},     // both bodies up all day
        {10, -10, 100, 20},    // 0 is not negative
        {-5, -10, 100, 20},    // Round(-7.5) = -8, div 10 = 0
        {-7, -20, 110, 20},    // Round(-10.5) = -10
        {-45, -70, 160, 40},
        {-90, -90, 180, 40},
    };
    for (const auto& c : cases) {
        const ElevationScale s = ElevationScaleFor(c.min);
        EXPECT_EQ(s.Bottom, c.bottom) << c.min;
        EXPECT_EQ(s.Span, c.span) << c.min;
        EXPECT_EQ(s.LabelStep, c.step) << c.min;
        // Whatever the bottom, 90 degrees lies at row 70 and the bottom at row 310, so the plot is
        // 240 pixels high.
        EXPECT_DOUBLE_EQ(s.Y(90), 70) << c.min;
        EXPECT_DOUBLE_EQ(s.Y(s.Bottom), 310) << c.min;
    }
    EXPECT_DOUBLE_EQ(ElevationScaleFor(-35).Y(0), 70 + 240 * 90 / 150.0);
    // NaN has no usable rounding to a whole bottom, so it has to be refused with an exception.
    EXPECT_THROW(ElevationScaleFor(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
}

TEST(ElevationChart, LabelsForBottomMinus60)
{
    const ElevationChart c = DrawSunMoonElevationChart(Input(FlatTables(20, 40, -35)));
    ASSERT_TRUE(c.drawn);
    ASSERT_FALSE(c.failed);
    const QStringList expected = {"-60", "-40", "-20", "  0", " 20", " 40", " 60", " 80"};
    ASSERT_GE(c.texts.size(), expected.size());
    // Elevation labels are recorded first, from the bottom upwards and padded to three characters;
    // the hour labels follow directly.
    EXPECT_EQ(c.texts.mid(0, expected.size()), expected);
    EXPECT_EQ(c.texts.mid(expected.size(), 5),
              QStringList({"00:00", "06:00", "12:00", "18:00", "00:00"}));
}

TEST(ElevationChart, FlatTablesDrawNothing)
{
    SunMoonTables t = FlatTables(10, 10, 10);
    // Equal extremes are the condition under test: the chart then returns a null image.
    t.MinElevation = t.MaxElevation = 10;
    const ElevationChart c = DrawSunMoonElevationChart(Input(t));
    EXPECT_FALSE(c.drawn);
    EXPECT_TRUE(c.image.isNull());
}

TEST(ElevationChart, PlotIsClearAboveTheHorizonAndBrownBelow)
{
    const ElevationChart c = DrawSunMoonElevationChart(Input(FlatTables(20, 40, -35)));
    ASSERT_EQ(c.image.size(), QSize(450, 675));
    const ElevationScale s = ElevationScaleFor(-35);
    // Between grid lines and away from the curves.
    EXPECT_EQ(qAlpha(c.image.pixel(300, int(s.Y(70)))), 0);
    // With 1.6 pixels per degree, -50 lies at row 294, midway between the grid rows 278 and 310.
    const QRgb ground = c.image.pixel(300, int(s.Y(-50)));
    EXPECT_NEAR(qAlpha(ground), 128, 2);
    // The stored channels are premultiplied: at alpha 128 a red of 165 is kept as about 83, so it
    // must be divided back before comparing.
    const QColor g = QColor::fromRgba(qUnpremultiply(ground));
    EXPECT_NEAR(g.red(), 0xA5, 3);
    EXPECT_NEAR(g.green(), 0x2A, 3);
    // The white frame.
    EXPECT_EQ(c.image.pixel(230, 70), 0xFFFFFFFFu);
    EXPECT_EQ(c.image.pixel(70, 200), 0xFFFFFFFFu);
}

TEST(ElevationChart, AClickMidwayBetweenTheCurvesAnnouncesTheMoon)
{
    // Bottom -60: y(e) = 70 + 1.6 (90 - e): the Sun at 20 lies at 182, the Moon at 40 at 150.
    ElevationChartInput in = Input(FlatTables(20, 40, -35));
    // The midpoint of rows 150 and 182 is 166, an equal distance of 16 from both, and the tie goes
    // to the Moon. One row lower the Sun is nearer, 15 against 17.
    const struct { int y; int body; const char* text; } cases[] = {
        {166, 1, "Moon elevation 40.0 degrees at 5 UT"},
        {167, 0, "Sun elevation 20.0 degrees at 5 UT"},
        {100, 1, "Moon elevation 40.0 degrees at 5 UT"},
        {300, 0, "Sun elevation 20.0 degrees at 5 UT"},
    };
    for (const auto& k : cases) {
        in.clickY = k.y;
        const ElevationChart c = DrawSunMoonElevationChart(in);
        EXPECT_EQ(c.pickedBody, k.body) << k.y;
        EXPECT_EQ(c.announcement, QString::fromLatin1(k.text)) << k.y;
        // The red ring of radius 24 about the chosen point, above it.
        const double xh = 70 + 5 * 320 / 24.0, yp = k.body == 1 ? 150 : 182;
        const QRgb ring = c.image.pixel(int(xh), int(yp - 24));
        EXPECT_GT(qRed(ring), 200) << k.y;
        EXPECT_LT(qGreen(ring), 80) << k.y;
    }
    // A clickY of 0 stands for no click, so nothing is picked or announced.
    in.clickY = 0;
    const ElevationChart none = DrawSunMoonElevationChart(in);
    EXPECT_EQ(none.pickedBody, -1);
    EXPECT_TRUE(none.announcement.isEmpty());
}

TEST(ElevationChart, NoDarkPeriodMarksWithoutAMinus10Crossing)
{
    SunMoonTables t = FlatTables(40, 60, 30);   // bottom -10: y(-10) is the frame's foot
    t.DarkLimitFound = false;
    const ElevationChart c = DrawSunMoonElevationChart(Input(t));
    for (const QString& s : c.texts) {
        EXPECT_NE(s, QStringLiteral("T1"));
        EXPECT_NE(s, QStringLiteral("T2"));
        EXPECT_FALSE(s.startsWith(QString::fromUtf8("-10\u00B0"))) << s.toStdString();
    }
}

TEST(ElevationChart, DarkPeriodMarksOnlyTheLimitsTheDayHas)
{
    SunMoonTables t = FlatTables(20, 40, -35);
    t.DarkLimitFound = true;
    // Limits are fractions of a day: 21:20 is 1280 / 1440. The sunrise limit stays unset, so the
    // text shows T1 without a time.
    t.SunSetMinus10Time = (21 * 60 + 20) / 1440.0;   // 21:20 UT
    const ElevationChart c = DrawSunMoonElevationChart(Input(t));
    EXPECT_FALSE(c.texts.contains(QStringLiteral("T1")));
    EXPECT_TRUE(c.texts.contains(QStringLiteral("T2")));
    EXPECT_TRUE(c.texts.contains(QString::fromUtf8("-10\u00B0 @ T1 - T2 21:20")));
    const ElevationScale s = ElevationScaleFor(-35);
    // The dotted line of T2 at x = 70 + (320/24) x 21.333, none at 07:00.
    const int x2 = int(std::lround(70 + 320 / 24.0 * (21 + 20 / 60.0)));
    bool dotted = false, stray = false;
    // Scans from just below the horizon row, 214, to short of the frame's foot at 310. The Sun's
    // curve at row 182 stays outside, and one orange pixel suffices because a dotted line has
    // gaps.
    for (int y = int(s.Y(0)) + 2; y < 300; ++y) {
        dotted = dotted || IsOrange(c.image.pixel(x2, y));
        stray = stray || IsOrange(c.image.pixel(int(70 + 320 / 24.0 * 7), y));
    }
    EXPECT_TRUE(dotted);
    EXPECT_FALSE(stray);

    // The same tables now hold both limits, so both marks must appear.
    t.SunRiseMinus10Time = (7 * 60 + 5) / 1440.0;
    const ElevationChart both = DrawSunMoonElevationChart(Input(t));
    EXPECT_TRUE(both.texts.contains(QStringLiteral("T1")));
    EXPECT_TRUE(both.texts.contains(QString::fromUtf8("-10\u00B0 @ T1 07:05 T2 21:20")));
}

TEST(ElevationChart, SunBelowTheHorizonKeepsItsSymbolAndHasNoIrradiance)
{
    // Tromso at noon UT of the winter solstice: the Sun at about -3 degrees.
    SunMoonTables t;
    // The coordinates must equal those in Input, so that tables and chart describe one site.
    CalcSunMoonTables(t, astro::EncodeDateTime(2025, 12, 21, 12, 0, 0), 69.6492, 18.9553);
    ElevationChartInput in = Input(t);
    const ElevationChart c = DrawSunMoonElevationChart(in);
    ASSERT_FALSE(c.failed);
    EXPECT_EQ(ValueAfter(c.texts, QStringLiteral("Irradiance")), QStringLiteral("-"));
    EXPECT_EQ(ValueAfter(c.texts, QStringLiteral("Time")), QStringLiteral("12:00:00 UT"));
    EXPECT_EQ(ValueAfter(c.texts, QStringLiteral("Period")), QStringLiteral("Blue hour"));
    EXPECT_TRUE(c.texts.contains(QStringLiteral("-Civil Twilight-")));
    EXPECT_TRUE(c.texts.contains(QStringLiteral("21.12.2025")));
    EXPECT_TRUE(c.texts.contains(QStringLiteral("N69 E18")));
    EXPECT_TRUE(c.siteLineDrawn);
    // The calculated minimum sets the scale here, not a fixed -35.
    const ElevationScale s = ElevationScaleFor(t.MinElevation);
    // The disc's rim, 7 pixels right of the centre (clear of the face).
    const QRgb disc = c.image.pixel(int(HourX(12) + 7), int(s.Y(t.SunElevationTable[12])));
    EXPECT_TRUE(IsOrange(disc)) << std::hex << disc;
}

TEST(ElevationChart, AnErrorKeepsThePartDrawn)
{
    SunMoonTables t = FlatTables(20, 40, -35);
    t.HourIndex = 30;   // no such column
    const ElevationChart c = DrawSunMoonElevationChart(Input(t));
    // The error is reported through `failed` rather than thrown to the caller, and `drawn` stays
    // true beside it.
    EXPECT_TRUE(c.drawn);
    EXPECT_TRUE(c.failed);
    EXPECT_EQ(c.image.pixel(230, 70), 0xFFFFFFFFu);   // the frame came before the error
    // The site line comes after the failing step, so it is never reached.
    EXPECT_FALSE(c.siteLineDrawn);
}

TEST(Irradiance, MeinelWithKastenYoungAirMass)
{
    // The air mass grows from about 1 at the zenith to about 2 at 30 degrees and 5.6 at 10, which
    // is why the estimate falls faster near the horizon.
    EXPECT_EQ(std::lround(IrradianceEstimate(90)), 1042);
    EXPECT_EQ(std::lround(IrradianceEstimate(30)), 842);
    EXPECT_EQ(std::lround(IrradianceEstimate(10)), 474);
}
