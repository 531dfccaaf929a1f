// The oval seen from a site: the projection from the glowing shell, the
// polygons of the band and the cusps, the oval icon with its coverage and
// the overlay of the sky chart, painted offscreen and read back.
#include "skyviews/OvalViews.h"

#include "../forecast/OvalTestSupport.h"
#include "forecast/OvalMeshes.h"
#include "skyviews/SkyProjection.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace skyviews;
using forecast::TOvalPoint;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Deg = Pi / 180.0;

// Longitude (degrees) of the point of the shell on the equator that lies on
// the horizon of a site at (0, 0): on the equator the ellipsoid is a circle,
// so 6481 cos(lon) = 6371.
const double EquatorHorizonLongitude = std::acos(6371.0 / 6481.0) / Deg;

// Latitude (degrees) of the point of the shell on the meridian 0 that lies on
// the northern horizon of a site at (0, 0): the Up component X - 6371
// vanishes where 6481 cos(lat) / sqrt(1 - e^2 sin^2(lat)) = 6371 (bisection).
double NorthHorizonLatitude()
{
    const double f = 1 / 298.257223563, e2 = f * (2 - f);
    auto up = [&](double lat) {
        const double s = std::sin(lat * Deg);
        return 6481.0 * std::cos(lat * Deg) / std::sqrt(1 - e2 * s * s) - 6371.0;
    };
    double lo = 0, hi = 30;  // up > 0 at lo, < 0 at hi
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2;
        (up(mid) > 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

QPointF IconOf(double lat, double lon, double siteLat, double siteLon)
{
    const ProjectedOval p = ProjectOval({TOvalPoint{static_cast<float>(lat), static_cast<float>(lon)}}, siteLat,
                                        siteLon, QPointF(125, 125), 62.5);
    return p.Points.at(0);
}

QPointF ChartOf(double lat, double lon, double siteLat, double siteLon)
{
    const ProjectedOval p = ProjectOval({TOvalPoint{static_cast<float>(lat), static_cast<float>(lon)}}, siteLat,
                                        siteLon, QPointF(320, 320), 640 / 2.7);
    return p.Points.at(0);
}

// A synthetic oval about (lat0, lon0): 241 steps round a full turn, the
// equatorward edge OuterDeg and the poleward edge InnerDeg (degrees of
// latitude and longitude) from the middle.
std::vector<TOvalPoint> RingAbout(double lat0, double lon0, double OuterDeg, double InnerDeg)
{
    std::vector<TOvalPoint> pts(forecast::OvalPointCount);
    for (int i = 0; i < forecast::OvalSteps; ++i) {
        const double a = i * 1.5 * Deg;
        pts[i] = {static_cast<float>(lat0 + OuterDeg * std::cos(a)), static_cast<float>(lon0 + OuterDeg * std::sin(a))};
        pts[241 + i] = {static_cast<float>(lat0 + InnerDeg * std::cos(a)),
                        static_cast<float>(lon0 + InnerDeg * std::sin(a))};
    }
    return pts;
}

QImage Straight(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

int AlphaAt(const QImage& straight, QPointF p)
{
    return qAlpha(straight.pixel(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))));
}

int PixelsWhere(const QImage& image, const std::function<bool(QRgb)>& pred)
{
    const QImage s = Straight(image);
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            n += pred(s.pixel(x, y)) ? 1 : 0;
    return n;
}

QImage IconWith(const OvalIconScene& scene)
{
    QImage picture = NewTransparentPicture(OvalIconSize);
    PaintOvalIcon(picture, scene);
    return picture;
}

// A scene without a sky fill (transparent zenith colour) and the Sun far
// below the horizon, so only the rose, the rim and what a test adds show.
OvalIconScene BareScene()
{
    OvalIconScene s;
    s.ZenithColor = 0;
    s.SunElevation = -30;
    return s;
}

}  // namespace

// ---------------------------------------------------------------- site projection

TEST(OvalSiteProjection, ZenithLandsInTheCentreOfBothPictures)
{
    // Site on the equator: the point above it is straight up.
    const SkyDirection d = OvalPointDirection(0, 0, 0, 0);
    EXPECT_NEAR(d.Elevation, 90.0, 1e-9);
    const QPointF icon = IconOf(0, 0, 0, 0), chart = ChartOf(0, 0, 0, 0);
    EXPECT_NEAR(icon.x(), 125, 1e-9);
    EXPECT_NEAR(icon.y(), 125, 1e-9);
    EXPECT_NEAR(chart.x(), 320, 1e-9);
    EXPECT_NEAR(chart.y(), 320, 1e-9);
    // At the pole too.
    const QPointF pole = IconOf(90, 0, 90, 0);
    EXPECT_NEAR(pole.x(), 125, 1e-6);
    EXPECT_NEAR(pole.y(), 125, 1e-6);
}

TEST(OvalSiteProjection, HorizonPointsOfTheFourQuarters)
{
    const double lonE = EquatorHorizonLongitude, latN = NorthHorizonLatitude();
    struct Case {
        double lat, lon;
        double az;              // expected azimuth
        QPointF icon, chart;    // expected picture points
    } cases[] = {
        {0, lonE, 90, {187.5, 125}, {320 + 640 / 2.7, 320}},
        {0, -lonE, 270, {62.5, 125}, {320 - 640 / 2.7, 320}},
        {latN, 0, 0, {125, 62.5}, {320, 82.96296}},
        {-latN, 0, 180, {125, 187.5}, {320, 557.03704}},
    };
    for (const Case& c : cases) {
        const SkyDirection d = OvalPointDirection(c.lat, c.lon, 0, 0);
        EXPECT_NEAR(d.Elevation, 0.0, 1e-4) << c.lat << " " << c.lon;
        EXPECT_NEAR(d.Azimuth, c.az, 1e-6) << c.lat << " " << c.lon;
        const QPointF icon = IconOf(c.lat, c.lon, 0, 0), chart = ChartOf(c.lat, c.lon, 0, 0);
        EXPECT_NEAR(icon.x(), c.icon.x(), 1e-3) << c.lat << " " << c.lon;
        EXPECT_NEAR(icon.y(), c.icon.y(), 1e-3) << c.lat << " " << c.lon;
        EXPECT_NEAR(chart.x(), c.chart.x(), 1e-3) << c.lat << " " << c.lon;
        EXPECT_NEAR(chart.y(), c.chart.y(), 1e-3) << c.lat << " " << c.lon;
    }
}

TEST(OvalSiteProjection, AzimuthsLieInRangeInEveryQuadrant)
{
    // North-east, south-east, south-west and north-west of a site at 60 N.
    const struct {
        double lat, lon, lo, hi;
    } cases[] = {{63, 14, 0, 90}, {57, 14, 90, 180}, {57, 6, 180, 270}, {63, 6, 270, 360}};
    for (const auto& c : cases) {
        const SkyDirection d = OvalPointDirection(c.lat, c.lon, 60, 10);
        EXPECT_GT(d.Azimuth, c.lo) << c.lat << " " << c.lon;
        EXPECT_LT(d.Azimuth, c.hi) << c.lat << " " << c.lon;
        EXPECT_GT(d.Elevation, 0) << c.lat << " " << c.lon;
    }
}

TEST(OvalSiteProjection, PointBelowTheHorizonLandsOnTheRim)
{
    // 60 degrees east along the equator is far below the horizon.
    EXPECT_LT(OvalPointDirection(0, 60, 0, 0).Elevation, -10);
    const QPointF icon = IconOf(0, 60, 0, 0);
    EXPECT_NEAR(std::hypot(icon.x() - 125, icon.y() - 125), 62.5, 1e-9);
    EXPECT_NEAR(icon.x(), 187.5, 1e-6);
    const QPointF chart = ChartOf(0, 60, 0, 0);
    EXPECT_NEAR(std::hypot(chart.x() - 320, chart.y() - 320), 640 / 2.7, 1e-9);
    // Only points above the horizon count.
    EXPECT_FALSE(ProjectOval({TOvalPoint{0, 60}}, 0, 0, QPointF(125, 125), 62.5).AboveHorizon);
    EXPECT_TRUE(ProjectOval({TOvalPoint{0, 60}, TOvalPoint{0, 1}}, 0, 0, QPointF(125, 125), 62.5).AboveHorizon);
}

TEST(OvalSiteProjection, EquatorSeesTheSouthernOval)
{
    const std::vector<TOvalPoint> north(3), south(5);
    EXPECT_EQ(&OvalSeenFrom(0, north, south), &south);
    EXPECT_EQ(&OvalSeenFrom(-0.0001, north, south), &south);
    EXPECT_EQ(&OvalSeenFrom(0.0001, north, south), &north);
}

// ---------------------------------------------------------------- polygons

TEST(OvalPolygonTable, CornersFollowTheIndexTable)
{
    QPolygonF p;
    for (int k = 0; k < 482; ++k)
        p << QPointF(k, -k);
    const OvalPolygons o = MakeOvalPolygons(p);
    ASSERT_EQ(o.CuspA.size(), 41);
    ASSERT_EQ(o.CuspB.size(), 41);
    ASSERT_EQ(o.Band.size(), 407);
    std::vector<int> a, b, band;
    for (int k = 0; k <= 19; ++k) a.push_back(k);
    for (int k = 260; k >= 241; --k) a.push_back(k);
    a.push_back(0);
    for (int k = 221; k <= 240; ++k) b.push_back(k);
    for (int k = 481; k >= 462; --k) b.push_back(k);
    b.push_back(221);
    for (int k = 19; k <= 221; ++k) band.push_back(k);
    for (int k = 462; k >= 260; --k) band.push_back(k);
    band.push_back(19);
    for (int i = 0; i < 41; ++i) {
        EXPECT_EQ(o.CuspA[i], QPointF(a[i], -a[i])) << i;
        EXPECT_EQ(o.CuspB[i], QPointF(b[i], -b[i])) << i;
    }
    for (int i = 0; i < 407; ++i)
        EXPECT_EQ(o.Band[i], QPointF(band[i], -band[i])) << i;
}

TEST(OvalPolygonTable, AnyOtherCountGivesCornersAtTheOrigin)
{
    for (int n : {0, 481, 483}) {
        QPolygonF p(n, QPointF(7, 7));
        const OvalPolygons o = MakeOvalPolygons(p);
        EXPECT_EQ(o.Band.size(), 407);
        for (const QPolygonF* poly : {&o.CuspA, &o.CuspB, &o.Band})
            for (const QPointF& q : *poly)
                EXPECT_EQ(q, QPointF(0, 0)) << n;
    }
}

// ---------------------------------------------------------------- pixel count and coverage

TEST(CountColorPixels, CountsExactlyTheTwoColours)
{
    QImage image = NewTransparentPicture(250);
    image.fill(0xFF000000);
    {
        QPainter p(&image);
        p.fillRect(QRect(10, 10, 20, 20), QColor::fromRgba(0xFF008000));
        p.fillRect(QRect(100, 50, 10, 10), QColor::fromRgba(0xFFFF0000));
        p.fillRect(QRect(200, 200, 5, 5), QColor::fromRgba(0xFF008001));  // one unit off
        p.fillRect(QRect(150, 150, 5, 5), QColor::fromRgba(0x80008000));  // translucent green
    }
    EXPECT_EQ(CountColorPixels(image, 0xFF008000, 0xFF008000), 400);
    EXPECT_EQ(CountColorPixels(image, 0xFF008000, 0xFFFF0000), 500);
    EXPECT_EQ(CountColorPixels(Straight(image), 0xFF008000, 0xFFFF0000), 500);
    EXPECT_EQ(CountColorPixels(QImage(), 0xFF008000, 0xFFFF0000), 0);
}

TEST(OvalCoverage, PercentOfTheSkyDiscRoundedHalfToEven)
{
    // pi x 62.5^2 = 12271.85 pixels are the whole disc.
    EXPECT_NEAR(OvalCoverageOf(12272), 100.0015, 1e-3);
    EXPECT_NEAR(OvalCoverageOf(1227), 9.99849, 1e-4);
    EXPECT_EQ(OvalCoverageOf(0), 0.0);
    EXPECT_EQ(OvalCoverageText(0), "0%");
    EXPECT_EQ(OvalCoverageText(12.5), "12%");
    EXPECT_EQ(OvalCoverageText(13.5), "14%");
    EXPECT_EQ(OvalCoverageText(87.49), "87%");
}

// ---------------------------------------------------------------- the icon

TEST(OvalIcon, SkyDiscRimAndRose)
{
    OvalIconScene scene = BareScene();
    scene.ZenithColor = 0xFF3060C0;
    const QImage icon = Straight(IconWith(scene));
    ASSERT_EQ(icon.size(), QSize(250, 250));
    // The disc at opacity 0.8, the white rim, nothing outside the rose.
    const QRgb inside = icon.pixel(125, 125);
    EXPECT_NEAR(qAlpha(inside), 204, 1);
    EXPECT_NEAR(qBlue(inside), 0xC0, 2);
    EXPECT_EQ(icon.pixel(125 + 62, 125) | 0x00000000u, 0xFFFFFFFFu);
    EXPECT_EQ(qAlpha(icon.pixel(5, 5)), 0);
    // The north tick runs up from the rim; the diagonals carry no label.
    EXPECT_EQ(icon.pixel(125, 57), 0xFFFFFFFFu);
}

TEST(OvalIcon, SiteThatSeesNoOvalPaintsNoOvalPixelAndShowsZero)
{
    // The oval about the antipode of the site: every point far below the horizon.
    const std::vector<TOvalPoint> far = RingAbout(-60, 180, 12, 4);
    OvalIconScene scene = BareScene();
    scene.ZenithColor = 0xFF102040;
    scene.Oval = &far;
    scene.SiteLatitude = 60;
    scene.SiteLongitude = 0;
    const QImage icon = IconWith(scene);
    const int n = CountColorPixels(icon, OvalBandColor, OvalCuspColor);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(OvalCoverageText(OvalCoverageOf(n)), "0%");
    EXPECT_EQ(PixelsWhere(icon, [](QRgb c) { return qGreen(c) > 100 && qRed(c) < 50 && qBlue(c) < 50; }), 0);
}

TEST(OvalIcon, LatitudeZeroPaintsTheSouthernOvalAndJustNorthTheNorthern)
{
    // Northern points ring the site, southern ones are out of sight.
    const std::vector<TOvalPoint> north = RingAbout(0, 0, 12, 4), south = RingAbout(-60, 180, 12, 4);
    for (double lat : {0.0, 0.0001}) {
        OvalIconScene scene = BareScene();
        scene.Oval = &OvalSeenFrom(lat, north, south);
        scene.SiteLatitude = lat;
        const int n = CountColorPixels(IconWith(scene), OvalBandColor, OvalCuspColor);
        if (lat > 0)
            EXPECT_GT(n, 1000) << lat;
        else
            EXPECT_EQ(n, 0) << lat;
    }
}

TEST(OvalIcon, BandGreenCuspsRedAndTheRimOverThem)
{
    const std::vector<TOvalPoint> ring = RingAbout(0, 0, 3, 1);
    OvalIconScene scene = BareScene();
    scene.Oval = &ring;
    const QImage icon = Straight(IconWith(scene));
    // Step i lies at bearing 1.5 i from north of the middle: steps 0..19 and
    // 221..240 (the cusps) round north, the band everywhere else.
    const SkyDirection mid8 = OvalPointDirection(2, 0, 0, 0);   // between the edges, north
    const SkyDirection midS = OvalPointDirection(-2, 0, 0, 0);  // between the edges, south
    EXPECT_EQ(icon.pixel(ProjectSky(mid8.Elevation, mid8.Azimuth, {125, 125}, 62.5).toPoint()), OvalCuspColor);
    EXPECT_EQ(icon.pixel(ProjectSky(midS.Elevation, midS.Azimuth, {125, 125}, 62.5).toPoint()), OvalBandColor);
    // Inside the poleward edge nothing is painted.
    EXPECT_EQ(qAlpha(icon.pixel(125, 125)), 0);
    // The rim lies over an oval that reaches below the horizon.
    const std::vector<TOvalPoint> wide = RingAbout(0, 0, 14, 4);
    scene.Oval = &wide;
    const QImage wideIcon = Straight(IconWith(scene));
    EXPECT_EQ(wideIcon.pixel(125, 125 + 62), 0xFFFFFFFFu);
    EXPECT_EQ(wideIcon.pixel(125, 125 + 58), OvalBandColor);
}

TEST(OvalIcon, OvalOverheadNeverReaches100Percent)
{
    // Equatorward edge below the horizon all round, poleward edge close
    // about the zenith: the oval fills nearly the whole disc.
    const std::vector<TOvalPoint> ring = RingAbout(0, 0, 40, 0.05);
    OvalIconScene scene = BareScene();
    scene.Oval = &ring;
    const double coverage = OvalCoverageOf(CountColorPixels(IconWith(scene), OvalBandColor, OvalCuspColor));
    EXPECT_GT(coverage, 85);
    EXPECT_LT(coverage, 100);
}

TEST(OvalIcon, SunRaysGrowWithKp)
{
    // The outermost drawn radius along a long ray (15 degrees) and a short
    // one (0 degrees) of a Sun in the zenith, over a transparent sky.
    auto reach = [](double kp, double bearing) {
        OvalIconScene scene = BareScene();
        scene.SunElevation = 90;
        scene.KpValue = kp;
        const QImage icon = Straight(IconWith(scene));
        double end = 0;
        for (double r = 10; r < 45; r += 0.25) {
            const QPointF p(125 + r * std::sin(bearing * Deg), 125 - r * std::cos(bearing * Deg));
            if (AlphaAt(icon, p) > 0)
                end = r;
        }
        return end;
    };
    const double long0 = reach(0, 15), long9 = reach(9, 15), short0 = reach(0, 0), short9 = reach(9, 0);
    // Rays 19 and 14 long at Kp 0, 28 and 23 at Kp 9 (plus the outline).
    EXPECT_GE(long0, 19);
    EXPECT_LE(long0, 22);
    EXPECT_GE(long9, 28);
    EXPECT_LE(long9, 31);
    EXPECT_NEAR(long9 - long0, 9, 0.5);
    EXPECT_GE(short9, 23);
    EXPECT_LE(short9, 26);
    EXPECT_LE(short0, 18);
}

TEST(OvalIcon, SunJustBelowTheHorizonDrawnOneDegreeBelowNot)
{
    auto orange = [](double elevation) {
        OvalIconScene scene = BareScene();
        scene.SunElevation = elevation;
        scene.SunAzimuth = 200;
        return CountColorPixels(IconWith(scene), SunFaceColor, SunFaceColor);
    };
    EXPECT_GT(orange(-0.5), 300);
    EXPECT_EQ(orange(-1.0), 0);
    // At -0.5 the face lies just outside the rim: r = 62.5 (1 + 0.5/90).
    OvalIconScene scene = BareScene();
    scene.SunElevation = -0.5;
    scene.SunAzimuth = 90;
    const QImage icon = Straight(IconWith(scene));
    const double sx = 125 + 62.5 * (1 + 0.5 / 90);
    EXPECT_EQ(icon.pixel(static_cast<int>(sx) + 9, 125), SunFaceColor);
}

TEST(OvalIcon, MoonPictureJustBelowTheHorizonDrawnOneDegreeBelowNot)
{
    QImage moon(49, 49, QImage::Format_ARGB32_Premultiplied);
    moon.fill(QColor::fromRgba(0xFFFF00FF));
    auto magenta = [&](double elevation) {
        QImage icon = IconWith(BareScene());
        PaintOvalIconMoon(icon, moon, elevation, 135);
        return CountColorPixels(icon, 0xFFFF00FF, 0xFFFF00FF);
    };
    // 48 x 48 pixels, the scaled picture's edge rows blending in.
    EXPECT_GT(magenta(-0.5), 46 * 46);
    EXPECT_LE(magenta(-0.5), 48 * 48);
    EXPECT_EQ(magenta(-1.0), 0);
    // Centred on the Moon's place: the zenith.
    QImage icon = NewTransparentPicture(250);
    PaintOvalIconMoon(icon, moon, 90, 0);
    const QImage s = Straight(icon);
    EXPECT_EQ(s.pixel(125 - 23, 125 - 23), 0xFFFF00FFu);
    EXPECT_EQ(s.pixel(125 + 23, 125 + 23), 0xFFFF00FFu);
    EXPECT_EQ(qAlpha(s.pixel(125 - 26, 125)), 0);
    EXPECT_EQ(qAlpha(s.pixel(125 + 25, 125)), 0);
}

// ---------------------------------------------------------------- the overlay

TEST(OvalSkyOverlay, OpacityFollowsTheSun)
{
    const struct {
        double elevation, opacity;
    } cases[] = {{10, 0.1}, {0.001, 0.1}, {0, 0.1}, {-3, 0.25}, {-6, 0.4}, {-6.001, 0.4}, {-20, 0.4}, {-1, 0.15}};
    for (const auto& c : cases)
        EXPECT_NEAR(OvalOpacity(c.elevation), c.opacity, 1e-12) << c.elevation;
}

TEST(OvalSkyOverlay, HiddenOvalLeavesEveryPixelTransparent)
{
    QImage overlay = NewTransparentPicture(640);
    PaintOvalSkyImage(overlay, RingAbout(-60, 180, 12, 4), 60, 0);
    EXPECT_EQ(PixelsWhere(overlay, [](QRgb c) { return qAlpha(c) != 0; }), 0);
    QImage empty = NewTransparentPicture(640);
    PaintOvalSkyImage(empty, {}, 60, 0);
    EXPECT_EQ(PixelsWhere(empty, [](QRgb c) { return qAlpha(c) != 0; }), 0);
}

TEST(OvalSkyOverlay, BandAndCuspsWithAGreyRimInTheChartsFrame)
{
    QImage overlay = NewTransparentPicture(640);
    PaintOvalSkyImage(overlay, RingAbout(0, 0, 3, 1), 0, 0);
    const QImage s = Straight(overlay);
    // Step 10 (bearing 15 from the middle) lies in the first cusp, due south in the band.
    const SkyDirection n = OvalPointDirection(2 * std::cos(15 * Deg), 2 * std::sin(15 * Deg), 0, 0);
    const SkyDirection so = OvalPointDirection(-2, 0, 0, 0);
    EXPECT_EQ(s.pixel(ProjectSkyChart(n.Elevation, n.Azimuth).toPoint()), OvalCuspColor);
    EXPECT_EQ(s.pixel(ProjectSkyChart(so.Elevation, so.Azimuth).toPoint()), OvalBandColor);
    EXPECT_EQ(qAlpha(s.pixel(320, 320)), 0);
    // Just outside the poleward edge due south (towards the middle): the
    // grey rim, about 2 pixels wide, then nothing.
    const SkyDirection edge = OvalPointDirection(-1, 0, 0, 0);
    const QPointF e = ProjectSkyChart(edge.Elevation, edge.Azimuth);
    EXPECT_EQ(s.pixel(320, static_cast<int>(std::floor(e.y() - 1.5))), OvalOutlineColor);
    EXPECT_EQ(qAlpha(s.pixel(320, static_cast<int>(std::floor(e.y() - 3.5)))), 0);
    // No horizon, compass, Sun or Moon: every drawn pixel lies within the
    // oval's ring and its 2-pixel rim.
    const SkyDirection in = OvalPointDirection(-1, 0, 0, 0), out = OvalPointDirection(-3, 0, 0, 0);
    const double rIn = SkyRadiusOf(in.Elevation, SkyChartRadius), rOut = SkyRadiusOf(out.Elevation, SkyChartRadius);
    int stray = 0, drawn = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 640; ++x) {
            if (qAlpha(s.pixel(x, y)) == 0)
                continue;
            ++drawn;
            const double r = std::hypot(x + 0.5 - 320, y + 0.5 - 320);
            stray += r < rIn * 0.97 - 3 || r > rOut * 1.03 + 3;
        }
    EXPECT_GT(drawn, 10000);
    EXPECT_EQ(stray, 0);
}

// ---------------------------------------------------------------- a real case

// Tromso (69.65 N, 18.96 E) at magnetic midnight: the subsolar longitude
// that puts the midnight step of the oval on the site's meridian, and the
// oval built for it.
forecast::OvalState OvalAtMagneticMidnight(double kp, double lon)
{
    forecast::OvalState s = ovaltest::ReadyState(0);
    forecast::OvalMeshes m;
    double best = 1e9, bestSub = 0;
    for (double sub = -180; sub < 180; sub += 0.25) {
        forecast::MakeOvals(s, m, kp, sub, 0.0);
        const double d = std::abs(std::remainder(s.OvalPointsN[120].Longitude - lon, 360.0));
        if (d < best) {
            best = d;
            bestSub = sub;
        }
    }
    forecast::MakeOvals(s, m, kp, bestSub, 0.0);
    EXPECT_LT(best, 0.5);
    return s;
}

// Drawn pixels of the overlay inside the horizon, north and south of the
// chart's middle.
std::pair<int, int> DrawnNorthSouth(const QImage& overlay)
{
    const QImage o = Straight(overlay);
    int north = 0, south = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 640; ++x)
            if (std::hypot(x + 0.5 - 320, y + 0.5 - 320) <= 640 / 2.7 && qAlpha(o.pixel(x, y)) != 0)
                ++(y < 320 ? north : south);
    return {north, south};
}

TEST(OvalFromTromso, MagneticMidnightAtKp5)
{
    const double lat = 69.65, lon = 18.96;
    const forecast::OvalState s = OvalAtMagneticMidnight(5.0, lon);
    const std::vector<TOvalPoint>& oval = OvalSeenFrom(lat, s.OvalPointsN, s.OvalPointsS);
    ASSERT_EQ(&oval, &s.OvalPointsN);

    OvalIconScene scene = BareScene();
    scene.ZenithColor = 0xFF000010;
    scene.Oval = &oval;
    scene.SiteLatitude = lat;
    scene.SiteLongitude = lon;
    const double coverage = OvalCoverageOf(CountColorPixels(IconWith(scene), OvalBandColor, OvalCuspColor));
    EXPECT_GT(coverage, 0);
    EXPECT_LT(coverage, 100);

    // At Kp 5 the site lies under the band: its equatorward edge at magnetic
    // midnight stands low in the south, its poleward edge low in the north.
    const SkyDirection equatorward = OvalPointDirection(oval[120].latitude, oval[120].Longitude, lat, lon);
    const SkyDirection poleward = OvalPointDirection(oval[361].latitude, oval[361].Longitude, lat, lon);
    EXPECT_GT(equatorward.Azimuth, 150);
    EXPECT_LT(equatorward.Azimuth, 210);
    EXPECT_LT(equatorward.Elevation, 15);
    EXPECT_TRUE(poleward.Azimuth < 40 || poleward.Azimuth > 320) << poleward.Azimuth;
    EXPECT_GT(poleward.Elevation, 0);
    EXPECT_LT(poleward.Elevation, 30);

    // The overlay covers the zenith and the northern half of the chart (and,
    // the site being under the band, most of the southern half too).
    QImage overlay = NewTransparentPicture(640);
    PaintOvalSkyImage(overlay, oval, lat, lon);
    EXPECT_EQ(Straight(overlay).pixel(320, 320), OvalBandColor);
    const auto [north, south] = DrawnNorthSouth(overlay);
    const double halfDisc = Pi * (640 / 2.7) * (640 / 2.7) / 2;
    EXPECT_GT(north, 0.9 * halfDisc);
    EXPECT_GT(south, 0.5 * halfDisc);
}

TEST(OvalFromTromso, QuietOvalStandsInTheNorthernSky)
{
    // At Kp 0 the oval lies north of the site at magnetic midnight: the
    // overlay draws in the northern half of the chart only.
    const forecast::OvalState s = OvalAtMagneticMidnight(0.0, 18.96);
    QImage overlay = NewTransparentPicture(640);
    PaintOvalSkyImage(overlay, s.OvalPointsN, 69.65, 18.96);
    const auto [north, south] = DrawnNorthSouth(overlay);
    EXPECT_GT(north, 5000);
    EXPECT_EQ(south, 0);
}
