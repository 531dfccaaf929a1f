// Exploring the scene without a GPU: info lines of bodies and stars, the
// laser's pick over a star list, the flights of the fly-to mode, and the rig
// staying with a visited body.
#include "SceneFixture.h"

#include "astro/Angles.h"
#include "astro/Stars.h"
#include "scene3d/Explore.h"
#include "scene3d/Navigation.h"
#include "scene3d/Placement.h"
#include "scene3d/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using scene3d::Scene;

astro::TOrbital_Elements Body(const char* name, double mv, double ra, double dec, double distance, double phase = 100)
{
    astro::TOrbital_Elements b;
    b.Name = name;
    b.Mv = mv;
    b.RA = ra;
    b.DEC = dec;
    b.DISTANCE = distance;
    b.Phase = phase;
    return b;
}

// A star of a hand-made list: right ascension and declination in degrees.
astro::Stars_rec Star(std::int64_t hd, double raDeg, double decDeg, int mv = 100)
{
    astro::Stars_rec s;
    s.Info.hd = hd;
    s.Info.ar = std::llround(raDeg * 100000);
    s.Info.de = std::llround(decDeg * 100000);
    s.Info.mv = mv;
    return s;
}

void Chain(std::vector<astro::Stars_rec*> stars)
{
    for (std::size_t i = 0; i + 1 < stars.size(); ++i)
        stars[i]->Next = stars[i + 1];
    stars.back()->Next = nullptr;
}

constexpr double W = 320, H = 480;

// The pixel where a star of the list is seen (gmst 0, the camera of the layout).
QVector3D PixelOf(const Scene& s, const astro::Stars_rec& star)
{
    return *s.Project(scene3d::StarLaserPoint(star.Info, 0, s.Aster->scale.x()), W, H);
}

}  // namespace

// ------------------------------------------------------------------ info lines

TEST(BodyInfoLine, NameMagnitudeRaDecAndDistanceOrPhase)
{
    struct Case {
        astro::TOrbital_Elements body;
        int index;
        const char* line;
    };
    const Case cases[] = {
        {Body("Mars", -1.2, 83.5, 24.3, 0.75), 4, "Mars m-1.2 RA 05h34'00\" DEC 24.3\u00B0 0.75AU"},
        {Body("Uranus", 5.7, 30, 12, 19.2), 7, "Uranus m+5.7 RA 02h00'00\" DEC 12.0\u00B0 19.20AU"},
        // Uranus keeps its "m+" whatever the sign of the number after it.
        {Body("Uranus", -0.5, 30, 12, 19.2), 7, "Uranus m+-0.5 RA 02h00'00\" DEC 12.0\u00B0 19.20AU"},
        {Body("Moon", -12.7, 15, -5.04, 0.0026, 87.3), 1, "Moon m-12.7 RA 01h00'00\" DEC -5.0\u00B0 87.3%"},
        // Precision 3: the Sun's -26.74 reads -26.7; a positive magnitude gets no sign.
        {Body("Sun", -26.74, 270, -23.44, 1.0), 0, "Sun m-26.7 RA 18h00'00\" DEC -23.4\u00B0 1.00AU"},
        {Body("Saturn", 0.7, 0, 0, 9.54), 6, "Saturn m0.7 RA 00h00'00\" DEC 0.0\u00B0 9.54AU"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scene3d::BodyInfoLine(c.body, c.index), QString::fromUtf8(c.line)) << c.line;
}

TEST(StarInfoLine, BayerConstellationMagnitudeWithItsSign)
{
    astro::BSCrec s;
    s.bayer = "Alp ";
    s.cons = "Ori";
    s.ar = 8879294;  // 88.79294 degrees: 21310.3 s of time
    s.de = 740700;
    struct Case {
        int mv;
        const char* line;
    };
    for (const Case& c : {Case{50, "Alp Ori  m+0.5 RA 05h55'10\" DEC 7.4\u00B0"},
                          Case{0, "Alp Ori  m0.0 RA 05h55'10\" DEC 7.4\u00B0"},
                          Case{230, "Alp Ori  m+2.3 RA 05h55'10\" DEC 7.4\u00B0"},
                          Case{-70, "Alp Ori  m-0.7 RA 05h55'10\" DEC 7.4\u00B0"}}) {
        s.mv = c.mv;
        EXPECT_EQ(scene3d::StarInfoLine(s), QString::fromUtf8(c.line)) << c.mv;
    }
    // Without a Bayer letter the line starts with its blank.
    s.bayer.clear();
    s.mv = 450;
    EXPECT_EQ(scene3d::StarInfoLine(s), QString::fromUtf8(" Ori  m+4.5 RA 05h55'10\" DEC 7.4\u00B0"));
}

// ------------------------------------------------------------------ laser pointer

TEST(Laser, StarPointLiesOnTheConstellationSphere)
{
    // RA 270 at sidereal angle 0 stands over longitude 270 (90 W): straight
    // along +Z in the scene; RA 90 along -Z; declination 90 above the pole.
    const struct {
        double ra, dec, gmst;
        QVector3D p;
    } cases[] = {{270, 0, 0, {0, 0, 300.5f}}, {90, 0, 0, {0, 0, -300.5f}}, {300, 0, 30, {0, 0, 300.5f}},
                 {10, 90, 0, {0, -300.5f, 0}}, {180, 0, 0, {300.5f, 0, 0}}};
    for (const auto& c : cases) {
        const astro::Stars_rec s = Star(1, c.ra, c.dec);
        const QVector3D p = scene3d::StarLaserPoint(s.Info, c.gmst, 601);
        EXPECT_NEAR(p.x(), c.p.x(), 1e-3) << c.ra;
        EXPECT_NEAR(p.y(), c.p.y(), 1e-3) << c.ra;
        EXPECT_NEAR(p.z(), c.p.z(), 1e-3) << c.ra;
    }
}

TEST(Laser, PickRadiusIsStrictlyBelow24Pixels)
{
    Scene s;
    astro::Stars_rec a = Star(101, 270, 0);  // straight ahead of the layout's camera
    Chain({&a});
    const QVector3D px = PixelOf(s, a);
    EXPECT_NEAR(px.x(), W / 2, 1e-3);
    EXPECT_NEAR(px.y(), H / 2, 1e-3);
    for (const auto& [dx, dy, hit] : {std::tuple{23.9, 0.0, true}, std::tuple{24.0, 0.0, false},
                                      std::tuple{0.0, -23.9, true}, std::tuple{0.0, 24.0, false},
                                      std::tuple{16.0, 17.8, true}, std::tuple{16.0, 18.0, false}}) {
        const auto shot = scene3d::ShootLaser(s, &a, px.x() + dx, px.y() + dy, W, H, 0);
        EXPECT_EQ(shot.has_value(), hit) << dx << " " << dy;
        if (shot) {
            EXPECT_EQ(shot->star, &a);
            EXPECT_NEAR(shot->point.z(), 300.5, 1e-3);
            EXPECT_FLOAT_EQ(float(shot->px), px.x());
        }
    }
}

TEST(Laser, TheEarlierStarOfTheListWinsNotTheNearer)
{
    Scene s;
    astro::Stars_rec a = Star(101, 270, 0), b = Star(202, 270, 2);  // b about 14 px above a
    const QVector3D pa = PixelOf(s, a), pb = PixelOf(s, b);
    ASSERT_LT(std::hypot(pa.x() - pb.x(), pa.y() - pb.y()), 24);
    ASSERT_GT(std::hypot(pa.x() - pb.x(), pa.y() - pb.y()), 10);
    Chain({&a, &b});
    EXPECT_EQ(scene3d::ShootLaser(s, &a, pb.x(), pb.y(), W, H, 0)->star, &a);  // right on b, a wins
    Chain({&b, &a});
    EXPECT_EQ(scene3d::ShootLaser(s, &b, pa.x(), pa.y(), W, H, 0)->star, &b);
    // Beyond b, out of a's reach, b is picked whatever the order.
    Chain({&a, &b});
    EXPECT_EQ(scene3d::ShootLaser(s, &a, pb.x(), pb.y() - 20, W, H, 0)->star, &b);
    // Nothing near: no shot.
    EXPECT_FALSE(scene3d::ShootLaser(s, &a, 20, 20, W, H, 0));
    EXPECT_FALSE(scene3d::ShootLaser(s, nullptr, pa.x(), pa.y(), W, H, 0));
}

TEST(Laser, StarsOnOrOutsideTheViewportEdgeAndBehindTheCameraAreNotPicked)
{
    Scene s;
    astro::Stars_rec a = Star(101, 270, 0);
    Chain({&a});
    // Turn the rig until the star is seen at a chosen column (to within a
    // hundredth of a pixel), then click one pixel to its right.
    auto shotAtColumn = [&](double wantedPx) {
        // Find the rig turn that brings the star to the wanted column.
        auto columnAt = [&](double turn) {
            s.DummyY->rotationAngle.setY(float(turn));
            s.UpdateTransforms();
            return s.Project(scene3d::StarLaserPoint(a.Info, 0, 601), W, H)->x();
        };
        // Within a turn of 30 degrees either way the star stays in front of
        // the camera and moves steadily across the columns.
        double lo = -30, hi = 30;
        const bool rising = columnAt(hi) > columnAt(lo);
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            if ((columnAt(mid) > wantedPx) == rising)
                hi = mid;
            else
                lo = mid;
        }
        columnAt((lo + hi) / 2);
        const QVector3D p = *s.Project(scene3d::StarLaserPoint(a.Info, 0, 601), W, H);
        return std::pair{p, scene3d::ShootLaser(s, &a, p.x() + 1, p.y(), W, H, 0)};
    };
    {
        const auto [p, shot] = shotAtColumn(0.5);
        EXPECT_NEAR(p.x(), 0.5, 0.05);
        EXPECT_TRUE(shot) << p.x();  // just inside the left edge
    }
    {
        const auto [p, shot] = shotAtColumn(-0.5);
        EXPECT_LT(p.x(), 0);
        EXPECT_FALSE(shot) << p.x();  // outside, though the click is within 24 px
    }
    s.DummyY->rotationAngle.setY(0);
    s.UpdateTransforms();
    // A star straight behind the camera projects (mirrored) onto the centre
    // too, but it is not in front of the camera.
    astro::Stars_rec behind = Star(303, 90, 0);
    Chain({&behind});
    EXPECT_FALSE(scene3d::ShootLaser(s, &behind, W / 2, H / 2, W, H, 0));
}

TEST(Laser, EdgeRuleOnExactPixels)
{
    // The rule itself: strictly inside 0 < px < W and 0 < py < H.
    struct Case {
        double px, py;
        bool hit;
    };
    for (const Case& c : {Case{0, 100, false}, Case{W, 100, false}, Case{100, 0, false}, Case{100, H, false},
                          Case{0.01, 100, true}, Case{W - 0.01, 100, true}, Case{100, 0.01, true},
                          Case{100, H - 0.01, true}})
        EXPECT_EQ(scene3d::LaserPicks(c.px, c.py, c.px + 1, c.py + 1, W, H), c.hit) << c.px << " " << c.py;
    EXPECT_TRUE(scene3d::LaserPicks(100, 100, 123.9, 100, W, H));
    EXPECT_FALSE(scene3d::LaserPicks(100, 100, 124, 100, W, H));
}

TEST(Laser, FindStarAndFiguresHoldingAStarInTheBuiltLists)
{
    astro::BuildStarList();
    astro::BuildAsterismList();
    // The first star that two figures share, in list order.
    const astro::Stars_rec* shared = nullptr;
    for (const astro::Stars_rec* s = astro::StarList; s && !shared; s = s->Next)
        if (scene3d::FiguresHoldingStar(astro::AsterismList, std::int32_t(s->Info.hd)).size() >= 2)
            shared = s;
    ASSERT_NE(shared, nullptr);
    const auto figures = scene3d::FiguresHoldingStar(astro::AsterismList, std::int32_t(shared->Info.hd));
    for (std::size_t i = 0; i < figures.size(); ++i) {
        EXPECT_EQ(astro::AsterismAt(figures[i].first), figures[i].second);
        EXPECT_TRUE(astro::AsterismContainsHD(std::int32_t(shared->Info.hd), figures[i].second->Data));
        if (i > 0) {
            EXPECT_LT(figures[i - 1].first, figures[i].first);  // in list order
        }
    }
    EXPECT_EQ(scene3d::FindStar(astro::StarList, shared->Info.hd)->Info.hd, shared->Info.hd);
    EXPECT_EQ(scene3d::FindStar(astro::StarList, 1), nullptr);
    EXPECT_TRUE(scene3d::FiguresHoldingStar(astro::AsterismList, 1).empty());
    astro::FreeAsterismList();
    astro::FreeStarList();
}

// ------------------------------------------------------------------ body picking

TEST(BodySelection, PressedNodesMapToBodiesAndMoons)
{
    Scene s;
    EXPECT_EQ(scene3d::SelectableBodyIndex(s, s.Sun), 0);
    EXPECT_EQ(scene3d::SelectableBodyIndex(s, s.Moon), 1);
    EXPECT_EQ(scene3d::SelectableBodyIndex(s, s.atmMercury), 2);
    EXPECT_EQ(scene3d::SelectableBodyIndex(s, s.atmSaturn), 6);
    EXPECT_EQ(scene3d::SelectableBodyIndex(s, s.atmPluto), 9);
    // The planet spheres themselves and the other nodes select nothing.
    for (const scene3d::Node* n : {s.Saturn, s.Europa, s.Ball2, s.SphereEarth, static_cast<scene3d::Node*>(nullptr)})
        EXPECT_EQ(scene3d::SelectableBodyIndex(s, n), -1);
    EXPECT_EQ(scene3d::PlanetMoonName(s, s.IO), QStringLiteral("Io"));
    EXPECT_EQ(scene3d::PlanetMoonName(s, s.Canymede), QStringLiteral("Canymede"));
    EXPECT_EQ(scene3d::PlanetMoonName(s, s.Triton), QStringLiteral("Triton"));
    EXPECT_TRUE(scene3d::PlanetMoonName(s, s.atmJupiter).isEmpty());
    EXPECT_EQ(scene3d::SpokenBodyName(0), QStringLiteral("The Sun"));
    EXPECT_EQ(scene3d::SpokenBodyName(1), QStringLiteral("The Moon"));
    EXPECT_EQ(scene3d::SpokenBodyName(8), QStringLiteral("Neptune"));
}

// ------------------------------------------------------------------ fly-to mode

TEST(FlyTo, EveryFlightEndsAtItsStop)
{
    struct Case {
        int index;
        const char* body;
        const char* noHit;
        float x, z;
    };
    const Case cases[] = {{0, "Sun", "Sun", 0, -30},           {1, "Moon", "Moon", 0, -5},
                          {2, "Mercury", "atmMercury", 0, -15}, {3, "Venus", "atmVenus", 0, -10},
                          {4, "Mars", "atmMars", 0, -15},       {5, "Jupiter", "atmJupiter", 0, -30},
                          {6, "Saturn", "atmSaturn", -25, -30}, {7, "Uranus", "atmUranus", 0, -15},
                          {8, "Neptune", "atmNeptune", 0, -15}, {9, "Pluto", "atmPluto", 0, -15}};
    for (const Case& c : cases) {
        scene3d_test::MomentScene m;
        m.SetMoment(2026, 12, 25, 21, 5);
        Scene& s = *m.scene;
        m.LookAt(69.65, 18.95, -25);
        scene3d::DisableBodyHitTest(s);
        QVector3D ctp(1, 2, 3);
        ASSERT_TRUE(scene3d::StartBodyFlight(s, c.index, ctp));
        const scene3d::Node& body = s.Get(QString::fromLatin1(c.body));
        EXPECT_EQ(s.CameraZ->target, &body);
        EXPECT_EQ(ctp, QVector3D(0, 0, 0)) << "the camera looked at the Earth";
        // The rig jumped at once; the angles start where they were.
        EXPECT_EQ(s.DummyY->position, body.AbsolutePosition());
        EXPECT_NEAR(s.DummyX->rotationAngle.x(), 290.35, 1e-3);
        s.StepAnimations(1.01);
        EXPECT_FLOAT_EQ(s.DummyX->rotationAngle.x(), c.x) << c.body;
        EXPECT_FLOAT_EQ(s.DummyY->rotationAngle.y(), 0) << c.body;
        EXPECT_FLOAT_EQ(s.CameraZ->position.z(), c.z) << c.body;
        EXPECT_NEAR((s.CameraZ->AbsolutePosition() - body.AbsolutePosition()).length(), -c.z, 1e-3) << c.body;
        // Every body but the one visited takes hits.
        for (const char* n : {"Sun", "Moon", "atmMercury", "atmVenus", "atmMars", "atmJupiter", "atmSaturn",
                              "atmUranus", "atmNeptune", "atmPluto"})
            EXPECT_EQ(s.Get(QString::fromLatin1(n)).hitTest, QString::fromLatin1(n) != QString::fromLatin1(c.noHit))
                << c.body << " " << n;
    }
}

TEST(FlyTo, NoRowNoFlight)
{
    Scene s;
    QVector3D ctp(1, 2, 3);
    for (int i : {-1, 10})
        EXPECT_FALSE(scene3d::StartBodyFlight(s, i, ctp));
    EXPECT_EQ(ctp, QVector3D(1, 2, 3));
    EXPECT_EQ(s.CameraZ->target, s.SphereEarth);
    EXPECT_FALSE(s.AnimationsRunning());
}

TEST(FlyTo, FromJupiterToMarsTheLineStartsAtJupiter)
{
    scene3d_test::MomentScene m;
    m.SetMoment(2026, 12, 25, 21, 5);
    Scene& s = *m.scene;
    QVector3D ctp;
    ASSERT_TRUE(scene3d::StartBodyFlight(s, astro::JupiterIndex, ctp));
    s.StepAnimations(1.01);
    ASSERT_TRUE(scene3d::StartBodyFlight(s, astro::MarsIndex, ctp));
    const QVector3D jupiter(float(m.table[astro::JupiterIndex].X1), float(m.table[astro::JupiterIndex].Y1),
                            float(m.table[astro::JupiterIndex].Z1));
    EXPECT_NEAR((ctp - jupiter).length(), 0, 1e-3);
    EXPECT_NEAR(jupiter.length(), 240, 1e-3);
    EXPECT_EQ(s.CameraZ->target, s.Mars);
    // The second flight starts from the angles the first one left.
    EXPECT_FLOAT_EQ(s.FloatAnimationZ.startValue, -30);
    EXPECT_FLOAT_EQ(s.FloatAnimationZ.stopValue, -15);
}

TEST(FlyTo, TheRigStaysWithAVisitedBodyAcrossAPlacement)
{
    scene3d_test::MomentScene m;
    m.SetMoment(2026, 12, 25, 21, 5);
    Scene& s = *m.scene;
    QVector3D ctp;
    ASSERT_TRUE(scene3d::StartBodyFlight(s, astro::SaturnIndex, ctp));
    s.StepAnimations(1.01);
    const QVector3D before = s.Saturn->AbsolutePosition();
    // An hour later the sky has turned by 15 degrees: Saturn stands 65 units further on.
    m.SetMoment(2026, 12, 25, 22, 5);
    const QVector3D after = s.Saturn->AbsolutePosition();
    ASSERT_GT((after - before).length(), 50);
    EXPECT_NEAR((s.DummyY->position - after).length(), 0, 1e-3);
    EXPECT_NEAR((s.CameraZ->AbsolutePosition() - after).length(), 30, 1e-3);
    EXPECT_EQ(s.CameraZ->target, s.Saturn);
    // Looking at the Earth the rig stays at the Earth's centre.
    scene3d_test::MomentScene e;
    e.SetMoment(2026, 12, 25, 21, 5);
    e.SetMoment(2026, 12, 25, 22, 5);
    EXPECT_EQ(e.scene->DummyY->position, QVector3D(0, 0, 0));
}

TEST(FlyTo, HomeLandingDistance)
{
    struct Case {
        double stored, landing;
    };
    for (const Case& c : {Case{-12, -12}, Case{-5, -5}, Case{-100, -100}, Case{-150, -100}, Case{-3, -5},
                          Case{-0.001, -5}, Case{0, -25}, Case{7, -25},
                          Case{std::numeric_limits<double>::quiet_NaN(), -25},
                          Case{-std::numeric_limits<double>::infinity(), -25}})
        EXPECT_DOUBLE_EQ(scene3d::HomeLandingDistance(c.stored), c.landing) << c.stored;
}
