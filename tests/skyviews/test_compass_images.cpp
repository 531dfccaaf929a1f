// The compass rose and the level-horizon disc, rendered offscreen and read
// back pixel by pixel.
#include "skyviews/CompassImages.h"

#include "paint/ViewFont.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace skyviews;

namespace {

constexpr double Pi = 3.14159265358979323846;

// Straight (not premultiplied) colours, so pixels compare with plain ARGB values.
QImage Straight(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

QRgb At(const QImage& image, double x, double y)
{
    return image.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

// The label font's "W": its advance and line height.
double LabelWidth() { return QFontMetricsF(forecast::ViewFont(28, true)).horizontalAdvance(QStringLiteral("W")); }
double LabelHeight() { return QFontMetricsF(forecast::ViewFont(28, true)).height(); }

QPointF OnBearing(double degrees, double radius)
{
    const double a = degrees * Pi / 180;
    return QPointF(125 + radius * std::sin(a), 125 - radius * std::cos(a));
}

bool Opaque(QRgb c) { return qAlpha(c) >= 128; }

// Outer end of the tick on a bearing: the last radius (0.25-pixel steps)
// outside the ring's stroke where the picture is still mostly opaque white.
double TickEnd(const QImage& image, double bearing)
{
    double end = 0;
    for (double r = 66; r < 90; r += 0.25) {
        const QPointF p = OnBearing(bearing, r);
        const QRgb c = At(image, p.x(), p.y());
        if (!Opaque(c) || qRed(c) < 200 || qGreen(c) < 200 || qBlue(c) < 200)
            break;
        end = r;
    }
    return end;
}

// Whether any pixel within `radius` of p is drawn at all.
bool AnythingNear(const QImage& image, QPointF p, double radius)
{
    for (int y = static_cast<int>(p.y() - radius); y <= static_cast<int>(p.y() + radius); ++y)
        for (int x = static_cast<int>(p.x() - radius); x <= static_cast<int>(p.x() + radius); ++x)
            if (std::hypot(x + 0.5 - p.x(), y + 0.5 - p.y()) <= radius && qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

bool Brownish(QRgb c) { return qAlpha(c) > 0 && qRed(c) > qBlue(c); }

// The colour channels of c match those of `want` (premultiplied storage
// leaves the odd unit of rounding).
bool SameColour(QRgb c, QRgb want)
{
    return std::abs(qRed(c) - qRed(want)) <= 2 && std::abs(qGreen(c) - qGreen(want)) <= 2 &&
           std::abs(qBlue(c) - qBlue(want)) <= 2;
}
constexpr QRgb Brown = 0xFFA52A2Au;

constexpr QRgb Blue = 0xFF3366CCu;

}  // namespace

TEST(CompassRose, RingAndTransparentCorners)
{
    const QImage rose = Straight(DrawCompassRose());
    ASSERT_EQ(rose.size(), QSize(250, 250));
    EXPECT_EQ(qAlpha(rose.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(rose.pixel(249, 249)), 0);
    // The ring of radius 62.5, 6 pixels wide, on each side of the centre.
    EXPECT_EQ(At(rose, 125.5, 62.5), 0xFFFFFFFFu);
    EXPECT_EQ(At(rose, 125 - 62.5, 125.5), 0xFFFFFFFFu);
    EXPECT_EQ(At(rose, 125 + 62.0, 125.5), 0xFFFFFFFFu);
    // Inside the ring, off the needles, nothing.
    EXPECT_EQ(qAlpha(At(rose, 125 - 40, 125 - 20)), 0);
}

TEST(CompassRose, DiagonalTicksAreTwoThirdsOfCardinalOnesAndCarryNoLabel)
{
    const QImage rose = Straight(DrawCompassRose());
    const double tw = LabelWidth(), th = LabelHeight();
    const double q = std::sqrt(tw * tw + th * th) / 4;  // the cardinal tick length
    for (double bearing : {0.0, 90.0, 180.0, 270.0}) {
        const double end = TickEnd(rose, bearing);
        EXPECT_NEAR(end, 62.5 + q, 1.0) << bearing;
        // Its label sits around radius 62.5 + 3q.
        EXPECT_TRUE(AnythingNear(rose, OnBearing(bearing, 62.5 + 3 * q), th / 3)) << bearing;
    }
    for (double bearing : {45.0, 135.0, 225.0, 315.0}) {
        const double end = TickEnd(rose, bearing);
        EXPECT_NEAR(end, 62.5 + q / 1.5, 1.0) << bearing;
        EXPECT_NEAR((end - 62.5) / q, 2.0 / 3.0, 0.1) << bearing;
        // Nothing beyond the tick: no label at 62.5 + 3 x (q/1.5) or anywhere outwards.
        for (double r = end + 5; r < 110; r += 4)
            EXPECT_FALSE(AnythingNear(rose, OnBearing(bearing, r), 3)) << bearing << " " << r;
    }
}

TEST(CompassRose, CardinalLabelsReadNESW)
{
    // Each cardinal label's ink is centred on its place on the bearing, and
    // the west label's "W" is wider than the north label's "N".
    const QImage rose = Straight(DrawCompassRose());
    const double tw = LabelWidth(), th = LabelHeight();
    const double q = std::sqrt(tw * tw + th * th) / 4;
    auto inkBox = [&](double bearing) {
        const QPointF c = OnBearing(bearing, 62.5 + 3 * q);
        QRectF box;
        for (int y = int(c.y() - th / 2); y <= int(c.y() + th / 2); ++y)
            for (int x = int(c.x() - 0.6 * tw); x <= int(c.x() + 0.6 * tw); ++x)
                if (x >= 0 && y >= 0 && x < 250 && y < 250 && qAlpha(rose.pixel(x, y)) >= 128)
                    box |= QRectF(x, y, 1, 1);
        return std::pair(box, c);
    };
    for (double bearing : {0.0, 90.0, 180.0, 270.0}) {
        const auto [box, c] = inkBox(bearing);
        ASSERT_FALSE(box.isEmpty()) << bearing;
        EXPECT_NEAR(box.center().x(), c.x(), 2.0) << bearing;
        EXPECT_NEAR(box.center().y(), c.y(), 3.0) << bearing;
    }
    EXPECT_GT(inkBox(270).first.width(), inkBox(0).first.width() + 3);  // "W" wider than "N"
}

TEST(CompassRose, NorthNeedleRedSouthNeedleWhiteEmptyBandBetween)
{
    const QImage rose = Straight(DrawCompassRose());
    const double th = LabelHeight();
    // Well inside each needle: 8 pixels beyond its base on the axis.
    EXPECT_EQ(At(rose, 125, 125 - th / 2 - 8), 0xFFFF0000u);
    EXPECT_EQ(At(rose, 125, 125 + th / 2 + 8), 0xFFFFFFFFu);
    // Tips: 22 pixels beyond the base.
    EXPECT_EQ(qAlpha(At(rose, 125, 125 - th / 2 - 24)), 0);
    EXPECT_EQ(qAlpha(At(rose, 125, 125 + th / 2 + 24)), 0);
    // The band between the bases, th high, stays empty.
    for (int y = static_cast<int>(std::ceil(125 - th / 2 + 1)); y <= static_cast<int>(125 + th / 2 - 2); ++y)
        for (int x = 113; x <= 136; ++x)
            EXPECT_EQ(qAlpha(rose.pixel(x, y)), 0) << x << "," << y;
}

TEST(CompassHorizon, AtRestTheLevelLineRunsThroughTheCentre)
{
    const QImage disc = Straight(DrawCompassHorizon(Blue, 0, 0));
    ASSERT_EQ(disc.size(), QSize(250, 250));
    // Upper half: the sky colour filled at opacity 0.8; lower half: brown at 0.6.
    const QRgb sky = At(disc, 125, 95);
    EXPECT_TRUE(SameColour(sky, Blue));
    EXPECT_NEAR(qAlpha(sky), 204, 1);
    const QRgb ground = At(disc, 125, 155);
    EXPECT_TRUE(SameColour(ground, Brown));
    EXPECT_NEAR(qAlpha(ground), 153, 1);
    // The same split in every column across the disc: the first brownish
    // row lies at the same height (to a pixel), by the centre.
    int lowest = 250, highest = -1;
    for (int x = 75; x <= 175; x += 5) {
        int row = -1;
        for (int y = 70; y < 180 && row < 0; ++y)
            if (Brownish(disc.pixel(x, y)))
                row = y;
        lowest = std::min(lowest, row);
        highest = std::max(highest, row);
    }
    EXPECT_LE(highest - lowest, 1);
    EXPECT_NEAR(lowest, 125, 4);
    EXPECT_NEAR(highest, 125, 5);
    // Outside the disc and its 8-pixel rim, nothing.
    EXPECT_EQ(qAlpha(At(disc, 125, 125 - 65)), 0);
    EXPECT_EQ(qAlpha(At(disc, 10, 10)), 0);
}

TEST(CompassHorizon, RollOfNinetyDegreesLeavesOnePointOfGroundAndNoBrown)
{
    const HorizonOutlines parts = SplitHorizonDisc(0, Pi / 2);
    // The level lies at -59.5: only the lowest rim point (k = 180, at the
    // bottom of the disc), whose height equals it, is ground.
    ASSERT_EQ(parts.ground.size(), 1u);
    EXPECT_EQ(parts.sky.size(), 359u);
    EXPECT_NEAR(parts.ground[0].X, 125, 1e-4);
    EXPECT_NEAR(parts.ground[0].Y, 125 + 59.5, 1e-4);
    const QImage disc = Straight(DrawCompassHorizon(Blue, 0, Pi / 2));
    int drawn = 0;
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 250; ++x) {
            const QRgb c = disc.pixel(x, y);
            if (qAlpha(c) == 0)
                continue;
            ++drawn;
            ASSERT_FALSE(Brownish(c)) << x << "," << y;
            if (qAlpha(c) >= 100) {
                ASSERT_TRUE(SameColour(c, Blue)) << x << "," << y;
            }
        }
    EXPECT_GT(drawn, 10000);  // the whole disc is sky
}

TEST(CompassHorizon, RollOfMinusNinetyDegreesIsAllGround)
{
    const HorizonOutlines parts = SplitHorizonDisc(0, -Pi / 2);
    EXPECT_LE(parts.sky.size(), 1u);
    const QImage disc = Straight(DrawCompassHorizon(Blue, 0, -Pi / 2));
    EXPECT_TRUE(SameColour(At(disc, 125, 95), Brown));
    EXPECT_TRUE(SameColour(At(disc, 125, 155), Brown));
}

TEST(CompassHorizon, PitchTurnsTheSplitButNotTheDisc)
{
    // Turned half a turn the sky lies below; a quarter turn puts it left.
    const struct {
        double pitch;
        QPointF sky, ground;
    } cases[] = {{Pi, {125, 155}, {125, 95}}, {Pi / 2, {95, 125}, {155, 125}}, {-Pi / 2, {155, 125}, {95, 125}}};
    for (const auto& c : cases) {
        const QImage disc = Straight(DrawCompassHorizon(Blue, c.pitch, 0));
        EXPECT_TRUE(SameColour(At(disc, c.sky.x(), c.sky.y()), Blue)) << c.pitch;
        EXPECT_TRUE(SameColour(At(disc, c.ground.x(), c.ground.y()), Brown)) << c.pitch;
        // The disc itself stays where it is.
        EXPECT_EQ(qAlpha(At(disc, 125, 125 - 66)), 0) << c.pitch;
    }
}

TEST(CompassHorizon, AHalfRollRaisesTheLevelLine)
{
    // Roll of -45 degrees: the level lies at +29.75 (y up), a quarter of the
    // disc's diameter above the centre.
    const QImage disc = Straight(DrawCompassHorizon(Blue, 0, -Pi / 4));
    EXPECT_TRUE(SameColour(At(disc, 125, 125 - 15), Brown));  // below the raised line
    EXPECT_TRUE(SameColour(At(disc, 125, 125 - 45), Blue));
}
