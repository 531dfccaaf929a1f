// The 3D globe and solar-system view: the scene and its viewport, navigation
// of the camera rig, the flight home, placement of the bodies and the
// overlay drawn with the Earth.
#include "app/TForm1.h"

#include "app/Viewport3D.h"
#include "astro/Angles.h"
#include "astro/Planets.h"
#include "scene3d/BodyTextures.h"
#include "scene3d/Explore.h"
#include "scene3d/GlobeOverlay.h"
#include "scene3d/Placement.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRandomGenerator>

#include <cmath>
#include <stdexcept>

namespace app {

void TForm1::SceneChanged()
{
    if (GlobeView)
        GlobeView->SceneChanged();
    else if (Viewport3D1)
        Viewport3D1->update();
}

void TForm1::CreateViewport3D(QWidget* page)
{
    Scene3D = std::make_unique<scene3d::Scene>();
    scene3d::LoadBodyTextures(*Scene3D, QStringLiteral(":/textures/bodies/"));
    Scene3D->SphereEarth->onRender = [this](scene3d::Node&) {
        // A failure in one frame leaves the markers where the last good frame put them.
        try {
            scene3d::OverlayInputs in;
            in.StartupStage = StartupStage;
            in.HomeLatitude = HomeLatitude;
            in.HomeLongitude = HomeLongitude;
            in.MagNorthPoleLat = MagNorthPoleLat;
            in.MagNorthPoleLon = MagNorthPoleLon;
            in.MagSouthPoleLat = MagSouthPoleLat;
            in.MagSouthPoleLon = MagSouthPoleLon;
            in.SunRA = SunRA;
            in.SunDEC = SunDEC;
            in.GMSTDegrees = GMSTDegrees;
            in.SiteLatitude = SiteLatitude;
            in.SiteLongitude = SiteLongitude;
            in.PinLatitude = PinLatitude;
            in.PinLongitude = PinLongitude;
            in.MarkerRadius = MarkerRadius;
            in.SiteMarkerRadius = SiteMarkerRadius;
            in.SiteHaloRadius = SiteHaloRadius;
            in.ZoomStep = ZoomStep;
            in.LaserMode = LaserMode;
            in.LIDAR = LIDAR;
            in.LIDAR2 = LIDAR2;
            in.CameraTargetPos = CameraTargetPos;
            in.HighlightedAsterism = HighlightedFigureNodes();
            in.Image34Tag = Image34 ? Image34->Tag : 1;
            in.RocketVisible = Image16 && !Image16->isHidden();
            scene3d::SphereEarthRender(*Scene3D, in);
        } catch (...) {
            Scene3D->SphereEarth->lines.clear();
        }
    };
    CameraTargetPos = Scene3D->SphereEarth->AbsolutePosition();
    // The station list reads and sets the camera distance and places the pin.
    CameraZPosition = [this] { return static_cast<double>(Scene3D->CameraZ->position.z()); };
    SetCameraZPosition = [this](double z) {
        Scene3D->CameraZ->position.setZ(static_cast<float>(z));
        Scene3D->UpdateTransforms();
        SceneChanged();
    };
    PlacePinMarker = [this](double x, double y, double z) {
        Scene3D->Ball5->position = QVector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        SceneChanged();
    };

    SceneAnimationTimer = new QTimer(this);
    SceneAnimationTimer->setObjectName(QStringLiteral("SceneAnimationTimer"));
    // The flights step at the window's animation rate: each step draws a new
    // globe frame, which under a software renderer costs tens of
    // milliseconds of processor time. A step places the rig where the
    // flight's time says, so the flights keep their durations and easing.
    SceneAnimationTimer->setInterval(AnimationFrameMilliseconds);
    connect(SceneAnimationTimer, &QTimer::timeout, this,
            [this] { Guarded(this, "Animation", [this] { StepSceneAnimations(); }); });

    // A platform without OpenGL gets no OpenGL view at all, only the label
    // saying so. Elsewhere, whether this system offers OpenGL 3.3 shows once
    // the view's own context is made; without it the view shows the label.
    const QString platform = QGuiApplication::platformName();
    if (PlatformShowsOpenGL(platform)) {
        GlobeView = new Viewport3D(this, Scene3D.get(), page);
        Viewport3D1 = GlobeView;
    } else {
        Viewport3D1 = MakeViewWithoutOpenGL(
            page, QStringLiteral("The \"%1\" display platform has no OpenGL.").arg(platform));
    }

    // The zoom icons are made after the viewport: connect them once the
    // window's controls all exist.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (Image3)
                connect(Image3, &ImageView::Clicked, this, [this] { Guarded(this, "Zoom", [this] { Image3Click(); }); });
            if (Image4)
                connect(Image4, &ImageView::Clicked, this, [this] { Guarded(this, "Zoom", [this] { Image4Click(); }); });
            if (Image1)
                connect(Image1, &ImageView::Clicked, this, [this] { Guarded(this, "Home", [this] { GoHome1(); }); });
        },
        Qt::QueuedConnection);
}

// ------------------------------------------------------------------ scene data

void TForm1::SetSceneTexture(const QString& material, const QImage& image)
{
    if (!Scene3D)
        return;
    if (auto m = Scene3D->FindMaterial(material)) {
        m->SetTexture(image);
        SceneChanged();
    }
}

void TForm1::SetSceneNodeVisible(const QString& node, bool visible)
{
    if (!Scene3D)
        return;
    if (scene3d::Node* n = Scene3D->Find(node)) {
        n->visible = visible;
        SceneChanged();
    }
}

void TForm1::SetPlanetMaterials()
{
    static const char* const names[] = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
    for (int i = 0; i < 8; ++i) {
        if (auto m = Scene3D->FindMaterial(QStringLiteral("LightMaterialSource") + QString::fromLatin1(names[i]))) {
            m->ambient = 0xFF000000;
            m->diffuse = astro::PlanetColor(i + 2);
            m->emissive = 0;
        }
    }
}

void TForm1::PlaceSolarSystem()
{
    scene3d::PlaceSolarSystem(*Scene3D, astro::PlanetElements, SunRA, SunDEC, GMSTDegrees, CalcDateTime);
    SceneChanged();
}

void TForm1::EnableBodyHitTest() { scene3d::EnableBodyHitTest(*Scene3D); }
void TForm1::DisableBodyHitTest() { scene3d::DisableBodyHitTest(*Scene3D); }

void TForm1::SphereEarthRender()
{
    // The oval meshes of the last build, then the frame's hooks and transforms.
    Scene3D->SetOvalMeshes(OvalMeshes);
    Scene3D->PrepareFrame();
}

scene3d::Node* TForm1::PickSceneNode(QPointF pos) const
{
    if (!Scene3D || !Viewport3D1)
        return nullptr;
    return Scene3D->Pick(pos.x(), pos.y(), Viewport3D1->width(), Viewport3D1->height()).node;
}

// ------------------------------------------------------------------ navigation

scene3d::TLatLonString TForm1::Convert2DegMinSec(double latitude, double Longitude) const
{
    return scene3d::Convert2DegMinSec(latitude, Longitude);
}

void TForm1::Viewport3DMouseDown(Qt::MouseButton, QPointF pos)
{
    // A press on a body goes to the body: it selects it (or names a moon),
    // and neither drags the rig nor fires the laser when released.
    PressOnBody = PressSceneBody(PickSceneNode(pos));
    if (PressOnBody)
        return;
    VMouseDown = true;
    FDown = pos;
    MDown = pos;
}

namespace {

// Writes the site under the camera; true when the camera looks at the Earth.
bool SiteFromCamera(TForm1& f)
{
    scene3d::SiteUnderCamera(*f.Scene3D, f.SiteLatitude, f.SiteLongitude);
    return f.Scene3D->CameraZ->target == f.Scene3D->SphereEarth;
}

QString SelectedBodyName(const TForm1& f)
{
    if (f.SelectedBody < 0 || f.SelectedBody >= astro::PlanetCount)
        throw std::out_of_range("SelectedBody outside 0..9");
    return QString::fromStdString(astro::PlanetElements[f.SelectedBody].Name);
}

}  // namespace

void TForm1::Viewport3DMouseMove(Qt::MouseButtons buttons, QPointF pos)
{
    if ((buttons & Qt::LeftButton) && VMouseDown && !GestureActive) {
        scene3d::TurnRig(*Scene3D, FDown, pos);
        FDown = pos;
        SiteFromCamera(*this);
        const scene3d::TLatLonString t = Convert2DegMinSec(SiteLatitude, SiteLongitude);
        Text2->SetText(t.latitude + QLatin1Char(' ') + t.Longitude);
        RecText1->SetText(Text2->Text());
        if (Scene3D->CameraZ->target != Scene3D->SphereEarth)
            Text2->SetText(SelectedBodyName(*this));
        HintText->hide();
        HintText->SetText(QString());
        SceneChanged();
    } else if (Scene3D->CameraZ->target == Scene3D->SphereEarth) {
        EnableBodyHitTest();
    }
}

void TForm1::Viewport3D1MouseUp(Qt::MouseButton button, QPointF pos)
{
    VMouseDown = false;
    if (PressOnBody) {
        PressOnBody = false;  // the body took the press and takes its release
        return;
    }
    MakeOvalIcon();
    if (pos == MDown) {
        // A press and release without movement: a click on the site marker
        // pins the site; anywhere else the laser fires.
        if (button == Qt::LeftButton && PickSceneNode(pos) == Scene3D->Ball2)
            Ball2Click();
        else
            ShootWithLaser(MDown.x(), MDown.y());
    }
}

void TForm1::Viewport3DMouseWheel(int wheelDelta) { ZoomCamera(wheelDelta > 0); }

void TForm1::ZoomCamera(bool zoomIn)
{
    HintText->hide();
    HintText->SetText(QString());
    if (auto z = scene3d::ZoomedCameraZ(Scene3D->CameraZ->position.z(), ZoomStep, zoomIn)) {
        Scene3D->CameraZ->position.setZ(static_cast<float>(*z));
        Scene3D->UpdateTransforms();
        SceneChanged();
    }
}

void TForm1::Image3Click()
{
    GestureBegun = false;
    ZoomCamera(true);
}

void TForm1::Image4Click()
{
    GestureBegun = false;
    ZoomCamera(false);
}

void TForm1::ViewPortGesture(int gestureId, int flags, QPointF location, int distance, bool& handled)
{
    const bool begin = flags & GestureBeginFlag, end = flags & GestureEndFlag;
    VMouseDown = false;
    GestureActive = true;
    if (begin)
        GestureBegun = true;
    auto overViewport = [this, location] {
        if (!Viewport3D1->isVisible())
            return true;  // nothing on screen to ask (the event came from the view itself)
        QWidget* w = QApplication::widgetAt(Viewport3D1->mapToGlobal(location.toPoint()));
        return w == Viewport3D1 || (w && Viewport3D1->isAncestorOf(w));
    };
    if (gestureId == GestureZoomId) {
        // Pinch: zoom the camera along its axis.
        HintText->hide();
        HintText->SetText(QString());
        if (overViewport()) {
            const double z = Scene3D->CameraZ->position.z();
            ZoomStep = static_cast<float>(std::fabs(z / 5));
            if (distance <= 0)
                return;  // neither flag is cleared
            if (!begin && !end) {
                const double nz = distance > FLastDistance ? z + ZoomStep / 10.0 : z - ZoomStep / 10.0;
                if (nz > scene3d::CameraZFar && nz < scene3d::CameraZNear) {
                    Scene3D->CameraZ->position.setZ(static_cast<float>(nz));
                    Scene3D->UpdateTransforms();
                    SceneChanged();
                }
            }
            FLastDistance = distance;
        }
        handled = true;
    } else if (gestureId == GesturePanId) {
        // Pan: turn the rig, and the site with it.
        if (overViewport()) {
            if (begin) {
                HintText->hide();
                HintText->SetText(QString());
            }
            if (!begin && !end) {
                scene3d::TurnRig(*Scene3D, FDown, location);
                if (SiteFromCamera(*this)) {
                    const scene3d::TLatLonString t = Convert2DegMinSec(SiteLatitude, SiteLongitude);
                    Text2->SetText(t.latitude + QLatin1Char(' ') + t.Longitude);
                    RecText1->SetText(Text2->Text());
                } else {
                    Text2->SetText(SelectedBodyName(*this));
                }
                SceneChanged();
            }
            FDown = location;
        }
        handled = true;
    }
    if (end)
        GestureBegun = false;
    GestureActive = false;
}

// ------------------------------------------------------------------ home flight

void TForm1::GotoButtonClick()
{
    if (!HomeFacts.isEmpty())
        SpeakMessage(HomeFacts[QRandomGenerator::global()->bounded(HomeFacts.size())]);
    // Sunlight on, head light off, no halo.
    Scene3D->Light2->lightEnabled = false;
    Scene3D->SunLight->lightEnabled = true;
    Scene3D->Ball4->visible = false;
    Scene3D->UpdateTransforms();
    CameraTargetPos = Scene3D->SphereEarth->AbsolutePosition();
    // The site moves home.
    SiteLatitude = HomeLatitude;
    SiteLongitude = HomeLongitude;
    const scene3d::TLatLonString t = Convert2DegMinSec(SiteLatitude, SiteLongitude);
    Text2->SetText(t.latitude + QLatin1Char(' ') + t.Longitude);
    RecText1->SetText(Text2->Text());
    // The pictures drawn from the site.
    MakeOvalIcon();
    if (StarCatalogLoaded && TabIndex() == 2 && !GestureBegun) {
        MakeOvalSkyImage();
        MakeSkyView();
        MakePerezAllskyImage();
    }
    HintText->hide();
    HintText->SetText(QString());
    // The flight itself. A stored distance beyond the camera's range is brought into
    // -100 .. -5; an unset station value of 0 (which would put the camera
    // inside the Earth) or a positive one lands at -25.
    const double z = scene3d::HomeLandingDistance(HomeCameraZ);
    scene3d::StartHomeFlight(*Scene3D, HomeLatitude, HomeLongitude, z);
    SceneAnimationClock.restart();
    SceneAnimationTimer->start();
    SceneChanged();
}

void TForm1::GoHome1()
{
    HintText->hide();
    GestureBegun = false;
    if (Scene3D->CameraZ->target != Scene3D->SphereEarth) {
        // Back from a body visited in the fly-to mode.
        Scene3D->UpdateTransforms();
        Scene3D->DummyY->position = Scene3D->SphereEarth->AbsolutePosition();
        CameraTargetPos = Scene3D->SphereEarth->AbsolutePosition();
        Scene3D->CameraZ->target = Scene3D->SphereEarth;
        if (QuizesListbox && QuizesListbox->count() > 10)
            QuizesListbox->setCurrentIndex(10);
        QuizesListBoxChange();
        HomeCameraZ = -25;
    }
    GotoButtonClick();
    EnableBodyHitTest();
}

void TForm1::StepSceneAnimations()
{
    const double dt = SceneAnimationClock.isValid() ? SceneAnimationClock.restart() / 1000.0 : 0.0;
    const bool running = Scene3D->StepAnimations(dt);
    SceneChanged();
    if (!running)
        SceneAnimationTimer->stop();
}

}  // namespace app
