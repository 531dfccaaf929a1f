/*
 * Turns user input into camera rig settings and reads the rig back as a place on the Earth.
 * Dragging changes the angles of DummyX and DummyY, zooming proposes a new z for CameraZ, and a
 * home flight hands stop values for all three to the scene's animations. SiteUnderCamera works
 * from the camera's world matrix, so the transforms must be up to date before it is called.
 */
#include "scene3d/Navigation.h"

#include "astro/Angles.h"
#include "astro/UTM.h"

#include <algorithm>
#include <cmath>

namespace scene3d {

namespace {

QString DegMinSecText(double v, char letter)
{
    // The sign is dropped here because the hemisphere letter carries it.
    const astro::TDegMinSec d = astro::RealToDegMinSec(std::fabs(v));
    double s = std::nearbyint(d.Seconds);
    // A NaN or infinite value must not reach the conversion to long long below, where the result
    // would be undefined.
    if (!std::isfinite(s))
        s = 0;
    auto two = [](long long x) {
        return QString::fromStdString(astro::TwoDigits(static_cast<std::uint16_t>(std::clamp<long long>(x, 0, 65535))));
    };
    return QString(QLatin1Char(letter)) + two(d.Degrees) + QChar(0x00B0) + two(d.Minutes) + QLatin1Char('\'') +
           two(static_cast<long long>(s)) + QLatin1Char('"');
}

}  // namespace

TLatLonString Convert2DegMinSec(double latitude, double Longitude)
{
    TLatLonString r;
    r.latitude = DegMinSecText(latitude, latitude >= 0 ? 'N' : 'S');
    r.Longitude = DegMinSecText(Longitude, Longitude >= 0 ? 'E' : 'W');
    return r;
}

std::optional<double> ZoomedCameraZ(double z, double step, bool zoomIn)
{
    // A step that would reach a limit is refused, not shortened: from -6 a step of 1 inwards gives
    // -5, which is not below CameraZNear, so nothing is returned.
    const double nz = zoomIn ? z + step : z - step;
    if (nz > CameraZFar && nz < CameraZNear)
        return nz;
    return std::nullopt;
}

// At z = -8 a pixel turns the rig by 0.2 degrees. From -10 outwards the factor is fixed at 0.3.
double DragFactor(double z) { return z > -10 ? std::fabs(z) / 40.0 : 0.3; }

void TurnRig(Scene& scene, QPointF from, QPointF to)
{
    // At z = -20 a drag of 100 pixels to the right adds 30 degrees to DummyY; a downward drag
    // lowers the angle of DummyX.
    const double f = DragFactor(scene.CameraZ->position.z());
    scene.DummyX->rotationAngle.setX(static_cast<float>(scene.DummyX->rotationAngle.x() - (to.y() - from.y()) * f));
    scene.DummyY->rotationAngle.setY(static_cast<float>(scene.DummyY->rotationAngle.y() + (to.x() - from.x()) * f));
    scene.UpdateTransforms();
}

void SiteUnderCamera(const Scene& scene, double& latitude, double& longitude)
{
    const QVector3D p = scene.CameraZ->world.map(QVector3D());
    const double x = p.x(), y = p.y(), z = p.z();
    const double len = std::sqrt(x * x + y * y + z * z);
    longitude = std::atan2(z, x) * astro::RadToDeg + 180;
    // Brings the longitude back to at most 180: an atan2 of 90 degrees gives 270 and then -90.
    if (longitude > 180)
        longitude -= 360;
    // North lies towards negative Y, so a camera at (0, -10, 0) is at latitude 90. The clamp keeps
    // rounding from pushing the acos argument past 1, and a camera at the centre gets latitude 0.
    latitude = len > 0 ? 90 - std::acos(std::clamp(-y / len, -1.0, 1.0)) * astro::RadToDeg : 0;
}

RigAngles HomeFlightAngles(double latitude, double longitude)
{
    RigAngles r;
    // Wraps the angle into 0 up to 360: latitude 60 gives 300, and latitude -30 gives 390 and then
    // 30.
    double x = 360 - latitude;
    x -= 360 * std::trunc(x / 360);
    if (x < 0)
        x += 360;
    r.x = x;
    double px, py, pz;
    astro::LatLonToXYZ(px, py, pz, latitude, longitude, 1);
    double a = std::atan2(pz, px) * astro::RadToDeg + 90;
    if (a < 0)
        a += 360;
    r.y = 360 - a;
    return r;
}

void StartHomeFlight(Scene& scene, double latitude, double longitude, double cameraZ)
{
    const RigAngles stop = HomeFlightAngles(latitude, longitude);
    // Start() writes the start value to its target at once, so the present values must be stored
    // first or the rig would jump.
    scene.FloatAnimationX.startValue = scene.DummyX->rotationAngle.x();
    scene.FloatAnimationY.startValue = scene.DummyY->rotationAngle.y();
    scene.FloatAnimationZ.startValue = scene.CameraZ->position.z();
    scene.FloatAnimationX.stopValue = static_cast<float>(stop.x);
    scene.FloatAnimationY.stopValue = static_cast<float>(stop.y);
    scene.FloatAnimationZ.stopValue = static_cast<float>(cameraZ);
    scene.FloatAnimationX.Start();
    scene.FloatAnimationY.Start();
    scene.FloatAnimationZ.Start();
    scene.UpdateTransforms();
}

}  // namespace scene3d
