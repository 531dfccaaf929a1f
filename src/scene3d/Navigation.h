// The camera rig's navigation: zoom steps within the allowed distances, the
// turn per dragged pixel, the site under the camera, the stop angles of the
// home flight, and the site written as degrees, minutes and seconds.
#pragma once

#include "scene3d/Scene.h"

#include <QString>

#include <optional>

namespace scene3d {

// A position as two texts: hemisphere letter, degrees, minutes and seconds.
struct TLatLonString {
    QString latitude;
    QString Longitude;
};

// A laser target in scene coordinates.
struct TLidar {
    float X = 0, Y = 0, Z = 0;
    QString target;
};

// The camera keeps its Position.Z strictly between these.
constexpr double CameraZNear = -5;
constexpr double CameraZFar = -100;

// "N69°38'57\"" and "E18°57'19\"" for 69.6492, 18.9553.
TLatLonString Convert2DegMinSec(double latitude, double Longitude);

// The camera's z after one step towards (zoomIn) or away from the Earth, or
// nothing when the step would leave the open range (-100, -5).
std::optional<double> ZoomedCameraZ(double z, double step, bool zoomIn);
// Degrees the rig turns per dragged pixel at camera distance z.
double DragFactor(double z);
// Turns the rig for a pointer that moved from `from` to `to` (pixels).
void TurnRig(Scene& scene, QPointF from, QPointF to);
// The geographic point below the camera (degrees), from its absolute position.
void SiteUnderCamera(const Scene& scene, double& latitude, double& longitude);

// Stop values of the home flight for a station at (lat, lon).
struct RigAngles {
    double x = 0, y = 0;
};
RigAngles HomeFlightAngles(double latitude, double longitude);
// Starts the three rig animations from the rig's present values to the home
// flight's stop values and the distance cameraZ.
void StartHomeFlight(Scene& scene, double latitude, double longitude, double cameraZ);

}  // namespace scene3d
