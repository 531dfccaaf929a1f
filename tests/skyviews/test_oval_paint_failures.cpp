// The oval drawings when their painting goes wrong: a painter that cannot
// begin paints nothing and says so, a failure while the oval's polygons are
// painted is swallowed, a failure elsewhere passes on.
#include "skyviews/OvalViews.h"
#include "OvalPaintFaults.h"

#include "forecast/OvalModel.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

using namespace skyviews;
using namespace ovalfaults;

namespace {

// A ring of oval points about (0, 0), 3 degrees out to 1 degree in: seen
// from (0, 0) it stands high in the sky.
std::vector<forecast::TOvalPoint> RingOverhead()
{
    constexpr double deg = std::numbers::pi / 180;
    std::vector<forecast::TOvalPoint> pts(forecast::OvalPointCount);
    for (int i = 0; i < forecast::OvalSteps; ++i) {
        const double a = i * 1.5 * deg;
        pts[i] = {static_cast<float>(3 * std::cos(a)), static_cast<float>(3 * std::sin(a))};
        pts[241 + i] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
    }
    return pts;
}

OvalIconScene SceneOverhead(const std::vector<forecast::TOvalPoint>& oval)
{
    OvalIconScene scene;
    scene.ZenithColor = 0xFF102040;
    scene.SunElevation = -30;  // no Sun
    scene.Oval = &oval;
    return scene;
}

}  // namespace

TEST(OvalPaintFailures, PainterThatCannotBeginPaintsNothingAndSaysSo)
{
    const auto oval = RingOverhead();
    // No painter paints on an 8-bit indexed picture.
    QImage icon(250, 250, QImage::Format_Indexed8);
    icon.fill(7);
    EXPECT_FALSE(PaintOvalIcon(icon, SceneOverhead(oval)));
    QImage overlay(640, 640, QImage::Format_Indexed8);
    overlay.fill(7);
    EXPECT_FALSE(PaintOvalSkyImage(overlay, oval, 0, 0));
    EXPECT_EQ(icon.pixelIndex(125, 125), 7);
    EXPECT_EQ(overlay.pixelIndex(320, 320), 7);
    // A picture that can be painted on is.
    QImage good = NewTransparentPicture(250);
    EXPECT_TRUE(PaintOvalIcon(good, SceneOverhead(oval)));
    EXPECT_GT(OvalPixels(good), 1000);
    QImage goodOverlay = NewTransparentPicture(640);
    EXPECT_TRUE(PaintOvalSkyImage(goodOverlay, oval, 0, 0));
    EXPECT_GT(OvalPixels(goodOverlay), 1000);
}

TEST(OvalPaintFailures, FailureWhilePaintingTheOvalIsSwallowedAndTheRestIsDrawn)
{
    const auto oval = RingOverhead();
    {
        FaultAt fault(ThrowAt(OvalPaintStep::IconPolygons));
        QImage icon = NewTransparentPicture(250);
        EXPECT_NO_THROW(EXPECT_TRUE(PaintOvalIcon(icon, SceneOverhead(oval))));
        EXPECT_EQ(OvalPixels(icon), 0);
        // The rim, 6 pixels wide about the 62.5-pixel circle, still lies on top.
        const QImage s = icon.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(s.pixel(125, 62), 0xFFFFFFFFu);
        EXPECT_EQ(s.pixel(187, 125), 0xFFFFFFFFu);
    }
    {
        FaultAt fault(ThrowAt(OvalPaintStep::SkyPolygons));
        QImage overlay = NewTransparentPicture(640);
        EXPECT_NO_THROW(EXPECT_TRUE(PaintOvalSkyImage(overlay, oval, 0, 0)));
        EXPECT_EQ(Matching(overlay, [](QRgb c) { return qAlpha(c) != 0; }), 0);
    }
}

TEST(OvalPaintFailures, FailureOutsideTheOvalsPolygonsPassesOn)
{
    const auto oval = RingOverhead();
    FaultAt fault(ThrowAt(OvalPaintStep::IconSun));
    QImage icon = NewTransparentPicture(250);
    EXPECT_THROW(PaintOvalIcon(icon, SceneOverhead(oval)), std::runtime_error);
    // What was painted before stays in the picture.
    EXPECT_GT(OvalPixels(icon), 1000);
}
