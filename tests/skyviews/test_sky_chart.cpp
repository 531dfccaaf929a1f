// The fish-eye sky chart: projection, star sizes, the horizon rule, the
// figure lines' running sum, the Sun symbol, the selection texts, and the
// chart's star places against an independent ephemeris.
#include "skyviews/SkyChart.h"

#include "astro/Planets.h"
#include "astro/Stars.h"
#include "skyviews/SkyProjection.h"

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr double R = 640 / 2.7;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The chart's projection written out by hand: r = R (1 - El/90),
// x = 320 + r sin Az, y = 320 - r cos Az.
QPointF HandProjection(double el, double az)
{
    const double r = R * (1 - el / 90);
    const double a = az * M_PI / 180;
    return {320 + r * std::sin(a), 320 - r * std::cos(a)};
}

QRgb Straight(const QImage& image, QPointF p)
{
    return image.convertToFormat(QImage::Format_ARGB32).pixel(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

bool IsOrange(QRgb c) { return qAlpha(c) > 150 && qRed(c) > 200 && qBlue(c) < 90; }

// A small star list owned by the test.
struct StarFixture {
    std::vector<std::unique_ptr<astro::Stars_rec>> nodes;
    astro::Stars_rec* Add(std::int64_t hd, double raDeg, double decDeg, int mv = 100)
    {
        auto n = std::make_unique<astro::Stars_rec>();
        n->Info.hd = hd;
        n->Info.ar = std::llround(raDeg * 100000);
        n->Info.de = std::llround(decDeg * 100000);
        n->Info.mv = mv;
        n->Info.bayer = "Alp";
        n->Info.cons = "Tst";
        n->Color = 0xFFFFFFFF;
        if (!nodes.empty())
            nodes.back()->Next = n.get();
        nodes.push_back(std::move(n));
        return nodes.back().get();
    }
    astro::TStars Head() const { return nodes.empty() ? nullptr : nodes.front().get(); }
    // Four stars of magnitudes -0.5 to 4.5, at declinations 5 to 60 and spread in right ascension.
    static StarFixture FourAboutTheSky()
    {
        StarFixture stars;
        stars.Add(11, 180 - 100, 40, 100);
        stars.Add(12, 180 - 220, 25, 300);
        stars.Add(13, 180 - 330, 60, 450);
        stars.Add(14, 180 - 15, 5, -50);
        return stars;
    }
};

// One figure from (HD, RA, Dec) nodes; HD 0 lifts the pen.
struct FigureFixture {
    astro::AST_REC figure;
    std::vector<std::unique_ptr<astro::AST_DATA>> nodes;
    explicit FigureFixture(std::initializer_list<std::tuple<int, double, double>> list)
    {
        figure.Name = "Testfigur  ";
        figure.Name_EN = "Test Figure";
        for (const auto& [hd, ra, dec] : list) {
            auto n = std::make_unique<astro::AST_DATA>();
            n->HD = hd;
            n->RA = std::llround(ra * 100000);
            n->DEC = std::llround(dec * 100000);
            n->Found = hd != 0;
            if (!nodes.empty())
                nodes.back()->Next = n.get();
            nodes.push_back(std::move(n));
        }
        figure.Data = nodes.front().get();
    }
};

// At the North Pole with the sidereal angle 0 a place of right ascension RA
// and declination Dec stands at elevation Dec and azimuth 180 - RA.
skyviews::SkyChartInputs PoleInputs()
{
    skyviews::SkyChartInputs in;
    in.SiteLatitude = 90;
    in.LocalSiderealDegrees = 0;
    in.SunElevation = -30;   // no Sun symbol
    in.MoonElevation = -30;  // no Moon
    in.MoonPhaseName = QStringLiteral("Full");
    return in;
}

// A planet table with every body far below the horizon of the pole.
astro::TPlanetTable BodiesBelow()
{
    astro::TPlanetTable t{};
    for (auto& b : t) {
        b.RA = 0;
        b.DEC = -60;
        b.Name = "Body";
        b.Color = 0xFFFF00FF;
    }
    return t;
}

}  // namespace

TEST(SkyChart, ProjectionTable)
{
    struct Case {
        double el, az, x, y;
    };
    // Zenith at the centre, the horizon on the circle of radius 640/2.7,
    // north up and east to the right.
    const Case cases[] = {
        {90, 0, 320, 320},           {0, 0, 320, 320 - R},       {0, 90, 320 + R, 320},
        {0, 180, 320, 320 + R},      {0, 270, 320 - R, 320},     {45, 180, 320, 320 + R / 2},
        {30, 45, 320 + R * 2 / 3 * std::sqrt(0.5), 320 - R * 2 / 3 * std::sqrt(0.5)},
        {-9, 90, 320 + R * 1.1, 320},  // below the horizon: outside the circle
    };
    for (const Case& c : cases) {
        const QPointF p = skyviews::ProjectSkyChart(c.el, c.az);
        EXPECT_NEAR(p.x(), c.x, 1e-9) << c.el << " " << c.az;
        EXPECT_NEAR(p.y(), c.y, 1e-9) << c.el << " " << c.az;
    }
    EXPECT_NEAR(320 - R, 82.963, 0.001);
}

TEST(SkyChart, HorizonCoordinatesOfTheSky)
{
    struct Case {
        double ra, dec, lst, lat, az, el;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 90},       // on the meridian at the equator: zenith
        {0, 0, 90, 0, 270, 0},     // hour angle 6 h: setting due west
        {90, 0, 0, 0, 90, 0},      // hour angle -6 h: rising due east
        {0, 0, 0, 60, 180, 30},    // celestial equator on the meridian, south
        {0, 90, 0, 60, 0, 60},     // the pole at the latitude's height, north
        {40, 20, 220, 90, 0, 20},  // at the pole elevation = declination
        {0, 90, 123, 0, 0, 0},     // at the equator the pole is on the northern horizon
    };
    for (const Case& c : cases) {
        const skyviews::HorizonPlace h = skyviews::SkyChartHorizon(c.ra, c.dec, c.lst, c.lat);
        EXPECT_NEAR(h.Elevation, c.el, 1e-6) << c.ra << " " << c.dec << " " << c.lst << " " << c.lat;
        EXPECT_NEAR(std::fmod(h.Azimuth + 360.0 + 1e-9, 360.0), std::fmod(c.az + 1e-9, 360.0), 1e-6)
            << c.ra << " " << c.dec << " " << c.lst << " " << c.lat;
    }
}

TEST(SkyChart, StarRadiiByMagnitude)
{
    // 20 x 10^(-(m + 1)/2.5), at most 3, times 3, at least 1.
    EXPECT_DOUBLE_EQ(skyviews::StarDiscRadius(4), 1.0);
    EXPECT_DOUBLE_EQ(skyviews::StarDiscRadius(6), 1.0);
    EXPECT_NEAR(skyviews::StarDiscRadius(3), 1.51, 0.005);
    EXPECT_NEAR(skyviews::StarDiscRadius(2), 3.79, 0.005);
    EXPECT_NEAR(skyviews::StarDiscRadius(1.06), 9.0, 0.01);
    EXPECT_DOUBLE_EQ(skyviews::StarDiscRadius(1), 9.0);
    EXPECT_DOUBLE_EQ(skyviews::StarDiscRadius(-1.46), 9.0);
}

TEST(SkyChart, StarsArePlacedAndDrawnOnlyAboveTheHorizon)
{
    StarFixture stars;
    astro::Stars_rec* high = stars.Add(1, 180 - 100, 40, 100);   // El 40, Az 100
    astro::Stars_rec* low = stars.Add(2, 180 - 200, -10, 100);   // below
    high->X = low->X = 77;
    high->Y = low->Y = 77;
    astro::TPlanetTable bodies = BodiesBelow();
    QImage chart;
    skyviews::DrawSkyChart(PoleInputs(), stars.Head(), nullptr, bodies, chart);
    ASSERT_EQ(chart.size(), QSize(640, 640));
    const QPointF want = HandProjection(40, 100);
    EXPECT_EQ(high->X, static_cast<int>(std::nearbyint(want.x())));
    EXPECT_EQ(high->Y, static_cast<int>(std::nearbyint(want.y())));
    EXPECT_EQ(low->X, 0);
    EXPECT_EQ(low->Y, 0);
    // A magnitude-1 star is a disc of radius 9 in its colour at 0.8.
    const QRgb c = Straight(chart, want);
    EXPECT_NEAR(qAlpha(c), 204, 3);
    EXPECT_EQ(qAlpha(Straight(chart, want + QPointF(7, 0))), qAlpha(c));
    EXPECT_EQ(qAlpha(Straight(chart, want + QPointF(11, 0))), 0);
    for (const auto& b : bodies) {
        EXPECT_EQ(b.X, 0);
        EXPECT_EQ(b.Y, 0);
    }
}

TEST(SkyChart, StarExactlyOnTheHorizonIsNotDrawn)
{
    // Latitude 15, declination -75 on the meridian: the elevation comes out
    // exactly 0 (due south).
    const skyviews::HorizonPlace h = skyviews::SkyChartHorizon(10, -75, 10, 15);
    ASSERT_EQ(h.Elevation, 0.0);
    StarFixture stars;
    astro::Stars_rec* s = stars.Add(5, 10, -75, -100);
    s->X = s->Y = 55;
    // The other bodies at declination -80 never rise at latitude 15.
    astro::TPlanetTable bodies = BodiesBelow();
    for (auto& b : bodies)
        b.DEC = -80;
    // A body at the same place keeps 0, 0 too.
    bodies[4].RA = 10;
    bodies[4].DEC = -75;
    bodies[4].X = bodies[4].Y = 55;
    skyviews::SkyChartInputs in = PoleInputs();
    in.SiteLatitude = 15;
    in.LocalSiderealDegrees = 10;
    QImage chart, empty;
    skyviews::DrawSkyChart(in, stars.Head(), nullptr, bodies, chart);
    EXPECT_EQ(s->X, 0);
    EXPECT_EQ(s->Y, 0);
    EXPECT_EQ(bodies[4].X, 0);
    EXPECT_EQ(bodies[4].Y, 0);
    // Neither the star nor the planet left a mark: the chart is the one drawn
    // without them.
    astro::TPlanetTable none = BodiesBelow();
    for (auto& b : none)
        b.DEC = -80;
    skyviews::DrawSkyChart(in, nullptr, nullptr, none, empty);
    EXPECT_TRUE(chart == empty);
}

TEST(SkyChart, FigurePiecesFollowTheRunningSumOfElevations)
{
    // At the pole a node (RA, Dec) stands at El = Dec, Az = 180 - RA.
    // Upper piece: El 10 from Az 100 to 110; lower piece: El -20 from Az 250 to 260.
    astro::TPlanetTable bodies = BodiesBelow();
    auto alphaAt = [&](const FigureFixture& f, QPointF p, bool lines) {
        skyviews::SkyChartInputs in = PoleInputs();
        in.FigureLines = lines;
        QImage chart;
        skyviews::DrawSkyChart(in, nullptr, &f.figure, bodies, chart);
        return qAlpha(Straight(chart, p));
    };
    // The middle of each straight segment.
    auto chordMid = [](double el, double az1, double az2) {
        return (HandProjection(el, az1) + HandProjection(el, az2)) / 2;
    };
    const QPointF up = chordMid(10, 100, 110), down = chordMid(-20, 250, 260);

    // Upper piece first: its sum 20 > 0 draws it; the sum -20 at the end of
    // the lower piece leaves that one out.
    const FigureFixture upperFirst{{0, 0, 0}, {1, 80, 10}, {2, 70, 10}, {0, 0, 0}, {3, -70, -20}, {4, -80, -20}};
    EXPECT_GT(alphaAt(upperFirst, up, true), 60);
    EXPECT_EQ(alphaAt(upperFirst, up, false), 0);
    EXPECT_EQ(alphaAt(upperFirst, down, true), 0);

    // Lower piece first: the sum is -40 at its end and -20 at the end of the
    // upper piece, so the upper piece is lost too.
    const FigureFixture lowerFirst{{0, 0, 0}, {3, -70, -20}, {4, -80, -20}, {0, 0, 0}, {1, 80, 10}, {2, 70, 10}};
    EXPECT_EQ(alphaAt(lowerFirst, up, true), 0);
    EXPECT_EQ(alphaAt(lowerFirst, down, true), 0);

    // A larger upper sum carries a piece that reaches below the horizon: it
    // is drawn all the way, also outside the circle.
    const FigureFixture reaching{{0, 0, 0}, {1, 80, 50}, {2, 70, 50}, {0, 0, 0}, {3, -70, -20}, {4, -80, -20}};
    EXPECT_GT(alphaAt(reaching, down, true), 60);

    // Figure lines are white at 0.4 (about 102 of 255 on the line's middle).
    EXPECT_NEAR(alphaAt(upperFirst, up, true), 102, 25);
}

TEST(SkyChart, SunRaysGrowWithKp)
{
    astro::TPlanetTable bodies = BodiesBelow();
    // The Sun in the zenith: the symbol sits on the centre. Rays point at
    // multiples of 15 degrees, short (Kp + 14) at multiples of 30, long
    // (Kp + 19) between; measured between the spokes, away from the ring
    // labels at azimuth 15.
    for (double kp : {0.0, 9.0}) {
        skyviews::SkyChartInputs in = PoleInputs();
        in.SunElevation = 90;
        in.SunAzimuth = 0;
        in.KpValue = kp;
        QImage chart;
        skyviews::DrawSkyChart(in, nullptr, nullptr, bodies, chart);
        auto along = [](double deg, double r) {
            const double a = deg * M_PI / 180;
            return QPointF(320 + r * std::sin(a), 320 - r * std::cos(a));
        };
        for (double dir : {45.0, 105.0, 225.0}) {
            EXPECT_TRUE(IsOrange(Straight(chart, along(dir, kp + 19 - 3)))) << kp << " " << dir;
            EXPECT_LT(qAlpha(Straight(chart, along(dir, kp + 19 + 3))), 130) << kp << " " << dir;
        }
        // Short rays: just off the spoke at 30 degrees.
        EXPECT_TRUE(IsOrange(Straight(chart, along(31.5, kp + 14 - 2.5)))) << kp;
        EXPECT_FALSE(IsOrange(Straight(chart, along(31.5, kp + 14 + 3.5)))) << kp;
    }
}

TEST(SkyChart, SunJustBelowTheHorizonIsDrawnAndTheStatusSaysSunDown)
{
    astro::TPlanetTable bodies = BodiesBelow();
    skyviews::SkyChartInputs in = PoleInputs();
    in.SunElevation = -0.5;
    in.SunAzimuth = 90;
    in.MoonElevation = 10;
    in.MoonPhaseName = QStringLiteral("Waxing Gibbous");
    QImage chart;
    const skyviews::SkyChartResult r = skyviews::DrawSkyChart(in, nullptr, nullptr, bodies, chart);
    // Centre just outside the circle, due east: the disc is orange there.
    const QPointF c = HandProjection(-0.5, 90);
    EXPECT_GT(c.x(), 320 + R);
    EXPECT_TRUE(IsOrange(Straight(chart, c + QPointF(0, 4))));
    EXPECT_EQ(r.StatusLine, "Sun down - Civil Twilight - Moon up - Waxing Gibbous");
    // At -1 the Sun is no longer drawn.
    in.SunElevation = -1;
    skyviews::DrawSkyChart(in, nullptr, nullptr, bodies, chart);
    EXPECT_FALSE(IsOrange(Straight(chart, HandProjection(-1, 90) + QPointF(0, 4))));
    in.SunElevation = 0;
    EXPECT_TRUE(skyviews::DrawSkyChart(in, nullptr, nullptr, bodies, chart).StatusLine.startsWith("Sun up - "));
}

TEST(SkyChart, PolarisSelectedAtThePole)
{
    astro::BuildStarList();
    astro::BuildAsterismList();
    astro::TPlanetTable bodies = BodiesBelow();
    skyviews::SkyChartInputs in = PoleInputs();
    in.SelectedStarHD = 8890;
    in.LaserMode = 1;
    in.GMSTDegrees = 100;
    in.ConstellationSphereRadius = 50;
    QImage chart;
    const skyviews::SkyChartResult r =
        skyviews::DrawSkyChart(in, astro::StarList, astro::AsterismList, bodies, chart);
    // Polaris (BSC5: RA 37.95292, Dec 89.26417, m 2.02): at the pole El 89.26,
    // Az 180 - 37.95 = 142.05; 1.9 pixels from the centre.
    ASSERT_TRUE(r.SelectionLine.has_value());
    EXPECT_EQ(*r.SelectionLine, "Alp UMi  m+2.0 AZ 142.0° EL 89.3°");
    ASSERT_TRUE(r.InfoText.has_value());
    EXPECT_EQ(*r.InfoText, QStringLiteral("Ursa Minor \rLittle Bear"));
    EXPECT_NEAR(r.InfoPixel.x(), 320 + 1.94 * std::sin(142.05 * M_PI / 180), 0.05);
    EXPECT_TRUE(r.SelectionDrawn);
    ASSERT_TRUE(r.StarTarget.has_value());
    EXPECT_EQ(r.StarTarget->Text, "Alp UMi  m+2.0 RA 02h31'48\" DEC 89.3°");
    // On the constellation sphere of radius 50 at latitude 89.26417 and
    // longitude RA - GMST = 297.95292: X = R cos(lat) cos(lon + 180),
    // Y = -R sin(lat), Z = R cos(lat) sin(lon + 180).
    const double lat = 89.26417 * M_PI / 180, lon = (297.95292 + 180) * M_PI / 180;
    EXPECT_NEAR(r.StarTarget->X, 50 * std::cos(lat) * std::cos(lon), 1e-4);
    EXPECT_NEAR(r.StarTarget->Y, -50 * std::sin(lat), 1e-4);
    EXPECT_NEAR(r.StarTarget->Z, 50 * std::cos(lat) * std::sin(lon), 1e-4);
    // The figure holding Polaris is the highlighted one.
    ASSERT_TRUE(r.HighlightedAsterism.has_value());
    const astro::AST_REC* f = astro::AsterismAt(*r.HighlightedAsterism);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name_EN, "Little Bear");
    // The red ring of radius 10 about Polaris, the yellow pointer outside the
    // horizon at its azimuth.
    const QPointF star(r.InfoPixel);
    const QRgb ring = Straight(chart, star + QPointF(0, 10));
    EXPECT_GT(qRed(ring), 200);
    EXPECT_LT(qGreen(ring), 120);
    bool yellowBeyond = false;
    for (double rr = R + 4; rr < R + 30; rr += 1) {
        const double a = 142.05 * M_PI / 180;
        const QRgb c = Straight(chart, QPointF(320 + rr * std::sin(a), 320 - rr * std::cos(a)));
        if (qAlpha(c) > 200 && qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 60)
            yellowBeyond = true;
    }
    EXPECT_TRUE(yellowBeyond);

    // Without the laser on a star nothing is selected, but the figure still
    // follows the selected star.
    in.LaserMode = -1;
    const skyviews::SkyChartResult none = skyviews::DrawSkyChart(in, astro::StarList, astro::AsterismList, bodies, chart);
    EXPECT_FALSE(none.SelectionLine.has_value());
    EXPECT_FALSE(none.StarTarget.has_value());
    EXPECT_FALSE(none.SelectionDrawn);
    EXPECT_TRUE(none.HighlightedAsterism.has_value());
    astro::FreeAsterismList();
    astro::FreeStarList();
}

TEST(SkyChart, SelectedBodyBelowTheHorizonWritesOnlyItsLine)
{
    astro::TPlanetTable bodies = BodiesBelow();
    bodies[4].Name = "Mars";
    bodies[4].Mv = -1.2;
    bodies[4].RA = 180 - 30;  // Az 30
    bodies[4].DEC = -12.34;
    skyviews::SkyChartInputs in = PoleInputs();
    in.SelectedBody = 4;
    in.LaserMode = 2;
    QImage chart;
    const skyviews::SkyChartResult r = skyviews::DrawSkyChart(in, nullptr, nullptr, bodies, chart);
    ASSERT_TRUE(r.SelectionLine.has_value());
    EXPECT_EQ(*r.SelectionLine, "Mars m-1.2 AZ 30.0° EL -12.3°");
    EXPECT_TRUE(r.BodySelected);
    EXPECT_FALSE(r.SelectionDrawn);
    EXPECT_FALSE(r.InfoText.has_value());

    // Above the horizon: the green ring of radius 24 and the info box with its name.
    bodies[1].Name = "Moon";
    bodies[1].Mv = -12.7;
    bodies[1].Phase = 73.26;
    bodies[1].RA = 180 - 200;
    bodies[1].DEC = 20;
    in.SelectedBody = 1;
    const skyviews::SkyChartResult moon = skyviews::DrawSkyChart(in, nullptr, nullptr, bodies, chart);
    ASSERT_TRUE(moon.SelectionLine.has_value());
    EXPECT_EQ(*moon.SelectionLine, "Moon m-12.7 AZ 200.0° EL 20.0° 73.3%");
    EXPECT_TRUE(moon.SelectionDrawn);
    ASSERT_TRUE(moon.InfoText.has_value());
    EXPECT_EQ(*moon.InfoText, "Moon");
    const QPointF c = HandProjection(20, 200);
    EXPECT_EQ(bodies[1].X, static_cast<int>(std::nearbyint(c.x())));
    const QRgb ring = Straight(chart, c + QPointF(24, 0));
    EXPECT_GT(qGreen(ring), 200);
    EXPECT_LT(qRed(ring), 80);
}

TEST(SkyChart, MagnitudeAndAngleTexts)
{
    EXPECT_EQ(skyviews::SkyMagnitudeText(0.5), "+0.5");
    EXPECT_EQ(skyviews::SkyMagnitudeText(-1.5), "-1.5");
    EXPECT_EQ(skyviews::SkyMagnitudeText(0.0), "0.0");
    EXPECT_EQ(skyviews::SkyAngleText(359.96), "360.0°");
    EXPECT_EQ(skyviews::SkyAngleText(-12.34), "-12.3°");
}

TEST(SkyChart, StarPlacesAgreeWithAnIndependentEphemeris)
{
    QFile f(QStringLiteral(GLIMMERFALL_SOURCE_DIR "/tests/skyviews/data/star_horizon_reference.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    astro::BuildStarList();
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 13);
    int checked = 0;
    for (int k = 1; k < lines.size(); ++k) {
        const QStringList c = lines[k].split(',');
        ASSERT_EQ(c.size(), 8);
        const double lat = c[1].toDouble(), lon = c[2].toDouble();
        const QDateTime utc = QDateTime::fromString(c[3], Qt::ISODate);
        const long long hd = c[5].toLongLong();
        const double az = c[6].toDouble(), el = c[7].toDouble();
        const astro::TDateTime t = astro::FromUnixMilliseconds(utc.toMSecsSinceEpoch());
        skyviews::SkyChartInputs in;
        in.SiteLatitude = lat;
        in.GMSTDegrees = astro::GreenwichSiderealAngle(astro::JulianDay(t)) * 180 / M_PI;
        in.LocalSiderealDegrees = in.GMSTDegrees + lon;
        in.SunElevation = in.MoonElevation = -30;
        astro::TPlanetTable bodies = BodiesBelow();
        QImage chart;
        skyviews::DrawSkyChart(in, astro::StarList, nullptr, bodies, chart);
        const astro::Stars_rec* star = nullptr;
        for (astro::TStars s = astro::StarList; s; s = s->Next)
            if (s->Info.hd == hd)
                star = s;
        ASSERT_NE(star, nullptr) << c[4].toStdString();
        if (el < 0) {
            EXPECT_EQ(star->X, 0) << lines[k].toStdString();
            EXPECT_EQ(star->Y, 0) << lines[k].toStdString();
            continue;
        }
        const QPointF want = HandProjection(el, az);
        const double dist = std::hypot(star->X - want.x(), star->Y - want.y());
        EXPECT_LE(dist, 3.0) << lines[k].toStdString();
        std::printf("%s %s: %.2f px\n", c[0].toUtf8().constData(), c[4].toUtf8().constData(), dist);
        ++checked;
    }
    EXPECT_EQ(checked, 11);
    astro::FreeStarList();
}

// Charts follow each other every second, each drawn over the picture of an
// earlier one: a chart drawn that way must be the chart drawn from nothing.
TEST(SkyChart, ChartDrawnOverAnEarlierOneEqualsAFreshChart)
{
    const StarFixture stars = StarFixture::FourAboutTheSky();
    // Figure lines across most of the sky, and one piece reaching out below
    // the horizon.
    const FigureFixture figure{{0, 0, 0},      {11, 80, 40},   {12, -40, 25}, {13, -150, 60}, {14, 165, 5},
                               {0, 0, 0},      {12, -40, 25},  {14, 165, 5},  {0, 0, 0},      {15, 20, -30},
                               {16, -60, -45}, {17, 120, -10}, {18, 60, 70}};
    astro::TPlanetTable bodies = BodiesBelow();
    bodies[5].RA = 180 - 250;  // Jupiter at El 30, Az 250
    bodies[5].DEC = 30;

    skyviews::SkyChartInputs first = PoleInputs();
    first.SelectedStarHD = 11;
    first.LaserMode = 1;
    first.SunElevation = 20;
    first.SunAzimuth = 300;
    first.KpValue = 2;
    skyviews::SkyChartInputs next = PoleInputs();
    next.LocalSiderealDegrees = 47;  // every figure line and star elsewhere
    next.SelectedBody = 5;
    next.LaserMode = 2;
    next.SunElevation = 10;
    next.SunAzimuth = 80;
    next.KpValue = 6;

    // The next chart drawn from nothing, on a thread of its own that has
    // drawn no chart before.
    QImage fresh;
    std::thread([&] { skyviews::DrawSkyChart(next, stars.Head(), &figure.figure, bodies, fresh); }).join();
    ASSERT_EQ(fresh.size(), QSize(640, 640));

    // Over an earlier chart that someone still holds: the holder keeps the
    // earlier picture.
    QImage chart;
    skyviews::DrawSkyChart(first, stars.Head(), &figure.figure, bodies, chart);
    const QImage firstPicture = chart.copy();
    ASSERT_FALSE(firstPicture == fresh);
    QImage held = chart;
    skyviews::DrawSkyChart(next, stars.Head(), &figure.figure, bodies, chart);
    EXPECT_TRUE(chart == fresh);
    EXPECT_TRUE(held == firstPicture);

    // Over an earlier chart that no one else holds: it is drawn in place.
    held = QImage();
    skyviews::DrawSkyChart(first, stars.Head(), &figure.figure, bodies, chart);
    ASSERT_TRUE(chart == firstPicture);
    const uchar* bits = chart.constBits();
    skyviews::DrawSkyChart(next, stars.Head(), &figure.figure, bodies, chart);
    EXPECT_EQ(chart.constBits(), bits);
    EXPECT_TRUE(chart == fresh);

    // And back: the figure lines of the next chart leave nothing behind.
    skyviews::DrawSkyChart(first, stars.Head(), &figure.figure, bodies, chart);
    EXPECT_TRUE(chart == firstPicture);

    // Without figure lines in between, the lines come back as they were.
    skyviews::SkyChartInputs noLines = next;
    noLines.FigureLines = false;
    skyviews::DrawSkyChart(noLines, stars.Head(), &figure.figure, bodies, chart);
    EXPECT_FALSE(chart == fresh);
    skyviews::DrawSkyChart(next, stars.Head(), &figure.figure, bodies, chart);
    EXPECT_TRUE(chart == fresh);
}

// A figure line reaching out into the chart's corner, beyond the labels, is
// there exactly as a white line of width 2 laid on at 0.4 would be, up to
// and around its square-capped ends.
TEST(SkyChart, FigureLineInTheCornerIsDrawnToItsEnds)
{
    // At the pole: an upper piece at El 80 (sum 160) and a piece from
    // El -50, Az 45 to El -60, Az 50, far outside the horizon (sum still 50).
    const FigureFixture figure{{0, 0, 0}, {1, 0, 80}, {2, 90, 80}, {0, 0, 0}, {3, 135, -50}, {4, 130, -60}};
    astro::TPlanetTable bodies = BodiesBelow();
    QImage chart;
    skyviews::DrawSkyChart(PoleInputs(), nullptr, &figure.figure, bodies, chart);

    const QPointF a = HandProjection(-50, 45), b = HandProjection(-60, 50);
    // About (580.7, 59.3) and (622.6, 66.1).
    ASSERT_GT(b.x(), 620);
    ASSERT_LT(b.x(), 624);
    QImage layer(640, 640, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(a, b);
    }
    QImage want(640, 640, QImage::Format_ARGB32_Premultiplied);
    want.fill(Qt::transparent);
    {
        QPainter p(&want);
        p.setOpacity(0.4);
        p.drawImage(0, 0, layer);
    }
    // The corner x >= 540, y < 100 lies beyond every label and mark.
    ASSERT_LT(skyviews::SkyChartLabelRadius(), std::hypot(540 - 320, 100 - 320));
    const QImage got = chart.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The chart lays its lines from their exact coverage, the painter from
    // corners moved to 1/64 px: a pixel may differ by a few 255ths (at 0.4).
    int inked = 0, differing = 0, worst = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 540; x < 640; ++x) {
            inked += qAlpha(want.pixel(x, y)) > 0;
            const QRgb g = got.pixel(x, y), w = want.pixel(x, y);
            const int d = std::max({std::abs(qRed(g) - qRed(w)), std::abs(qGreen(g) - qGreen(w)),
                                    std::abs(qBlue(g) - qBlue(w)), std::abs(qAlpha(g) - qAlpha(w))});
            worst = std::max(worst, d);
            differing += d > 4;
        }
    EXPECT_GT(inked, 80);
    EXPECT_EQ(differing, 0) << "largest difference " << worst;
    // The cap beyond the far end is there.
    EXPECT_GT(qAlpha(got.pixel(static_cast<int>(b.x()) + 1, static_cast<int>(b.y()))), 0);
}

// Two charts differ only within the larger of their changing radii: outside
// it both show the grid alone. The window repaints only that circle when a
// chart replaces another, so anything drawn beyond it would stay on the
// screen. The cases put the Sun and the Moon just below the horizon at the
// largest Kp, select a star and a body (rings and pointers), and draw
// figure pieces whose ends lie far below the horizon.
TEST(SkyChart, ChartsDifferOnlyWithinTheirChangingRadius)
{
    const StarFixture stars = StarFixture::FourAboutTheSky();
    // One piece climbs from -60 to +70 degrees: the sum stays positive and
    // the line runs out towards the chart's corner.
    const FigureFixture figure{{0, 0, 0}, {11, 80, 40}, {12, -40, 25}, {0, 0, 0}, {15, 20, -60}, {18, 60, 70}};
    astro::TPlanetTable bodies = BodiesBelow();
    bodies[5].RA = 180 - 250;
    bodies[5].DEC = 3;  // Jupiter low in the west

    skyviews::SkyChartInputs quiet = PoleInputs();
    skyviews::SkyChartInputs lowSun = PoleInputs();
    lowSun.SunElevation = -0.9;
    lowSun.SunAzimuth = 45;
    lowSun.KpValue = 9;
    skyviews::SkyChartInputs lowMoon = PoleInputs();
    lowMoon.LocalSiderealDegrees = 120;
    lowMoon.MoonElevation = -0.9;
    lowMoon.MoonAzimuth = 225;
    lowMoon.MoonPicture = QImage(49, 49, QImage::Format_ARGB32_Premultiplied);
    lowMoon.MoonPicture.fill(Qt::yellow);
    skyviews::SkyChartInputs selections = PoleInputs();
    selections.LocalSiderealDegrees = 200;
    selections.SelectedStarHD = 14;
    selections.LaserMode = 1;
    skyviews::SkyChartInputs body = PoleInputs();
    body.LocalSiderealDegrees = 300;
    body.SelectedBody = 5;
    body.LaserMode = 2;
    skyviews::SkyChartInputs turned = PoleInputs();
    turned.LocalSiderealDegrees = 77;
    const std::vector<skyviews::SkyChartInputs> cases{quiet, lowSun, lowMoon, selections, body, turned};

    // Only the first chart has the figure: its far lines would widen every
    // other chart's circle beyond the Sun's and the Moon's reach.
    auto draw = [&](const skyviews::SkyChartInputs& in, bool figures, double& radius) {
        QImage chart;
        radius = skyviews::DrawSkyChart(in, stars.Head(), figures ? &figure.figure : nullptr, bodies, chart)
                     .ChangingRadius;
        return chart.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    std::vector<QImage> charts;
    std::vector<double> radii;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        double r = 0;
        charts.push_back(draw(cases[i], i == 0, r));
        radii.push_back(r);
    }
    // The quiet chart still has figure lines far below the horizon.
    EXPECT_GT(radii[0], R * 1.5);
    for (std::size_t a = 0; a < cases.size(); ++a)
        for (std::size_t b = a + 1; b < cases.size(); ++b) {
            ASSERT_FALSE(charts[a] == charts[b]) << a << " " << b;
            const double r = std::max(radii[a], radii[b]);
            int differing = 0;
            for (int y = 0; y < 640; ++y)
                for (int x = 0; x < 640; ++x)
                    if (std::hypot(x + 0.5 - 320, y + 0.5 - 320) > r + 0.75 &&
                        charts[a].pixel(x, y) != charts[b].pixel(x, y))
                        ++differing;
            EXPECT_EQ(differing, 0) << "cases " << a << " and " << b << ", radius " << r;
        }

    // Without figures, and with nothing below the horizon, the radius stays
    // close to the horizon: the planet ring's reach and the smoothing.
    skyviews::SkyChartInputs plain = PoleInputs();
    QImage chart;
    const double r = skyviews::DrawSkyChart(plain, stars.Head(), nullptr, bodies, chart).ChangingRadius;
    EXPECT_NEAR(r, R + 24 + 2 + 2, 1e-9);
    // A Sun just below the horizon at Kp 9 reaches its rays' length beyond it.
    plain.SunElevation = -0.9;
    plain.KpValue = 9;
    const double sun = skyviews::DrawSkyChart(plain, stars.Head(), nullptr, bodies, chart).ChangingRadius;
    EXPECT_NEAR(sun, R * (1 + 0.9 / 90) + 9 + 23 + 1 + 2, 1e-6);
}
