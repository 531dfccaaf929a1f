// Navigation of the 3D tab's camera rig through the window's handlers (the
// scene needs no OpenGL for this).
#include "AppTestSupport.h"

#include "app/TForm1.h"
#include "app/Viewport3D.h"
#include "scene3d/Navigation.h"

#include <QGuiApplication>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

namespace {

struct Globe : ::testing::Test {
    apptest::WindowFixture fx;
    std::unique_ptr<app::TForm1> w = fx.MakeWindow();
    scene3d::Scene& s = *w->Scene3D;
};

}  // namespace

TEST_F(Globe, DragTurnsTheRigAndWritesTheSite)
{
    s.CameraZ->position.setZ(-9);
    w->Viewport3DMouseDown(Qt::LeftButton, QPointF(100, 100));
    w->Viewport3DMouseMove(Qt::LeftButton, QPointF(120, 100));
    EXPECT_FLOAT_EQ(s.DummyY->rotationAngle.y(), 4.5f);  // 20 px at 0.225 degrees
    EXPECT_EQ(w->FDown, QPointF(120, 100));
    double lat, lon;
    scene3d::SiteUnderCamera(s, lat, lon);
    EXPECT_DOUBLE_EQ(w->SiteLatitude, lat);
    EXPECT_DOUBLE_EQ(w->SiteLongitude, lon);
    const scene3d::TLatLonString t = scene3d::Convert2DegMinSec(lat, lon);
    EXPECT_EQ(w->Text2->Text(), t.latitude + QLatin1Char(' ') + t.Longitude);
    EXPECT_EQ(w->RecText1->Text(), w->Text2->Text());
    // While a gesture runs the mouse does not turn the rig.
    w->GestureActive = true;
    w->Viewport3DMouseMove(Qt::LeftButton, QPointF(200, 100));
    EXPECT_FLOAT_EQ(s.DummyY->rotationAngle.y(), 4.5f);
}

TEST_F(Globe, HoverWithoutButtonSwitchesBodyHitTestOn)
{
    w->DisableBodyHitTest();
    w->Viewport3DMouseMove(Qt::NoButton, QPointF(10, 10));
    EXPECT_TRUE(s.Sun->hitTest);
    EXPECT_TRUE(s.atmNeptune->hitTest);
}

TEST_F(Globe, WheelAndIconsStepTheCameraWithinItsRange)
{
    s.CameraZ->position.setZ(-6);
    w->ZoomStep = 1;
    w->Viewport3DMouseWheel(120);  // would reach -5
    EXPECT_FLOAT_EQ(s.CameraZ->position.z(), -6);
    w->Viewport3DMouseWheel(-120);
    EXPECT_FLOAT_EQ(s.CameraZ->position.z(), -7);
    w->GestureBegun = true;
    w->Image3Click();
    EXPECT_FLOAT_EQ(s.CameraZ->position.z(), -6);
    EXPECT_FALSE(w->GestureBegun);
    s.CameraZ->position.setZ(-99.5f);
    w->Image4Click();
    EXPECT_FLOAT_EQ(s.CameraZ->position.z(), -99.5f);
}

TEST_F(Globe, PinchMovesOnlyBetweenItsBeginAndEnd)
{
    s.CameraZ->position.setZ(-20);
    bool handled = false;
    w->ViewPortGesture(app::TForm1::GestureZoomId, app::TForm1::GestureBeginFlag, QPointF(10, 10), 100, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(w->GestureBegun);
    EXPECT_FALSE(w->GestureActive);
    EXPECT_FLOAT_EQ(w->ZoomStep, 4);  // |z / 5|
    EXPECT_EQ(w->FLastDistance, 100);
    EXPECT_FLOAT_EQ(s.CameraZ->position.z(), -20);
    w->ViewPortGesture(app::TForm1::GestureZoomId, 0, QPointF(10, 10), 120, handled);
    EXPECT_FLOAT_EQ(s.CameraZ->position.z(), -19.6f);  // closer by ZoomStep / 10
    w->ViewPortGesture(app::TForm1::GestureZoomId, 0, QPointF(10, 10), 110, handled);
    EXPECT_NEAR(s.CameraZ->position.z(), -19.6 - 3.92 / 10, 1e-5);
    w->ViewPortGesture(app::TForm1::GestureZoomId, app::TForm1::GestureEndFlag, QPointF(10, 10), 150, handled);
    EXPECT_FALSE(w->GestureBegun);
    EXPECT_NEAR(s.CameraZ->position.z(), -19.992, 1e-4);
    // A distance of 0 ends the handler with the gesture still marked as running.
    bool h2 = false;
    w->ViewPortGesture(app::TForm1::GestureZoomId, 0, QPointF(10, 10), 0, h2);
    EXPECT_FALSE(h2);
    EXPECT_TRUE(w->GestureActive);
}

TEST_F(Globe, HomeFlightLandsOverTheHomeStation)
{
    w->HomeLatitude = -30;
    w->HomeLongitude = -150;
    w->HomeCameraZ = -12;
    w->GotoButtonClick();
    EXPECT_DOUBLE_EQ(w->SiteLatitude, -30);
    EXPECT_FALSE(s.Ball4->visible);
    EXPECT_FLOAT_EQ(s.FloatAnimationX.stopValue, 30);
    EXPECT_FLOAT_EQ(s.FloatAnimationY.stopValue, 240);
    EXPECT_FLOAT_EQ(s.FloatAnimationZ.stopValue, -12);
    s.StepAnimations(1.01);
    EXPECT_TRUE(s.Ball4->visible);
    double lat, lon;
    scene3d::SiteUnderCamera(s, lat, lon);
    EXPECT_NEAR(lat, -30, 1e-3);
    EXPECT_NEAR(lon, -150, 1e-3);
    // An unset distance (0 would be inside the Earth) lands at -25.
    w->HomeCameraZ = 0;
    w->GotoButtonClick();
    EXPECT_FLOAT_EQ(s.FloatAnimationZ.stopValue, -25);
}

TEST_F(Globe, TexturesAndVisibilityByName)
{
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const auto before = s.FindMaterial(QStringLiteral("LightMaterialSourceEarth"))->textureRevision;
    w->SetSceneTexture(QStringLiteral("LightMaterialSourceEarth"), img);
    EXPECT_EQ(s.FindMaterial(QStringLiteral("LightMaterialSourceEarth"))->textureRevision, before + 1);
    EXPECT_EQ(s.SphereEarth->material->texture.size(), QSize(8, 4));
    w->SetSceneNodeVisible(QStringLiteral("Aster"), false);
    EXPECT_FALSE(s.Aster->visible);
    w->SetSceneNodeVisible(QStringLiteral("NoSuchNode"), false);  // ignored
}

namespace {

// Shows the window, runs its start-up step and waits until the flight home
// has ended. Null, with the reason in `why`, where there is no working
// OpenGL view.
app::Viewport3D* StartedGlobeView(app::TForm1& w, std::string& why)
{
    w.show();
    if (!QTest::qWaitFor([&] { return w.StartupStage >= 0; }, 30000)) {
        ADD_FAILURE() << "the window was not shown";
        return nullptr;
    }
    w.Timer1->stop();
    w.Timer1Timer();  // the start-up step and the flight home
    w.Timer1->stop();
    app::Viewport3D* v = w.GlobeView;
    if (!v) {
        why = "no OpenGL on the " + QGuiApplication::platformName().toStdString() + " platform";
        return nullptr;
    }
    // The first frame, or the renderer's failure.
    (void)QTest::qWaitFor([&] { return v->FramesDrawn() > 0 || v->RendererFailed(); }, 30000);
    if (v->RendererFailed() || !v->isValid()) {
        why = "no OpenGL 3.3 on this display (run under xvfb-run)";
        return nullptr;
    }
    if (!QTest::qWaitFor([&] { return !w.SceneAnimationTimer->isActive(); }, 30000)) {
        ADD_FAILURE() << "the flight home did not end";
        return nullptr;
    }
    return v;
}

// Waits until the frames asked for so far are drawn (a loaded machine draws
// late) and gives their count.
int SettledFrames(const app::Viewport3D& v)
{
    int settled = v.FramesDrawn();
    for (int i = 0; i < 50; ++i) {
        QTest::qWait(100);
        if (v.FramesDrawn() == settled)
            break;
        settled = v.FramesDrawn();
    }
    return settled;
}

}  // namespace

// The 3D view draws its scene when something in it changed, not when the
// texts lying over it repaint (the clock texts change every second).
TEST(GlobeView, SceneIsDrawnOnlyWhenSomethingInItChanged)
{
    apptest::WindowFixture fx;
    auto w = fx.MakeWindow();
    std::string why;
    app::Viewport3D* v = StartedGlobeView(*w, why);
    if (!v)
        GTEST_SKIP() << why;
    int settled = SettledFrames(*v);

    // The clock texts over the view change: the window repaints, the scene
    // is not drawn again.
    for (int i = 0; i < 3; ++i) {
        w->Text3->SetText(QStringLiteral("25.12.26 21:05:1%1 UT").arg(i));
        w->Text15->SetText(QStringLiteral("21:0%1").arg(i));
        QTest::qWait(60);
    }
    EXPECT_EQ(v->FramesDrawn(), settled);
    // Nor by a tick without its 15-tick block.
    w->TickCount15 = 5;
    w->Timer1Timer();
    w->Timer1->stop();
    QTest::qWait(100);
    EXPECT_EQ(v->FramesDrawn(), settled);

    // The 15-tick block places the bodies and builds the ovals: one frame.
    w->TickCount15 = 15;
    w->Timer1Timer();
    w->Timer1->stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->FramesDrawn() > settled; }, 30000));
    QTest::qWait(100);
    EXPECT_EQ(v->FramesDrawn(), settled + 1);
    // A zoom step of the camera: one more.
    w->Image4Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->FramesDrawn() > settled + 1; }, 30000));
}

namespace {

// Mean difference per colour channel of two images of one size, compared in
// blocks of 4 x 4 pixels (so that smoothed edges do not count).
double MeanBlockDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    int n = 0;
    for (int by = 0; by + 4 <= x.height(); by += 4)
        for (int bx = 0; bx + 4 <= x.width(); bx += 4) {
            int d[3] = {0, 0, 0};
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    const QRgb p = x.pixel(bx + i, by + j), q = y.pixel(bx + i, by + j);
                    d[0] += qRed(p) - qRed(q);
                    d[1] += qGreen(p) - qGreen(q);
                    d[2] += qBlue(p) - qBlue(q);
                }
            sum += (std::abs(d[0]) + std::abs(d[1]) + std::abs(d[2])) / 48.0;
            ++n;
        }
    return n ? sum / n : 0;
}

}  // namespace

// The view paints the scene's frame, and a repaint of part of the view (a
// text over it) paints the same pixels again without drawing the scene anew.
TEST(GlobeView, TheWindowShowsTheSceneAndPartialRepaintsKeepIt)
{
    apptest::WindowFixture fx;
    auto w = fx.MakeWindow();
    std::string why;
    app::Viewport3D* v = StartedGlobeView(*w, why);
    if (!v)
        GTEST_SKIP() << why;
    // The banners and texts over the view are hidden, so that only the
    // scene shows in the middle of the view.
    w->Rectangle13->hide();
    w->Rectangle3->hide();
    const int settled = SettledFrames(*v);
    const QRect middle(v->width() / 4, v->height() / 4, v->width() / 2, v->height() / 2);
    // The view paints the middle of itself as it does for the window's
    // backing store (windows of other tests may lie over this one on the
    // screen, so the screen's pixels are not read).
    auto shown = [&] {
        QImage image(middle.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        v->render(&image, QPoint(), QRegion(middle), QWidget::DrawWindowBackground);
        return image;
    };
    const QImage before = shown();
    ASSERT_EQ(before.size(), middle.size());

    // The globe lies in the middle of the view: not one flat colour.
    QImage black(before.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_GT(MeanBlockDifference(before, black), 2.0);
    const QSize quarter = before.size() / 2;
    EXPECT_GT(MeanBlockDifference(before.copy(QRect(QPoint(0, 0), quarter)),
                                  before.copy(QRect(QPoint(quarter.width(), quarter.height()), quarter))),
              1.0)
        << "the middle of the view shows one flat colour";

    // A repaint of a part of the view shows the kept frame there again.
    v->update(QRect(middle.center() - QPoint(30, 30), QSize(60, 60)));
    w->Text3->SetText(QStringLiteral("25.12.26 21:05:19 UT"));
    QTest::qWait(200);
    EXPECT_EQ(v->FramesDrawn(), settled);
    EXPECT_LT(MeanBlockDifference(shown(), before), 0.5);
    // A repaint of the whole view with the scene unchanged (the window shown
    // again) takes the kept frame too.
    v->update();
    QTest::qWait(200);
    EXPECT_EQ(v->FramesDrawn(), settled);
    // A change of the scene draws it once more, to the same pixels.
    v->SceneChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->FramesDrawn() > settled; }, 30000));
    QTest::qWait(100);
    EXPECT_EQ(v->FramesDrawn(), settled + 1);
    EXPECT_LT(MeanBlockDifference(shown(), before), 0.5);
}
