// The all-sky colour image and the sky-brightness background of the
// elevation chart: grids and pictures read back pixel by pixel.
#include "skyviews/SkyColours.h"

#include "astro/DateTime.h"
#include "astro/SkyColor.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace skyviews;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double R = 640 / 2.7;  // horizon radius of the all-sky picture

// Straight (not premultiplied) colours, so pixels compare with plain ARGB values.
QImage Straight(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

QRgb At(const QImage& image, double x, double y)
{
    return image.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

// The picture point of a direction, worked out here from the chart's
// projection: r = R (1 - El/90), x = 320 + r sin Az, y = 320 - r cos Az.
QPointF Sky(double elevation, double azimuth)
{
    const double r = R * (1 - elevation / 90);
    const double a = azimuth * Pi / 180;
    return {320 + r * std::sin(a), 320 - r * std::cos(a)};
}

// A grid whose every cell has its own colour, made from its two indices.
constexpr QRgb Tagged(int a, int b) { return 0xFF000000u | (static_cast<QRgb>(a) << 8) | static_cast<QRgb>(b + 1); }

class SkyColours : public ::testing::Test {
protected:
    void SetUp() override { astro::InitSkyCoefficients(); }
};

}  // namespace

TEST_F(SkyColours, AllskyPixelsForTheSunAtElevation45InTheSouth)
{
    const QImage image = Straight(AllskyColormapDraw(AllskyColormapGrid(45, 180)));
    ASSERT_EQ(image.size(), QSize(640, 640));
    EXPECT_EQ(image.pixel(320, 320), 0xFF306BB9u);  // the zenith
    EXPECT_EQ(image.pixel(317, 434), 0xFFDAFBFFu);  // towards the Sun
    EXPECT_EQ(image.pixel(326, 87), 0xFF587198u);   // the northern horizon
}

TEST_F(SkyColours, AllskyCoversTheHorizonDiscAndNothingOutsideIt)
{
    const QImage image = Straight(AllskyColormapDraw(AllskyColormapGrid(-5, 250)));
    int outside = 0, gaps = 0;
    for (int y = 0; y < 640; ++y) {
        for (int x = 0; x < 640; ++x) {
            const double d = std::hypot(x + 0.5 - 320, y + 0.5 - 320);
            const int alpha = qAlpha(image.pixel(x, y));
            if (d > R && alpha != 0)
                ++outside;
            // The cells' outer edges are chords of the circle: at most
            // R (1 - cos 1.5 deg), a tenth of a pixel, inside it.
            if (d < R - 0.5 && alpha != 255)
                ++gaps;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(gaps, 0);
}

TEST_F(SkyColours, AllskyCellsTakeTheColourOfTheirLowerLeftCorner)
{
    AllskyColormap grid;
    for (int i = 0; i < AllskyElevationCells; ++i)
        for (int j = 0; j < AllskyAzimuthCells; ++j)
            grid.Cells[static_cast<std::size_t>(i * AllskyAzimuthCells + j)] = Tagged(i, j);
    const QImage image = Straight(AllskyColormapDraw(grid));
    // Every pixel inside the horizon shows the cell that holds its centre:
    // ring floor(El / 3), cell floor(Az / 3), where cell 120 (azimuth
    // 360..363) is drawn last, over cell 0. The rings 0..28 lie between the
    // horizon and the circle of radius R/30 (elevation 87). Inside it, ring
    // 29 (87..90) is painted over by the zenith ring 30, whose inner radius
    // R (1 - 93/90) is negative: its cells are mirrored through the centre,
    // cell j showing at azimuth 3j + 180. Pixels within 0.1 pixel of a
    // cell's edge are left out: the ring edges are chords, up to
    // R (1 - cos 1.5 deg) = 0.08 pixel inside the circles, and the
    // rasterizer places edges to a fraction of a pixel.
    const double ringWidth = R / 30;
    int checked = 0, zenith = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 640; ++x) {
            const double dx = x + 0.5 - 320, dy = y + 0.5 - 320;
            const double r = std::hypot(dx, dy);
            const double edge = std::abs(r / ringWidth - std::nearbyint(r / ringWidth)) * ringWidth;
            if (r >= R || edge < 0.1)
                continue;
            const bool inZenithDisc = r < ringWidth;
            double azimuth = std::atan2(dx, -dy) * 180 / Pi + (inZenithDisc ? 180 : 0);
            azimuth = std::fmod(azimuth + 360, 360);
            const double side = std::abs(azimuth / 3 - std::nearbyint(azimuth / 3)) * 3 * Pi / 180 * r;
            if (side < 0.1)
                continue;
            const int i = inZenithDisc ? 30 : static_cast<int>(90 * (1 - r / R) / 3);
            const int j = static_cast<int>(azimuth / 3);
            ASSERT_EQ(image.pixel(x, y), Tagged(i, j == 0 ? 120 : j)) << x << "," << y;
            ++checked;
            zenith += inZenithDisc;
        }
    EXPECT_GT(checked, 160000);
    EXPECT_GT(zenith, 30);
}

TEST_F(SkyColours, AllskyCellThatCannotBeComputedStaysTransparent)
{
    AllskyColormap grid = AllskyColormapGrid(45, 180);
    grid.Cells[5] = 0;  // cell (5, 0): elevation 0..3, azimuth 15..18
    const QImage image = Straight(AllskyColormapDraw(grid));
    EXPECT_EQ(qAlpha(At(image, Sky(1.5, 16.5).x(), Sky(1.5, 16.5).y())), 0);
    EXPECT_EQ(qAlpha(At(image, Sky(1.5, 19.5).x(), Sky(1.5, 19.5).y())), 255);
}

TEST_F(SkyColours, AllskySunPositionComesFromTheSiteAndMoment)
{
    // Tromsø at 2025-06-21 11:00 UT: the Sun stands near its local noon in the
    // south at about 90 - 69.65 + 23.44 = 43.8 degrees.
    const AllskyColormap grid = AllskyColormapProc(69.6492, 18.9553, astro::EncodeDateTime(2025, 6, 21, 10, 44, 0));
    EXPECT_NEAR(grid.SunElevation, 43.8, 0.3);
    EXPECT_NEAR(grid.SunAzimuth, 180, 2.0);
}

namespace {

struct ScaleCase {
    double minElevation;
    int bottom;
    int horizonY;  // y(0) = 240 x 90 / (90 - bottom)
};

class PerezScale : public SkyColours, public ::testing::WithParamInterface<ScaleCase> {};

}  // namespace

TEST_P(PerezScale, CellsLieOnTheChartScaleAndBelowTheHorizonStaysTransparent)
{
    const ScaleCase c = GetParam();
    const ElevationScale scale = ElevationScaleFor(c.minElevation);
    ASSERT_EQ(scale.Bottom, c.bottom);
    PerezColormap grid;
    for (int i = 0; i < PerezColumns; ++i)
        for (int j = 0; j < PerezRows; ++j)
            grid.Cells[static_cast<std::size_t>(i * PerezRows + j)] = Tagged(i, j);
    const QImage image = Straight(PerezColormapDraw(grid, scale));
    ASSERT_EQ(image.size(), QSize(320, 240));
    const double span = 90.0 - c.bottom;
    for (int i = 0; i < PerezColumns; ++i)
        for (int j = 0; j < PerezRows; ++j) {
            const double x = (i + 0.5) * 320.0 / 90.0;
            const double y = 240.0 * (90.0 - (3 * j + 1.5)) / span;
            ASSERT_EQ(At(image, x, y), Tagged(i, j)) << "column " << i << " row " << j;
        }
    for (int x = 0; x < 320; ++x) {
        EXPECT_EQ(qAlpha(image.pixel(x, 0)), 255);
        EXPECT_EQ(qAlpha(image.pixel(x, c.horizonY - 1)), 255) << x;
        for (int y = c.horizonY; y < 240; ++y)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Bottoms, PerezScale,
                         ::testing::Values(ScaleCase{-35, -60, 144}, ScaleCase{-70, -90, 120},
                                           ScaleCase{3, -10, 216}));

TEST_F(SkyColours, PerezColumnsWithTheSunBelowMinus11AreIdentical)
{
    // 85 N at the December solstice: the Sun stays below -18 degrees all day.
    const PerezColormap night = PerezColormapProc(85, 0, astro::EncodeDate(2025, 12, 21));
    for (int j = 0; j < PerezRows; ++j) {
        EXPECT_EQ(qAlpha(night.Cell(0, j)), 255);
        for (int i = 1; i < PerezColumns; ++i)
            ASSERT_EQ(night.Cell(i, j), night.Cell(0, j)) << "column " << i << " row " << j;
    }
    // Tromsø at the equinox: day and night columns differ.
    const PerezColormap equinox = PerezColormapProc(69.6492, 18.9553, astro::EncodeDate(2025, 3, 20));
    EXPECT_NE(equinox.Cell(0, 10), equinox.Cell(45, 10));
}

TEST_F(SkyColours, PerezColumnIsTheSkyInTheSunsDirectionAtItsMoment)
{
    // The day of 2025-03-20 given by any moment in it; column 45 is 12:00 UT,
    // near Tromsø's local noon, with the Sun low in the south.
    const PerezColormap a = PerezColormapProc(69.6492, 18.9553, astro::EncodeDateTime(2025, 3, 20, 0, 0, 0));
    const PerezColormap b = PerezColormapProc(69.6492, 18.9553, astro::EncodeDateTime(2025, 3, 20, 17, 45, 0));
    EXPECT_EQ(a.Cells, b.Cells);
    const PerezColormap next = PerezColormapProc(69.6492, 18.9553, astro::EncodeDate(2025, 3, 21));
    EXPECT_NE(a.Cells, next.Cells);
}
