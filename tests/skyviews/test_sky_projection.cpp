// The fish-eye projection shared by the sky chart, the oval icon, the oval
// overlay and the all-sky image. Expected points are worked by hand from
// r = R (1 - El/90), x = cx + r sin Az, y = cy - r cos Az.
#include "skyviews/SkyProjection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace skyviews;

namespace {

struct Case {
    double el, az;
    QPointF centre;
    double radius;
    double x, y;
};

}  // namespace

TEST(SkyProjection, HandWorkedPoints)
{
    const QPointF chart(320, 320), icon(125, 125);
    const double R = 640.0 / 2.7;  // 237.0370370...
    const Case cases[] = {
        // The zenith is the centre whatever the azimuth.
        {90, 0, chart, R, 320, 320},
        {90, 137, chart, R, 320, 320},
        {90, 300, icon, 62.5, 125, 125},
        // The horizon: north at the top, east right, south bottom, west left.
        {0, 0, chart, R, 320, 82.962962962962962},
        {0, 90, chart, R, 557.03703703703704, 320},
        {0, 180, chart, R, 320, 557.03703703703704},
        {0, 270, chart, R, 82.962962962962962, 320},
        {0, 0, icon, 62.5, 125, 62.5},
        {0, 90, icon, 62.5, 187.5, 125},
        // Halfway up in the east: half the horizon radius right of the centre.
        {45, 90, chart, R, 320 + R / 2, 320},
        {45, 90, icon, 62.5, 156.25, 125},
        // El 30 at azimuth 45: r = 2R/3, x = cx + r/sqrt 2, y = cy - r/sqrt 2.
        {30, 45, icon, 62.5, 125 + 41.666666666666667 * 0.70710678118654752,
         125 - 41.666666666666667 * 0.70710678118654752},
        // Below the horizon the point lies outside the circle: -0.5 degrees on
        // the icon is 62.5 (1 + 0.5/90) = 62.847222 from the centre.
        {-0.5, 0, icon, 62.5, 125, 125 - 62.847222222222222},
        {-10, 180, chart, R, 320, 320 + R * 100.0 / 90.0},
        // Azimuths outside 0..360 are the same directions.
        {0, -90, icon, 62.5, 62.5, 125},
        {0, 450, icon, 62.5, 187.5, 125},
    };
    for (const Case& c : cases) {
        const QPointF p = ProjectSky(c.el, c.az, c.centre, c.radius);
        EXPECT_NEAR(p.x(), c.x, 1e-9) << c.el << " " << c.az;
        EXPECT_NEAR(p.y(), c.y, 1e-9) << c.el << " " << c.az;
    }
}

TEST(SkyProjection, ChartFrame)
{
    EXPECT_EQ(SkyChartSize, 640);
    EXPECT_DOUBLE_EQ(SkyChartCentre, 320.0);
    EXPECT_NEAR(SkyChartRadius, 237.037037037037, 1e-9);
    const QPointF north = ProjectSkyChart(0, 0);
    EXPECT_NEAR(north.x(), 320.0, 1e-9);
    EXPECT_NEAR(north.y(), 82.962962962963, 1e-9);
    EXPECT_NEAR(SkyRadiusOf(15, SkyChartRadius), 197.530864197531, 1e-9);
    EXPECT_NEAR(SkyRadiusOf(75, SkyChartRadius), 39.5061728395062, 1e-9);
}

TEST(SkyProjection, NaNGivesNaNForTheCallerToGuard)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(ProjectSkyChart(nan, 10).x()));
    EXPECT_TRUE(std::isnan(ProjectSkyChart(10, nan).y()));
}
