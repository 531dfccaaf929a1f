// Pixel probes of the elevation chart and the sky chart at points worked out
// by hand from the charts' geometry: the curves, the Moon picture, the dotted
// -10 degree line, the Sun symbol's rays and the order of its shapes; the sky
// chart's horizon, spokes, rings, labels and north and south marks.
#include "skyviews/ElevationChart.h"
#include "skyviews/SkyChart.h"

#include "astro/DateTime.h"
#include "astro/Planets.h"
#include "paint/ViewFont.h"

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
        // Centred on the elevation between the hours: the alpha-weighted
        // middle of the pixel column across each curve.
        auto middle = [&](double y) {
            double sum = 0, weight = 0;
            for (int row = int(y) - 6; row <= int(y) + 6; ++row) {
                const double a = At(c.image, x, row).alpha();
                sum += (row + 0.5) * a;
                weight += a;
            }
            return weight > 0 ? sum / weight : -1;
        };
        EXPECT_NEAR(middle(ChartY(k.sun)), ChartY(k.sun), 0.8) << k.hour;
        EXPECT_NEAR(middle(ChartY(k.moon)), ChartY(k.moon), 0.8) << k.hour;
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

// ---------------------------------------------------------------- the sky chart's grid

namespace {

constexpr double kR = 640 / 2.7;  // horizon radius, 237.04

// A point of the chart at radius r and azimuth a (degrees), about (320, 320).
QPointF Polar(double r, double a)
{
    return {320 + r * std::sin(a * kPi / 180), 320 - r * std::cos(a * kPi / 180)};
}

// The chart with nothing but its grid: no stars, no figures, every body and
// the Sun and Moon below the horizon.
QImage GridOnly()
{
    astro::TPlanetTable bodies{};
    for (auto& b : bodies) {
        b.RA = 0;
        b.DEC = -60;
        b.Name = "Body";
    }
    SkyChartInputs in;
    in.SiteLatitude = 90;
    in.SunElevation = -30;
    in.MoonElevation = -30;
    QImage chart;
    DrawSkyChart(in, nullptr, nullptr, bodies, chart);
    return chart;
}

bool IsGrey(const QColor& c, int minAlpha)
{
    return c.alpha() >= minAlpha && std::abs(c.red() - 0xA9) < 12 && std::abs(c.green() - 0xA9) < 12 &&
           std::abs(c.blue() - 0xA9) < 12;
}

// The strongest alpha on a short radial (or, for a spoke, sideways) cut.
int Peak(const QImage& img, const std::function<QPointF(double)>& at, double from, double to)
{
    int best = 0;
    for (double t = from; t <= to; t += 0.25)
        best = std::max(best, At(img, at(t).x(), at(t).y()).alpha());
    return best;
}

// Centre of the pixels of a colour class in a box about p.
bool InkCentre(const QImage& img, QPointF p, double half, const std::function<bool(const QColor&)>& is, QPointF& c,
               QRectF* box = nullptr)
{
    double sx = 0, sy = 0;
    int n = 0;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int y = int(p.y() - half); y <= int(p.y() + half); ++y)
        for (int x = int(p.x() - half); x <= int(p.x() + half); ++x)
            if (is(At(img, x, y))) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
                x0 = std::min<double>(x0, x);
                y0 = std::min<double>(y0, y);
                x1 = std::max<double>(x1, x + 1);
                y1 = std::max<double>(y1, y + 1);
            }
    if (n == 0)
        return false;
    c = QPointF(sx / n, sy / n);
    if (box)
        *box = QRectF(QPointF(x0, y0), QPointF(x1, y1));
    return true;
}

}  // namespace

TEST(SkyChartGrid, HorizonCircleInDarkGreyAtHalfOpacity)
{
    const QImage chart = GridOnly();
    ASSERT_EQ(chart.size(), QSize(640, 640));
    // Half-way between spokes, clear of their labels.
    for (double a : {45.0, 135.0, 225.0, 315.0, 105.0}) {
        auto radial = [a](double r) { return Polar(r, a); };
        const int peak = Peak(chart, radial, kR - 1.5, kR + 1.5);
        EXPECT_GE(peak, 50) << a;
        EXPECT_LE(peak, 135) << a;   // opacity 0.5
        double best = kR;
        int bestAlpha = 0;
        for (double r = kR - 1.5; r <= kR + 1.5; r += 0.25) {
            const QColor c = At(chart, radial(r).x(), radial(r).y());
            if (c.alpha() > bestAlpha) {
                bestAlpha = c.alpha();
                best = r;
            }
        }
        EXPECT_TRUE(IsGrey(At(chart, radial(best).x(), radial(best).y()), 50)) << a;
        EXPECT_EQ(Peak(chart, radial, kR - 8, kR - 3), 0) << a;
        EXPECT_EQ(Peak(chart, radial, kR + 3, kR + 8), 0) << a;
    }
}

TEST(SkyChartGrid, SpokesEvery30Degrees)
{
    const QImage chart = GridOnly();
    // At radius 138 (between the rings of 45 and 30 degrees) a cut across
    // each direction finds a grey line on the spokes and nothing between them.
    for (int a = 0; a < 360; a += 15) {
        const QPointF mid = Polar(138, a);
        const double ux = std::cos(a * kPi / 180), uy = std::sin(a * kPi / 180);   // across the spoke
        auto across = [&](double t) { return QPointF(mid.x() + t * ux, mid.y() + t * uy); };
        const int onLine = Peak(chart, across, -1.5, 1.5);
        if (a % 30 == 0) {
            EXPECT_GE(onLine, 50) << a;
            EXPECT_LE(onLine, 135) << a;
            EXPECT_EQ(Peak(chart, across, 4, 8), 0) << a;
            EXPECT_EQ(Peak(chart, across, -8, -4), 0) << a;
        } else {
            EXPECT_EQ(onLine, 0) << a;
        }
    }
}

TEST(SkyChartGrid, ElevationRingsAtTheirRadii)
{
    const QImage chart = GridOnly();
    // Rings of 15 to 75 degrees at R (1 - El/90); probed between spokes and
    // away from the ring labels at azimuth 15.
    for (int el = 15; el <= 75; el += 15) {
        const double r = kR * (1 - el / 90.0);
        for (double a : {105.0, 225.0}) {
            auto radial = [a](double t) { return Polar(t, a); };
            EXPECT_GE(Peak(chart, radial, r - 1.5, r + 1.5), 30) << el << " " << a;
            EXPECT_EQ(Peak(chart, radial, r + 4, r + 8), 0) << el << " " << a;
            EXPECT_EQ(Peak(chart, radial, r - 8, r - 4), 0) << el << " " << a;
        }
    }
    // No ring at 7.5 degrees or at the zenith's side of the 75 degree ring.
    EXPECT_EQ(Peak(chart, [](double t) { return Polar(t, 105); }, kR * (1 - 7.5 / 90) - 2, kR * (1 - 7.5 / 90) + 2), 0);
    EXPECT_EQ(Peak(chart, [](double t) { return Polar(t, 105); }, 6, 30), 0);
}

TEST(SkyChartGrid, LabelsSitCentredOnTheHorizonAndTheRings)
{
    const QImage chart = GridOnly();
    auto grey = [](const QColor& c) { return IsGrey(c, 160); };
    // Spoke labels ("N", "30°", ..., "W", "330°") on the rim of their spokes;
    // the one-letter labels are the narrow ones.
    double widest = 0, narrowestNumber = 1e9;
    for (int a = 0; a < 360; a += 30) {
        const QPointF rim = Polar(kR, a);
        QPointF c;
        QRectF box;
        ASSERT_TRUE(InkCentre(chart, rim, 30, grey, c, &box)) << a;
        // The ink's box is centred on the rim point both ways.
        EXPECT_NEAR(box.center().x(), rim.x(), 2) << a;
        EXPECT_NEAR(box.center().y(), rim.y(), 2) << a;
        EXPECT_GT(box.width(), 8) << a;
        if (a % 90 == 0)
            widest = std::max(widest, box.width());
        else
            narrowestNumber = std::min(narrowestNumber, box.width());
    }
    EXPECT_LT(widest, narrowestNumber);
    // Ring labels at azimuth 15 of their rings.
    for (int el = 15; el <= 75; el += 15) {
        const QPointF at = Polar(kR * (1 - el / 90.0), 15);
        QPointF c;
        QRectF box;
        ASSERT_TRUE(InkCentre(chart, at, 20, grey, c, &box)) << el;
        EXPECT_NEAR(box.center().x(), at.x(), 2) << el;
        EXPECT_NEAR(box.center().y(), at.y(), 2) << el;
        // "15°" to "75°": wider than high.
        EXPECT_GT(box.width(), box.height()) << el;
    }
}

TEST(SkyChartGrid, RedMarkAboveNorthWhiteMarkBelowSouth)
{
    const QImage chart = GridOnly();
    // h, the height of the labels' font, sizes the marks (h/3 from centre to
    // tip) and their distance from the horizon.
    const double h = QFontMetricsF(forecast::ViewFont(26, true)).height();
    auto red = [](const QColor& c) { return c.alpha() > 200 && c.red() > 220 && c.green() < 40 && c.blue() < 40; };
    auto white = [](const QColor& c) { return c.alpha() > 200 && c.red() > 240 && c.green() > 240 && c.blue() > 240; };
    const QPointF north(320, 320 - (kR + h / 1.5)), south(320, 320 + kR + h / 1.3);
    QPointF c;
    QRectF box;
    ASSERT_TRUE(InkCentre(chart, north, h, red, c, &box));
    EXPECT_NEAR(box.center().x(), 320, 1.5);
    EXPECT_NEAR(box.top(), north.y() - h / 3, 1.5);
    EXPECT_NEAR(box.bottom(), north.y() + h / 3, 1.5);
    EXPECT_NEAR(box.width(), 2 * h / 3, 3);
    // Tip up: the red area lies mostly in the lower half.
    EXPECT_GT(c.y(), north.y());
    ASSERT_TRUE(InkCentre(chart, south, h, white, c, &box));
    EXPECT_NEAR(box.center().x(), 320, 1.5);
    EXPECT_NEAR(box.top(), south.y() - h / 3, 1.5);
    EXPECT_NEAR(box.bottom(), south.y() + h / 3, 1.5);
    // Tip down.
    EXPECT_LT(c.y(), south.y());
    // No red anywhere near south, no white mark near north.
    EXPECT_FALSE(InkCentre(chart, south, h, red, c));
    EXPECT_FALSE(InkCentre(chart, north, h, white, c));
}
