// Pixel probes of the elevation chart and the sky chart at points worked out
// by hand from the charts' geometry: the curves, the Moon picture, the dotted
// -10 degree line, the Sun symbol's rays and the order of its shapes; the sky
// chart's horizon, spokes, rings, labels and north and south marks.
#include "skyviews/ElevationChart.h"
#include "skyviews/SkyChart.h"

#include "astro/DateTime.h"
#include "astro/Planets.h"
#include "forecast/ViewFont.h"

#include <QColor>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace skyviews;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The straight (not premultiplied) colour of a pixel; transparent outside.
QColor At(const QImage& img, double x, double y)
{
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    if (ix < 0 || iy < 0 || ix >= img.width() || iy >= img.height())
        return QColor(0, 0, 0, 0);
    return QColor::fromRgba(qUnpremultiply(img.pixel(ix, iy)));
}

bool IsOrange(const QColor& c) { return c.alpha() > 100 && c.red() > 200 && c.green() > 100 && c.green() < 200 && c.blue() < 60; }
bool IsYellow(const QColor& c) { return c.alpha() > 100 && c.red() > 200 && c.green() > 225 && c.blue() < 60; }
bool IsBlue(const QColor& c) { return c.alpha() > 200 && c.blue() > 200 && c.red() < 60 && c.green() < 60; }

// ---------------------------------------------------------------- the elevation chart

const astro::TDateTime kDay = astro::EncodeDate(2025, 12, 21);

// The Sun climbs from 10 degrees by 2 degrees an hour, the Moon sinks from 70
// by 2 an hour; the smallest elevation -35 sets the scale's bottom at -60:
// y(e) = 70 + 240 (90 - e) / 150 = 70 + 1.6 (90 - e).
SunMoonTables SlopedTables(int hour)
{
    SunMoonTables t;
    for (int i = 0; i < HourCount; ++i) {
        t.HourTime[i] = kDay + i / 24.0;
        t.SunElevationTable[i] = 10 + 2.0 * i;
        t.MoonElevationTable[i] = 70 - 2.0 * i;
    }
    t.MinElevation = -35;
    t.MaxElevation = 70;
    t.HourIndex = hour;
    t.SunRiseText = t.SunSetText = t.MoonRiseText = t.MoonSetText = "-";
    return t;
}

double ChartY(double e) { return 70 + 1.6 * (90 - e); }
double ChartX(double hour) { return 70 + hour * 320 / 24.0; }

ElevationChart Draw(const SunMoonTables& t, double kp = 3, QImage moon = QImage())
{
    ElevationChartInput in;
    in.tables = t;
    in.kpValue = kp;
    in.siteLatitude = 69.6492;
    in.siteLongitude = 18.9553;
    in.moonPicture = moon;
    in.siteLine = QStringLiteral("site");
    return DrawSunMoonElevationChart(in);
}

}  // namespace

TEST(ElevationChartProbes, CurvesInTheirColoursAndPlaces)
{
    const ElevationChart c = Draw(SlopedTables(2));
    ASSERT_TRUE(c.drawn);
    ASSERT_FALSE(c.failed);
    // Between the grid lines, away from the marked hour: at 08:30 the Sun
    // stands at 27 degrees (y 170.8) and the Moon at 53 (y 129.2); at 20:30
    // the Sun at 51 (y 132.4) and the Moon at 29 (y 167.6).
    const struct { double hour, sun, moon; } cases[] = {{8.5, 27, 53}, {20.5, 51, 29}};
    for (const auto& k : cases) {
        const double x = ChartX(k.hour);
        const QColor sun = At(c.image, x, ChartY(k.sun)), moon = At(c.image, x, ChartY(k.moon));
        EXPECT_TRUE(IsOrange(sun)) << k.hour << " " << sun.name(QColor::HexArgb).toStdString();
        EXPECT_TRUE(IsYellow(moon)) << k.hour << " " << moon.name(QColor::HexArgb).toStdString();
        // Both drawn at half opacity.
        EXPECT_NEAR(sun.alpha(), 128, 12) << k.hour;
        EXPECT_NEAR(moon.alpha(), 128, 12) << k.hour;
        // 6 pixels wide: clear 6 pixels above and below.
        for (double d : {-6.0, 6.0}) {
            EXPECT_EQ(At(c.image, x, ChartY(k.sun) + d).alpha(), 0) << k.hour << " sun " << d;
            EXPECT_EQ(At(c.image, x, ChartY(k.moon) + d).alpha(), 0) << k.hour << " moon " << d;
        }
    }
}

TEST(ElevationChartProbes, MoonPictureStandsOnTheMoonsCurve)
{
    // A plain blue 34 x 34 picture at the marked hour 02:00: centred on
    // x(2) = 96.7 and on the Moon's y(66) = 108.4, far from the Sun at y(14) = 191.6.
    QImage moon(34, 34, QImage::Format_ARGB32_Premultiplied);
    moon.fill(QColor(0, 0, 255));
    const ElevationChart c = Draw(SlopedTables(2), 3, moon);
    const double x = ChartX(2), y = ChartY(66);
    for (double dx : {-14.0, 0.0, 14.0})
        for (double dy : {-14.0, 0.0, 14.0})
            EXPECT_TRUE(IsBlue(At(c.image, x + dx, y + dy))) << dx << " " << dy;
    // The picture is 34 pixels high: 20 pixels above and below it is not drawn.
    EXPECT_FALSE(IsBlue(At(c.image, x, y - 20)));
    EXPECT_FALSE(IsBlue(At(c.image, x, y + 20)));
    EXPECT_FALSE(IsBlue(At(c.image, x + 20, y)));
    EXPECT_FALSE(IsBlue(At(c.image, x, ChartY(14))));
}

TEST(ElevationChartProbes, DottedMinus10LineAtItsElevation)
{
    SunMoonTables t = SlopedTables(2);
    t.DarkLimitFound = true;
    t.SunRiseMinus10Time = 7.0 / 24;
    t.SunSetMinus10Time = 21.0 / 24;
    const ElevationChart c = Draw(t);
    // y(-10) = 230, inside the brown band below the horizon; dotted, so some
    // pixels of the row between 08:00 and 18:00 are orange and some are not.
    auto orangeOnRow = [&c](double y) {
        int n = 0;
        for (double x = ChartX(8) + 2; x < ChartX(18) - 2; x += 1)
            n += IsOrange(At(c.image, x, y)) ? 1 : 0;
        return n;
    };
    const int span = int(ChartX(18) - ChartX(8)) - 4;
    EXPECT_GT(orangeOnRow(ChartY(-10)), span / 5);
    EXPECT_LT(orangeOnRow(ChartY(-10)), span);
    EXPECT_EQ(orangeOnRow(ChartY(-10) - 5), 0);
    EXPECT_EQ(orangeOnRow(ChartY(-10) + 5), 0);
    // Without the dark limit there is no such line.
    t.DarkLimitFound = false;
    const ElevationChart none = Draw(t);
    int n = 0;
    for (double x = ChartX(8); x < ChartX(18); x += 1)
        n += IsOrange(At(none.image, x, ChartY(-10))) ? 1 : 0;
    EXPECT_EQ(n, 0);
}

TEST(ElevationChartProbes, SunRaysGrowWithKp)
{
    // The Sun at 02:00 stands at 14 degrees: (96.7, 191.6). Rays at 15, 45,
    // 315 and 345 degrees (clear of its own curve, which runs nearly level
    // through the symbol) are long: 0.7 Kp + 15.
    SunMoonTables t = SlopedTables(2);
    const double cx = ChartX(2), cy = ChartY(14);
    for (double kp : {0.0, 9.0}) {
        const ElevationChart c = Draw(t, kp);
        auto probe = [&](double deg, double r) {
            return At(c.image, cx + r * std::sin(deg * kPi / 180), cy - r * std::cos(deg * kPi / 180));
        };
        const double longRay = 0.7 * kp + 15, shortRay = 0.7 * kp + 10;
        for (double dir : {15.0, 45.0, 315.0, 345.0}) {
            // The last drawn point along the ray: its tip plus the white
            // outline (2 wide) beyond it.
            double reach = 0;
            for (double r = 8; r < 30; r += 0.25)
                if (probe(dir, r).alpha() > 100)
                    reach = r;
            EXPECT_GE(reach, longRay + 0.25) << kp << " " << dir;
            EXPECT_LE(reach, longRay + 2.5) << kp << " " << dir;
        }
        // Just off the short ray at 330 degrees.
        EXPECT_FALSE(IsOrange(probe(331.5, shortRay + 3))) << kp;
    }
}

TEST(ElevationChartProbes, SunShapesAreFilledBeforeEitherIsOutlined)
{
    // With Kp 0 the short rays end on the disc's rim (radius 10) at every
    // 30 degrees, so both white outlines cross there. Filled first and
    // outlined after, the rim at those points takes both outlines (about
    // 252 of 255 in blue); were the disc filled after the rays' outline, its
    // fill would cover that outline and leave only the disc's own (about 229,
    // lower still just inside the rim).
    const ElevationChart c = Draw(SlopedTables(2), 0);
    const double cx = ChartX(2), cy = ChartY(14);
    auto meanBlue = [&](double r) {
        double sum = 0;
        for (int a = 0; a < 360; a += 30)
            sum += At(c.image, cx + r * std::sin(a * kPi / 180), cy - r * std::cos(a * kPi / 180)).blue();
        return sum / 12;
    };
    EXPECT_GT(meanBlue(9.5), 238);
    EXPECT_GT(meanBlue(9.0), 200);
    // Well inside the rim the disc is plain orange.
    EXPECT_LT(meanBlue(7.5), 30);
}
