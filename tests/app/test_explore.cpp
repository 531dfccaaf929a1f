// Exploring the scene through the window's handlers: selecting bodies, the
// laser pointer and its click path, the star target of the 15-tick block and
// the fly-to mode (the scene needs no OpenGL for any of it).
#include "AppTestSupport.h"

#include "astro/Angles.h"
#include "astro/DateTime.h"
#include "astro/NumberFormat.h"
#include "astro/Planets.h"
#include "astro/Stars.h"
#include "scene3d/Explore.h"
#include "scene3d/GlobeOverlay.h"
#include "scene3d/Placement.h"

#include <QComboBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int W = 320, H = 480;

struct Explore : ::testing::Test {
    apptest::WindowFixture fx;
    std::unique_ptr<app::TForm1> w = fx.MakeWindow();
    scene3d::Scene& s = *w->Scene3D;

    void SetUp() override
    {
        w->Timer1->stop();  // the tests drive the ticks themselves
        w->SpeechDelays->UseSteppedClock();
        w->SetSpeechOn(true);
        w->StartupStage = 2;
        w->Viewport3D1->resize(W, H);
        w->CalcDateTime = astro::EncodeDateTime(2026, 12, 25, 21, 5, 9);
        w->ComputeMoment();
        w->PlaceSolarSystem();
        // Nothing selected or picked yet (the stored settings hold a selection).
        w->LaserMode = -1;
        w->SelectedStarHD = -1;
        w->SelectedBody = -1;
        fx.speech->spoken.clear();
        fx.sound->played.clear();
    }
    void TearDown() override
    {
        w->FreeAsterismList();
        w->FreeStarList();
    }

    void LaserOn()
    {
        w->Image34->Tag = 0;
        w->SetSceneNodeVisible(QStringLiteral("Aster"), true);
        w->SetSceneNodeVisible(QStringLiteral("Starmap"), false);
        w->LoadStarCatalog();
        ASSERT_TRUE(w->StarCatalogLoaded);
    }
    // The laser point of a star, worked by hand from its catalogue place.
    QVector3D StarPoint(const astro::BSCrec& star, double gmst) const
    {
        double x, y, z;
        astro::LatLonToXYZ(x, y, z, star.de / 1e5, astro::Modulo(star.ar / 1e5 - gmst, 360), 601 / 2.0);
        return QVector3D(float(x), float(y), float(z));
    }
    // Where a scene point is seen in the viewport, if inside it.
    std::optional<QPointF> Seen(const QVector3D& p) const
    {
        s.UpdateTransforms();
        const auto q = s.Project(p, W, H);
        if (!q || q->x() <= 1 || q->x() >= W - 1 || q->y() <= 1 || q->y() >= H - 1)
            return std::nullopt;
        return QPointF(q->x(), q->y());
    }
    // The first star of the catalogue seen inside the viewport, with its pixel.
    std::pair<const astro::Stars_rec*, QPointF> FirstStarInView() const
    {
        for (const astro::Stars_rec* st = astro::StarList; st; st = st->Next)
            if (auto p = Seen(StarPoint(st->Info, w->GMSTDegrees)))
                return {st, *p};
        return {nullptr, {}};
    }
    bool GreenLineDrawn()
    {
        w->SphereEarthRender();
        const auto& lines = s.SphereEarth->lines;
        return std::any_of(lines.begin(), lines.end(),
                           [](const scene3d::Line& l) { return l.color == scene3d::OverlayGreen; });
    }
};

}  // namespace

// ------------------------------------------------------------------ body selection

TEST_F(Explore, PressingMarsSelectsItWithItsInfoLine)
{
    astro::TOrbital_Elements& mars = astro::PlanetElements[astro::MarsIndex];
    mars.Mv = -1.2;
    mars.RA = 83.5;
    mars.DEC = 24.3;
    mars.DISTANCE = 0.75;
    w->MarsMouseDown();
    EXPECT_EQ(w->Text1->Text(), QString::fromUtf8("Mars m-1.2 RA 05h34'00\" DEC 24.3\u00B0 0.75AU"));
    EXPECT_EQ(w->BodyIndex, 4);
    EXPECT_EQ(w->SelectedBody, 4);
    EXPECT_EQ(w->LaserMode, 2);
    EXPECT_EQ(w->InfoURL, QString::fromStdString(mars.www));
    EXPECT_FALSE(w->InfoURL.isEmpty());
    EXPECT_DOUBLE_EQ(w->Image2->Opacity(), 1);
    EXPECT_FALSE(w->Image16->isHidden());
    EXPECT_FALSE(w->Image17->isHidden());
    // The green line runs from the Earth to the planet sphere (not its shell).
    EXPECT_EQ(w->CameraTargetPos, QVector3D(0, 0, 0));
    EXPECT_NEAR(w->LIDAR2.X, mars.X1, 1e-3);
    EXPECT_NEAR(w->LIDAR2.Y, mars.Y1, 1e-3);
    EXPECT_NEAR(w->LIDAR2.Z, mars.Z1, 1e-3);
    EXPECT_EQ(fx.speech->spoken, QStringList{QStringLiteral("Mars")});

    w->MoonMouseDown();
    EXPECT_TRUE(w->Text1->Text().endsWith(
        QString::fromStdString(astro::FormatFixed(astro::PlanetElements[astro::MoonIndex].Phase, 4, 1)) +
        QLatin1Char('%')))
        << w->Text1->Text().toStdString();
    w->UranusMouseDown();
    EXPECT_TRUE(w->Text1->Text().startsWith(QStringLiteral("Uranus m+5.")));  // Uranus' fixed magnitude
    EXPECT_EQ(fx.speech->spoken.mid(1), (QStringList{QStringLiteral("The Moon"), QStringLiteral("Uranus")}));
}

TEST_F(Explore, AMoonOfAPlanetIsNamedAndKeepsThePreviousSelection)
{
    w->JupiterMouseDown();
    const app::TForm1* f = w.get();
    const float x = f->LIDAR2.X;
    const QString url = f->InfoURL;
    w->EuropaMouseDown();
    EXPECT_EQ(w->Text1->Text(), QStringLiteral("Europa"));
    EXPECT_EQ(fx.speech->spoken.last(), QStringLiteral("Europa"));
    EXPECT_EQ(w->SelectedBody, astro::JupiterIndex);
    EXPECT_EQ(w->BodyIndex, astro::JupiterIndex);
    EXPECT_EQ(w->LaserMode, 2);
    EXPECT_EQ(w->LIDAR2.X, x);
    EXPECT_EQ(w->InfoURL, url);
    EXPECT_FALSE(w->Image16->isHidden());
    w->IOMouseDown();
    EXPECT_EQ(w->Text1->Text(), QStringLiteral("Io"));
}

TEST_F(Explore, WithTheLaserOffABodyIsSelectedWithoutItsGreenLine)
{
    w->Image34->Tag = 1;
    w->SetSceneNodeVisible(QStringLiteral("Aster"), false);
    w->SaturnMouseDown();
    EXPECT_EQ(w->SelectedBody, astro::SaturnIndex);
    EXPECT_EQ(w->LaserMode, 2);
    EXPECT_FALSE(w->Image16->isHidden());
    EXPECT_FALSE(GreenLineDrawn());
    LaserOn();
    EXPECT_TRUE(GreenLineDrawn());
}

// ------------------------------------------------------------------ click path

TEST_F(Explore, AClickOnEmptySkyFiresTheLaserAndAPressOnABodySelectsIt)
{
    LaserOn();
    const auto [star, pixel] = FirstStarInView();
    ASSERT_NE(star, nullptr);
    // Mars put on the line of sight to the star: a press there lands on Mars.
    s.UpdateTransforms();
    const QVector3D eye = s.CameraZ->AbsolutePosition();
    const QVector3D onLine = eye + (StarPoint(star->Info, w->GMSTDegrees) - eye).normalized() * 15;
    s.Mars->position = onLine;
    s.UpdateTransforms();
    ASSERT_EQ(w->PickSceneNode(pixel), s.atmMars);
    const float rigY = s.DummyY->rotationAngle.y();
    w->Viewport3DMouseDown(Qt::LeftButton, pixel);
    EXPECT_EQ(w->SelectedBody, astro::MarsIndex);
    EXPECT_FALSE(w->VMouseDown);
    w->Viewport3DMouseMove(Qt::LeftButton, pixel + QPointF(30, 0));  // no drag
    EXPECT_EQ(s.DummyY->rotationAngle.y(), rigY);
    w->Viewport3D1MouseUp(Qt::LeftButton, pixel);
    EXPECT_EQ(w->LaserMode, 2) << "the release on the body fired the laser";
    EXPECT_EQ(w->SelectedStarHD, -1);

    // Mars out of the way: the same click fires the laser at the star.
    s.Mars->position = QVector3D(100, 0, 0);
    s.UpdateTransforms();
    w->Viewport3DMouseDown(Qt::LeftButton, pixel);
    EXPECT_TRUE(w->VMouseDown);
    w->Viewport3D1MouseUp(Qt::LeftButton, pixel);
    EXPECT_EQ(w->LaserMode, 1);
    EXPECT_EQ(w->SelectedStarHD, star->Info.hd);
    // A press and a release elsewhere is a drag, not a shot.
    w->LaserMode = -1;
    w->Viewport3DMouseDown(Qt::LeftButton, pixel);
    w->Viewport3D1MouseUp(Qt::LeftButton, pixel + QPointF(1, 0));
    EXPECT_EQ(w->LaserMode, -1);
    // A tap fires at the last press position.
    w->Viewport3D1Tap();
    EXPECT_EQ(w->LaserMode, 1);
}

// ------------------------------------------------------------------ laser pointer

TEST_F(Explore, ALaserHitNamesTheStarAndHighlightsItsFigure)
{
    LaserOn();
    // The first star of the catalogue seen in the view (every listed star is in a figure).
    const auto [star, pixel] = FirstStarInView();
    ASSERT_NE(star, nullptr);
    w->SaturnMouseDown();  // a body selected before: the shot ends that
    fx.speech->spoken.clear();
    w->ShootWithLaser(pixel.x() + 5, pixel.y() - 5);
    EXPECT_EQ(w->SelectedStarHD, star->Info.hd);
    EXPECT_EQ(w->LaserMode, 1);
    const QVector3D p = StarPoint(star->Info, w->GMSTDegrees);
    EXPECT_NEAR(w->LIDAR.X, p.x(), 1e-3);
    EXPECT_NEAR(w->LIDAR.Y, p.y(), 1e-3);
    EXPECT_NEAR(w->LIDAR.Z, p.z(), 1e-3);
    EXPECT_EQ(w->LIDAR.target, scene3d::StarInfoLine(star->Info));
    EXPECT_EQ(w->Text1->Text(), w->LIDAR.target);
    // Every figure holding the star is spoken in list order; the last stays.
    QStringList names;
    int last = -1;
    QString lastName, lastUrl;
    int i = 0;
    for (const astro::AST_REC* f = astro::AsterismList; f; f = f->Next, ++i)
        if (astro::AsterismContainsHD(std::int32_t(star->Info.hd), f->Data)) {
            names << QString::fromStdString(f->Name_EN);
            last = i;
            lastName = QString::fromStdString(f->Name) + QLatin1Char('\n') + QString::fromStdString(f->Name_EN);
            lastUrl = QString::fromStdString(f->www);
        }
    ASSERT_GE(last, 0);
    EXPECT_EQ(fx.speech->spoken, names);
    EXPECT_EQ(w->HighlightedAsterism, last);
    EXPECT_EQ(w->InfoURL, lastUrl);
    EXPECT_EQ(w->HintText->Text(), lastName);
    EXPECT_FALSE(w->HintText->isHidden());
    EXPECT_TRUE(w->Image16->isHidden());
    EXPECT_TRUE(w->Image17->isHidden());
    // The globe overlay draws the beam and the figure.
    w->SphereEarthRender();
    const auto& lines = s.SphereEarth->lines;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const scene3d::Line& l) { return l.color == scene3d::OverlayYellow && l.opacity < 1; }));
}

TEST_F(Explore, ASharedStarSpeaksEveryFigureInTurn)
{
    LaserOn();
    const astro::Stars_rec* shared = nullptr;
    for (const astro::Stars_rec* st = astro::StarList; st && !shared; st = st->Next)
        if (scene3d::FiguresHoldingStar(astro::AsterismList, std::int32_t(st->Info.hd)).size() >= 2)
            shared = st;
    ASSERT_NE(shared, nullptr);
    // Turn the rig until the star is seen, then shoot at it.
    std::optional<QPointF> pixel;
    for (int lat = -80; lat <= 80 && !pixel; lat += 20)
        for (int lon = -180; lon < 180 && !pixel; lon += 20) {
            const scene3d::RigAngles a = scene3d::HomeFlightAngles(lat, lon);
            s.DummyX->rotationAngle.setX(float(a.x));
            s.DummyY->rotationAngle.setY(float(a.y));
            pixel = Seen(StarPoint(shared->Info, w->GMSTDegrees));
        }
    ASSERT_TRUE(pixel);
    // (A star listed before it and seen within 24 px would win the shot; the
    // figures spoken are those of the star hit.)
    w->ShootWithLaser(pixel->x(), pixel->y());
    ASSERT_EQ(w->LaserMode, 1);
    const auto figures = scene3d::FiguresHoldingStar(astro::AsterismList, std::int32_t(w->SelectedStarHD));
    QStringList names;
    for (const auto& f : figures)
        names << QString::fromStdString(f.second->Name_EN);
    EXPECT_EQ(fx.speech->spoken, names);
    EXPECT_EQ(w->HighlightedAsterism, figures.back().first);
}

TEST_F(Explore, AStarInNoFigureKeepsTheRocketIcons)
{
    LaserOn();
    // A star of no figure placed at the head of the list, straight ahead.
    astro::Stars_rec lone;
    lone.Info.hd = 1;
    lone.Info.bayer = "Alp";
    lone.Info.cons = "Xyz";
    lone.Info.mv = 0;
    // Its catalogue place is the point of the sky behind the Earth's centre,
    // which the camera sees at the centre of the view.
    s.UpdateTransforms();
    const QVector3D dir = -s.CameraZ->AbsolutePosition().normalized();
    const double lat = std::asin(-dir.y()) * astro::RadToDeg;
    const double lon = std::atan2(dir.z(), dir.x()) * astro::RadToDeg - 180;
    lone.Info.de = std::llround(lat * 1e5);
    lone.Info.ar = std::llround(astro::Modulo(lon + w->GMSTDegrees, 360) * 1e5);
    const QPointF centre(W / 2.0, H / 2.0);
    lone.Next = astro::StarList;
    struct Restore {
        astro::TStars head;
        ~Restore() { astro::StarList = head; }
    } restore{astro::StarList};
    astro::StarList = &lone;
    w->JupiterMouseDown();
    const int highlighted = w->HighlightedAsterism;
    const QString url = w->InfoURL;
    w->ShootWithLaser(centre.x(), centre.y());
    EXPECT_EQ(w->SelectedStarHD, 1);
    EXPECT_TRUE(w->Text1->Text().startsWith(QStringLiteral("Alp Xyz  m0.0 RA "))) << w->Text1->Text().toStdString();
    EXPECT_FALSE(w->Image16->isHidden());
    EXPECT_FALSE(w->Image17->isHidden());
    EXPECT_EQ(w->HighlightedAsterism, highlighted);
    EXPECT_EQ(w->InfoURL, url);
    EXPECT_TRUE(w->HintText->Text().isEmpty());
}

TEST_F(Explore, NothingHappensWithTheLaserOffOrWithoutTheCatalogue)
{
    LaserOn();
    const auto [star, pixel] = FirstStarInView();
    ASSERT_NE(star, nullptr);
    w->Image34->Tag = 1;
    w->ShootWithLaser(pixel.x(), pixel.y());
    EXPECT_EQ(w->LaserMode, -1);
    EXPECT_EQ(w->SelectedStarHD, -1);
    w->Image34->Tag = 0;
    w->StarCatalogLoaded = false;
    w->ShootWithLaser(pixel.x(), pixel.y());
    EXPECT_EQ(w->LaserMode, -1);
    EXPECT_TRUE(fx.speech->spoken.isEmpty());
    w->StarCatalogLoaded = true;
    w->ShootWithLaser(pixel.x(), pixel.y());
    EXPECT_EQ(w->LaserMode, 1);
}

TEST_F(Explore, TheStarTargetFollowsTheTurningSkyEveryFifteenTicks)
{
    LaserOn();
    w->SetTabIndex(1);
    const auto [star, pixel] = FirstStarInView();
    ASSERT_NE(star, nullptr);
    w->ShootWithLaser(pixel.x(), pixel.y());
    ASSERT_EQ(w->LaserMode, 1);
    w->Text1->SetText(QString());
    w->GMSTDegrees += 30;
    w->RefreshLaserTarget();
    const QVector3D p = StarPoint(star->Info, w->GMSTDegrees);
    EXPECT_NEAR(w->LIDAR.X, p.x(), 1e-3);
    EXPECT_NEAR(w->LIDAR.Z, p.z(), 1e-3);
    EXPECT_EQ(w->Text1->Text(), scene3d::StarInfoLine(star->Info));
    // A star that is no longer listed leaves the target as it was.
    const scene3d::TLidar before = w->LIDAR;
    w->SelectedStarHD = 1;
    w->GMSTDegrees += 30;
    w->Text1->SetText(QString());
    w->RefreshLaserTarget();
    EXPECT_EQ(w->LIDAR.X, before.X);
    EXPECT_EQ(w->LIDAR.target, before.target);
    EXPECT_EQ(w->Text1->Text(), before.target);
    double x = 7, y = 8, z = 9;
    QString t = QStringLiteral("kept");
    EXPECT_FALSE(w->GetStarInfo(1, x, y, z, t));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(t, QStringLiteral("kept"));
    // With the laser off nothing is refreshed.
    w->SelectedStarHD = star->Info.hd;
    w->Image34->Tag = 1;
    w->RefreshLaserTarget();
    EXPECT_EQ(w->LIDAR.X, before.X);
}

TEST_F(Explore, LaserIconsSwitchTheStarSpheres)
{
    w->Image34->Tag = 1;
    ASSERT_FALSE(w->StarCatalogLoaded);
    w->TickCount15 = 3;
    w->Image34Click();
    EXPECT_EQ(w->Image34->Tag, 0);
    EXPECT_TRUE(s.Aster->visible);
    EXPECT_FALSE(s.Starmap->visible);
    EXPECT_TRUE(w->StarCatalogLoaded);
    EXPECT_EQ(w->TickCount15, 15);
    w->Image34Click();
    EXPECT_EQ(w->Image34->Tag, 1);
    EXPECT_FALSE(s.Aster->visible);
    EXPECT_TRUE(s.Starmap->visible);
    EXPECT_EQ(fx.speech->spoken, (QStringList{QStringLiteral("Laser on"), QStringLiteral("Laser off")}));
    // The SKY icon toggles its own tag; the spheres follow the 3D icon's, silently.
    w->Image22->Tag = 5;
    w->Image52->Tag = 1;
    w->Image52Click();
    EXPECT_EQ(w->Image52->Tag, 0);
    EXPECT_EQ(w->Image22->Tag, 0);
    EXPECT_FALSE(s.Aster->visible);
    w->Image34->Tag = 0;
    w->TickCount15 = 2;
    w->Image52Click();
    EXPECT_EQ(w->Image52->Tag, 1);
    EXPECT_TRUE(s.Aster->visible);
    EXPECT_EQ(w->TickCount15, 15);
    EXPECT_EQ(fx.speech->spoken.size(), 2);
}

// ------------------------------------------------------------------ fly-to mode

TEST_F(Explore, TheFirstLaunchShowsTheQuizTabWithTheBodysQuiz)
{
    w->TabControl1->setTabVisible(5, false);
    w->SaturnMouseDown();
    w->Image16Click();
    EXPECT_TRUE(w->TabControl1->isTabVisible(5));
    EXPECT_EQ(w->QuizIndex, astro::SaturnIndex);
    EXPECT_EQ(w->QuizesListbox->currentIndex(), astro::SaturnIndex);
    EXPECT_TRUE(w->QuizesListbox->currentText().contains(QStringLiteral("Saturn")))
        << w->QuizesListbox->currentText().toStdString();
    EXPECT_EQ(w->Text2->Text(), QStringLiteral("Saturn"));
    EXPECT_TRUE(w->Image16->isHidden());
    EXPECT_TRUE(w->Image17->isHidden());
    EXPECT_FALSE(s.SunLight->lightEnabled);
    EXPECT_TRUE(s.Light2->lightEnabled);
    EXPECT_EQ(s.CameraZ->target, s.Saturn);
    EXPECT_FALSE(s.atmSaturn->hitTest);
    EXPECT_TRUE(s.atmJupiter->hitTest);
    EXPECT_TRUE(s.Sun->hitTest);
    s.StepAnimations(1.01);
    EXPECT_FLOAT_EQ(s.DummyX->rotationAngle.x(), -25);
    EXPECT_FLOAT_EQ(s.CameraZ->position.z(), -30);
    // A sound at once, the fact 3 s later.
    EXPECT_EQ(fx.sound->played.size(), 1);
    fx.speech->spoken.clear();
    w->SpeechDelays->Advance(2999);
    EXPECT_TRUE(fx.speech->spoken.isEmpty());
    w->SpeechDelays->Advance(1);
    ASSERT_EQ(fx.speech->spoken.size(), 1);
    EXPECT_TRUE(w->SaturnFacts.contains(fx.speech->spoken[0]));
    // The camera looks straight at Saturn, which cannot be picked while visited.
    EXPECT_NE(w->PickSceneNode(QPointF(W / 2.0, H / 2.0)), s.atmSaturn);
    s.atmSaturn->hitTest = true;
    EXPECT_EQ(w->PickSceneNode(QPointF(W / 2.0, H / 2.0)), s.atmSaturn);
}

TEST_F(Explore, LaunchingFromTheSkyTabGoesToThe3DTabFirst)
{
    w->TabControl1->setCurrentIndex(2);
    w->MoonMouseDown();
    w->Image17Click();
    EXPECT_EQ(w->TabControl1->currentIndex(), 1);
    EXPECT_EQ(s.CameraZ->target, s.Moon);
    EXPECT_EQ(w->QuizIndex, astro::MoonIndex);
    s.StepAnimations(1.01);
    EXPECT_FLOAT_EQ(s.CameraZ->position.z(), -5);
}

TEST_F(Explore, AfterJupiterTheGreenLineToMarsStartsAtJupiter)
{
    LaserOn();
    w->JupiterMouseDown();
    w->Image16Click();
    s.StepAnimations(1.01);
    w->MarsMouseDown();
    EXPECT_FALSE(w->Image16->isHidden());
    // The selection's line starts at the visited body...
    EXPECT_NEAR((w->CameraTargetPos - s.Jupiter->AbsolutePosition()).length(), 0, 1e-3);
    w->Image16Click();
    // ...and so does the line of the new flight.
    EXPECT_NEAR((w->CameraTargetPos - s.Jupiter->AbsolutePosition()).length(), 0, 1e-3);
    EXPECT_EQ(s.CameraZ->target, s.Mars);
    EXPECT_EQ(w->QuizIndex, astro::MarsIndex);
    EXPECT_EQ(w->LaserMode, 2);
    EXPECT_TRUE(GreenLineDrawn());
}

TEST_F(Explore, TheRigFollowsAVisitedBodyAtTheNextPlacement)
{
    w->JupiterMouseDown();
    w->Image16Click();
    s.StepAnimations(1.01);
    w->CalcDateTime += 1.0 / 24;
    w->ComputeMoment();
    w->PlaceSolarSystem();
    EXPECT_NEAR((s.DummyY->position - s.Jupiter->AbsolutePosition()).length(), 0, 1e-3);
    EXPECT_NEAR((s.CameraZ->AbsolutePosition() - s.Jupiter->AbsolutePosition()).length(), 30, 1e-3);
    // Home again: the rig returns to the Earth and stays there.
    w->GoHome1();
    w->PlaceSolarSystem();
    EXPECT_EQ(s.DummyY->position, QVector3D(0, 0, 0));
    EXPECT_EQ(s.CameraZ->target, s.SphereEarth);
}

TEST_F(Explore, HomeFlightLandsWithinTheCameraRange)
{
    for (const auto& [stored, landing] : {std::pair{-150.0, -100.0}, std::pair{-3.0, -5.0},
                                          std::pair{-40.0, -40.0}, std::pair{0.0, -25.0}, std::pair{2.0, -25.0}}) {
        w->HomeCameraZ = stored;
        w->GotoButtonClick();
        EXPECT_FLOAT_EQ(s.FloatAnimationZ.stopValue, float(landing)) << stored;
    }
}
