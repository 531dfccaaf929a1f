/*
 * Places the Earth's markers and adds the frame's lines to SphereEarth. The markers are children
 * of the Earth, so their positions and the line ends share its local frame, in which the surface
 * has radius 0.5. Points given in scene coordinates are first brought there through the inverse of
 * the Earth's world matrix. Lines are only appended here; Scene::PrepareFrame empties the list
 * before it runs a node's render callback.
 */
#include "scene3d/GlobeOverlay.h"

#include "astro/Angles.h"

namespace scene3d {

namespace {

QVector3D Geo(double lat, double lon, double r)
{
    double x, y, z;
    astro::LatLonToXYZ(x, y, z, lat, lon, r);
    return QVector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

}  // namespace

void SphereEarthRender(Scene& scene, const OverlayInputs& in)
{
    if (in.StartupStage <= 0)
        return;
    Node& earth = *scene.SphereEarth;
    std::vector<Line>& lines = earth.lines;
    const QVector3D origin;
    auto line = [&](QVector3D a, QVector3D b, float opacity, std::uint32_t color) {
        lines.push_back(Line{a, b, opacity, color});
    };
    // Home and the geomagnetic poles.
    const QVector3D h = Geo(in.HomeLatitude, in.HomeLongitude, in.MarkerRadius);
    line(origin, h, 1, OverlayRed);
    scene.Ball->position = h;
    const QVector3D n = Geo(in.MagNorthPoleLat, in.MagNorthPoleLon, in.MarkerRadius);
    line(origin, n, 1, OverlayRed);
    scene.MNP->position = n;
    const QVector3D s = Geo(in.MagSouthPoleLat, in.MagSouthPoleLon, in.MarkerRadius);
    line(origin, s, 1, OverlayRed);
    scene.MSP->position = s;
    // The subsolar point.
    const QVector3D sun = Geo(in.SunDEC, astro::Modulo(in.SunRA - in.GMSTDegrees, 360), in.MarkerRadius);
    line(origin, sun, 1, OverlayYellow);
    scene.Ball3->position = sun;
    // The site and its halo.
    scene.Ball2->position = Geo(in.SiteLatitude, in.SiteLongitude, in.SiteMarkerRadius);
    scene.Ball4->position = Geo(in.SiteLatitude, in.SiteLongitude, in.SiteHaloRadius);
    // The pin, only close to the Earth.
    const double z = scene.CameraZ->position.z();
    // With a ZoomStep of 1 the limit is -7, so the pin shows for a camera z between -7 and the
    // near limit of -5.
    scene.Ball5->visible = z > -2 * in.ZoomStep - 5;
    if (scene.Ball5->visible) {
        const QVector3D p = Geo(in.PinLatitude, in.PinLongitude, in.MarkerRadius);
        line(origin, p, 1, OverlaySkyBlue);
        scene.Ball5->position = p;
    }
    // Laser beam, figure and body line, in the Earth's own frame.
    scene.UpdateTransforms();
    // Taken after the transforms are refreshed, because a stale world matrix would bend every line
    // whose end is given in scene coordinates.
    const QMatrix4x4 toLocal = earth.world.inverted();
    auto local = [&](QVector3D p) { return toLocal.map(p); };
    auto greenLine = [&] {
        line(local(in.CameraTargetPos), local(QVector3D(in.LIDAR2.X, in.LIDAR2.Y, in.LIDAR2.Z)), 1, OverlayGreen);
    };
    if (scene.Aster->visible) {
        if (in.LaserMode == 1) {
            line(origin, local(QVector3D(in.LIDAR.X, in.LIDAR.Y, in.LIDAR.Z)), 1, OverlayRed);
            // In scene units, one less than the radius of Aster: a scale of 601 gives 299.5, which
            // also lies inside the Starmap radius of 300.
            const double r = scene.Aster->scale.x() / 2 - 1;
            std::vector<QVector3D> poly;
            // Joins the collected points in order and empties the list; fewer than two points draw
            // nothing.
            auto flush = [&] {
                for (std::size_t i = 1; i < poly.size(); ++i)
                    line(poly[i - 1], poly[i], 0.7f, OverlayYellow);
                poly.clear();
            };
            for (const FigureNode& f : in.HighlightedAsterism) {
                if (f.HD == 0) {
                    // Ends the current stroke, so the next star is not joined to the last one. A
                    // star that was not found is merely skipped, and its neighbours are joined
                    // directly.
                    flush();
                } else if (f.Found) {
                    const double dec = f.DEC / 100000.0, ra = f.RA / 100000.0;
                    poly.push_back(local(Geo(dec, astro::Modulo(ra - in.GMSTDegrees, 360), r)));
                }
            }
            // Draws the last stroke, which need not be followed by a node with HD 0.
            flush();
        } else if (in.LaserMode == 2 && in.Image34Tag == 0) {
            greenLine();
        }
    }
    if (in.RocketVisible && in.Image34Tag == 0)
        greenLine();
}

}  // namespace scene3d
