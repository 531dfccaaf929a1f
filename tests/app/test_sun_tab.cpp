// The SUN tab in the window: the tables of the day shown, the background
// restart rule, the chart's click and the failure texts.
#include "AppTestSupport.h"

#include "astro/DateTime.h"
#include "skyviews/ElevationChart.h"

#include <QTest>

#include <gtest/gtest.h>

#include <limits>

using apptest::WindowFixture;

// GoogleTest finds this by argument-dependent lookup, so it has to stand in QString's own
// namespace, the global one. Without it a failed comparison would not print the text readably.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class SunTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = fx.MakeWindow();
        w->StartupStage = 2;   // normal running: clicks may speak
        // Half past thirteen lies midway between two hours; the tests below expect it to select
        // hour 14.
        w->CalcDateTime = astro::EncodeDateTime(2025, 12, 21, 13, 30, 0);
        w->SiteLatitude = 69.6492;
        w->SiteLongitude = 18.9553;
        w->Text2->SetText(QStringLiteral("site A"));
        w->Text1->SetText(QString());
        // The control is smaller than the 450 x 675 chart but has the same 2:3 shape, so a click
        // has to be scaled before it is looked up.
        w->Image59->resize(320, 480);
    }
    // Control coordinates of a chart pixel (the control has the chart's aspect ratio).
    QPointF At(double bx, double by) const
    {
        // Maps the last pixel onto the last pixel: chart x 449 gives 319 and chart y 674 gives
        // 479.
        return {bx * 319.0 / 449.0, by * 479.0 / 674.0};
    }
    // An opaque picture used as a marker: as long as its colour is still there, the background has
    // not been made again.
    static QImage Filled(QRgb c)
    {
        QImage img(320, 240, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor::fromRgba(c));
        return img;
    }
    WindowFixture fx;
    // Declared after fx, so the window is destroyed before the fixture whose services it uses.
    std::unique_ptr<app::TForm1> w;
};

}  // namespace

TEST_F(SunTab, EnteringComputesTheDayAndDrawsTheChart)
{
    w->CalcMoonSunElevation();
    EXPECT_EQ(w->HourIndex, 14);
    // The table starts at midnight of the day shown, not at the chosen hour.
    EXPECT_DOUBLE_EQ(w->HourTime[0], astro::EncodeDate(2025, 12, 21));
    // At this latitude the Sun stays below the horizon on the winter solstice.
    EXPECT_EQ(w->SunMoon.SunRiseText, "No rise");
    EXPECT_EQ(w->Image59->Image().size(), QSize(450, 675));
    EXPECT_EQ(w->Image59Hint, QStringLiteral("site A"));
    EXPECT_TRUE(w->Text1->Text().isEmpty());
}

TEST_F(SunTab, BackgroundIsMadeAgainForANewSiteLineOrAKpChartClick)
{
    w->Image66->SetImage(Filled(0xFFFF0000u));
    w->CalcMoonSunElevation();   // first drawing: the site line is new
    ASSERT_FALSE(w->Image66->Image().isNull());
    // A background just made is transparent at this pixel, so alpha 0 means the red marker was
    // replaced.
    EXPECT_EQ(qAlpha(w->Image66->Image().pixel(10, 10)), 0);

    w->Image66->SetImage(Filled(0xFFFF0000u));
    w->CalcMoonSunElevation();   // same site line, no Kp chart click: kept
    EXPECT_EQ(w->Image66->Image().pixel(10, 10), 0xFFFF0000u);

    // A click on the Kp chart leaves Tag at 1; setting it by hand gives the same state without
    // that chart.
    w->Image58->Tag = 1;
    w->CalcMoonSunElevation();
    EXPECT_EQ(qAlpha(w->Image66->Image().pixel(10, 10)), 0);

    // Cleared again, so that the new site line alone must cause the next restart.
    w->Image58->Tag = 0;
    w->Image66->SetImage(Filled(0xFFFF0000u));
    w->Text2->SetText(QStringLiteral("site B"));
    w->CalcMoonSunElevation();
    EXPECT_EQ(qAlpha(w->Image66->Image().pixel(10, 10)), 0);
    EXPECT_EQ(w->Image59Hint, QStringLiteral("site B"));
}

TEST_F(SunTab, ClickOnAnHourPicksItStopsTheClockAndAnnounces)
{
    w->CalcMoonSunElevation();
    // Started so that the click has a running clock to stop.
    w->Timer1->start();
    w->Image67->SetOpacity(0.5);
    // HourX gives the left border of the column. The border itself picks no hour, so the click
    // goes 6 pixels inside.
    const double x = skyviews::HourX(5) + 6;   // inside column 5
    w->Image59MouseDown(Qt::LeftButton, At(x, 300));
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->HourIndex, 5);
    EXPECT_DOUBLE_EQ(w->CalcDateTime, w->HourTime[5]);
    // Value 3 marks a moment chosen by hand, as the sliders and the Kp chart do; live time has 0.
    EXPECT_EQ(w->KpSource, 3);
    EXPECT_EQ(w->TimeOfDay1->Value(), 5 * 3600);
    EXPECT_EQ(w->TimeOfDay2->Value(), 5 * 3600);
    // Low on the chart: the Sun's curve lies below the Moon's at 05:00.
    ASSERT_FALSE(fx.speech->spoken.isEmpty());
    EXPECT_TRUE(fx.speech->spoken.last().endsWith(QStringLiteral(" degrees at 5 UT"))) << fx.speech->spoken.last().toStdString();
    // Tag carries the chart height of the click to the drawing code, which speaks and then resets
    // it to 0.
    EXPECT_EQ(w->Image59->Tag, 0);   // the announcement is made once
    EXPECT_DOUBLE_EQ(w->Image67->Opacity(), 1.0);
}

TEST_F(SunTab, HourTwentyFourIsPickedJustRightOfTheFrame)
{
    w->CalcMoonSunElevation();
    w->Image59MouseDown(Qt::LeftButton, At(393, 200));
    EXPECT_EQ(w->HourIndex, 24);
    // Hour 24 is midnight at the end of the day, so the moment has the next day's date.
    EXPECT_DOUBLE_EQ(w->CalcDateTime, astro::EncodeDate(2025, 12, 22));
}

TEST_F(SunTab, AClickOnAnHourBorderPicksNoHourButRedraws)
{
    w->CalcMoonSunElevation();
    const qint64 before = w->Image59->Image().cacheKey();
    w->Image59MouseDown(Qt::LeftButton, At(110, 200));   // the border of hours 2 and 3
    EXPECT_EQ(w->HourIndex, 14);
    // QImage gives new contents a new cache key, so a changed key shows that the chart was drawn
    // again.
    EXPECT_NE(w->Image59->Image().cacheKey(), before);
}

TEST_F(SunTab, ClickOutsideThePlotOnlyStopsTheClockAndKeepsTheTag)
{
    w->CalcMoonSunElevation();
    // The copy shares its data with the picture shown and has the same key, until the control gets
    // another picture.
    const QImage before = w->Image59->Image();
    const astro::TDateTime t = w->CalcDateTime;
    w->Timer1->start();
    w->Image59MouseDown(Qt::LeftButton, At(200, 400));
    EXPECT_FALSE(w->Timer1->isActive());
    // The height is stored before the plot's limits are tested. With no redraw to use it up, it
    // stays at 400.
    EXPECT_EQ(w->Image59->Tag, 400);
    EXPECT_EQ(w->HourIndex, 14);
    EXPECT_DOUBLE_EQ(w->CalcDateTime, t);
    EXPECT_EQ(w->Image59->Image().cacheKey(), before.cacheKey());   // not redrawn
    EXPECT_TRUE(fx.speech->spoken.isEmpty());
}

TEST_F(SunTab, FailuresAreReportedInTheStatusLine)
{
    w->CalcMoonSunElevation();
    // The hours run from 0 to 24, so 30 makes the drawing fail part of the way through.
    w->HourIndex = 30;
    w->MakeSunMoonElevationplot();
    EXPECT_EQ(w->Text1->Text(), QStringLiteral("Failed to make Moon Sun Elevation - Perez"));
    EXPECT_FALSE(w->Image59->Image().isNull());   // the part drawn is shown

    // Emptied, so that the second message cannot be mistaken for the first.
    w->Text1->SetText(QString());
    // A date that is not a number makes the calculation itself fail, which has its own message.
    w->CalcDateTime = std::numeric_limits<double>::quiet_NaN();
    w->CalcMoonSunElevation();
    EXPECT_EQ(w->Text1->Text(), QStringLiteral("Failed to Calculate Moon Sun Elevation"));
}
