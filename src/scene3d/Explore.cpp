/*
 * Finds what a press or a laser shot hits, composes the text about it, and moves the camera rig to
 * a chosen body. The body index 0 to 9 links the parts: SelectableBodyIndex turns a node into it,
 * and the spoken names and flight stops are tabled in the same order. The laser walks the linked
 * star list, projecting each star until one lies near enough to the shot. A flight retargets the
 * camera in StartBodyFlight, and FollowVisitedBody then relies on that target to keep the rig on
 * the moving body.
 */
#include "scene3d/Explore.h"

#include "astro/Angles.h"
#include "astro/NumberFormat.h"
#include "scene3d/Navigation.h"
#include "scene3d/Placement.h"

#include <algorithm>
#include <cmath>

namespace scene3d {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const QString Degree = QStringLiteral("\u00B0");

}  // namespace

// ------------------------------------------------------------------ body selection

int SelectableBodyIndex(const Scene& s, const Node* n)
{
    // Without this check a null node would match a scene entry that is itself null.
    if (!n)
        return -1;
    // The position in this array is the returned index, so its order must agree with
    // SpokenBodyName and BodyFlightStop.
    const Node* const bodies[] = {s.Sun,      s.Moon,      s.atmMercury, s.atmVenus,   s.atmMars,
                                  s.atmJupiter, s.atmSaturn, s.atmUranus, s.atmNeptune, s.atmPluto};
    for (int i = 0; i < 10; ++i)
        if (bodies[i] == n)
            return i;
    return -1;
}

QString PlanetMoonName(const Scene& s, const Node* n)
{
    if (!n)
        return {};
    const std::pair<const Node*, const char*> moons[] = {{s.Titan, "Titan"},   {s.Canymede, "Canymede"},
                                                         {s.Callisto, "Callisto"}, {s.Europa, "Europa"},
                                                         {s.IO, "Io"},         {s.Triton, "Triton"}};
    for (const auto& [node, name] : moons)
        if (node == n)
            return QString::fromLatin1(name);
    return {};
}

QString SpokenBodyName(int index)
{
    static const char* const names[] = {"The Sun", "The Moon", "Mercury", "Venus",   "Mars",
                                        "Jupiter", "Saturn",   "Uranus",  "Neptune", "Pluto"};
    return index >= 0 && index < 10 ? QString::fromLatin1(names[index]) : QString();
}

QString BodyInfoLine(const astro::TOrbital_Elements& b, int index)
{
    // Uranus, Neptune and Pluto always carry "m+" (their fixed magnitudes are positive).
    const char* prefix = index >= astro::UranusIndex && index <= astro::PlutoIndex ? "m+" : "m";
    const std::string last = index == astro::MoonIndex ? astro::FormatFixed(b.Phase, 4, 1) + "%"
                                                       : astro::FormatFixed(b.DISTANCE, 4, 2) + "AU";
    return Q(b.Name + " " + prefix + astro::FormatFixed(b.Mv, 3, 1) + " " + astro::FormatRA(b.RA) + " DEC " +
             astro::FormatFixed(b.DEC, 4, 1)) +
           Degree + QLatin1Char(' ') + Q(last);
}

// ------------------------------------------------------------------ laser pointer

QString StarInfoLine(const astro::BSCrec& star)
{
    // The catalogue holds integers: magnitudes in hundredths, so 230 is 2.3, and right ascension
    // and declination in 1/100000 degree, so 8825000 is 88.25 degrees.
    const double mv = star.mv / 100.0;
    const std::string magnitude = (mv > 0 ? "+" : "") + astro::FormatFixed(mv, 3, 1);
    return (Q(star.bayer).trimmed() + QLatin1Char(' ') + Q(star.cons).trimmed() + QLatin1Char(' ') +
            QLatin1Char(' ') + Q("m" + magnitude).trimmed() + QLatin1Char(' ') +
            Q(astro::FormatRA(star.ar / 100000.0)) + QStringLiteral(" DEC ") +
            Q(astro::FormatFixed(star.de / 100000.0, 4, 1))) +
           Degree;
}

QVector3D StarLaserPoint(const astro::BSCrec& star, double gmst, double asterScaleX)
{
    double x, y, z;
    // Subtracting the sidereal angle turns right ascension into a longitude in the scene: 100
    // degrees at a sidereal angle of 40 becomes 60. The scale is the sphere's diameter, hence the
    // half for the radius.
    astro::LatLonToXYZ(x, y, z, star.de / 100000.0, astro::Modulo(star.ar / 100000.0 - gmst, 360), asterScaleX / 2);
    return QVector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

bool LaserPicks(double px, double py, double x, double y, double w, double h)
{
    // An offset of (12, 16) is 20 pixels away and hits; exactly 24 misses, and so does a star
    // lying on the viewport's border.
    return std::hypot(px - x, py - y) < LaserPickRadius && px > 0 && px < w && py > 0 && py < h;
}

std::optional<LaserHit> ShootLaser(const Scene& scene, const astro::Stars_rec* list, double x, double y, double w,
                                   double h, double gmst)
{
    // Computed once, as neither the camera nor the viewport changes during the walk over the
    // stars.
    const QMatrix4x4 vp = scene.ViewProjection(w, h);
    const double asterScale = scene.Aster->scale.x();
    for (const astro::Stars_rec* s = list; s; s = s->Next) {
        const QVector3D p = StarLaserPoint(s->Info, gmst, asterScale);
        const std::optional<QVector3D> sp = Scene::ProjectWith(vp, p, w, h);
        if (!sp)
            continue;  // behind the camera
        const double px = sp->x(), py = sp->y();
        // The hit keeps a pointer into the caller's list, so it must not outlive that list.
        if (LaserPicks(px, py, x, y, w, h))
            return LaserHit{s, p, px, py};
    }
    return std::nullopt;
}

const astro::Stars_rec* FindStar(const astro::Stars_rec* list, std::int64_t hd)
{
    for (const astro::Stars_rec* s = list; s; s = s->Next)
        if (s->Info.hd == hd)
            return s;
    return nullptr;
}

std::vector<std::pair<int, const astro::AST_REC*>> FiguresHoldingStar(const astro::AST_REC* list, std::int32_t hd)
{
    std::vector<std::pair<int, const astro::AST_REC*>> found;
    int i = 0;
    // The counter advances with each figure, matching or not, so it stays a position in the full
    // list: if the second and fourth figures match, the positions are 1 and 3.
    for (const astro::AST_REC* f = list; f; f = f->Next, ++i)
        if (astro::AsterismContainsHD(hd, f->Data))
            found.emplace_back(i, f);
    return found;
}

// ------------------------------------------------------------------ fly-to mode

std::optional<FlightStop> BodyFlightStop(const Scene& s, int index)
{
    // A planet pairs its sphere, which the camera looks at, with its shell, which takes the
    // presses; the Sun and the Moon fill both roles themselves. Saturn alone gets a tilt, of -25
    // degrees.
    switch (index) {
    case 0: return FlightStop{s.Sun, s.Sun, 0, -30};
    case 1: return FlightStop{s.Moon, s.Moon, 0, -5};
    case 2: return FlightStop{s.Mercury, s.atmMercury, 0, -15};
    case 3: return FlightStop{s.Venus, s.atmVenus, 0, -10};
    case 4: return FlightStop{s.Mars, s.atmMars, 0, -15};
    case 5: return FlightStop{s.Jupiter, s.atmJupiter, 0, -30};
    case 6: return FlightStop{s.Saturn, s.atmSaturn, -25, -30};
    case 7: return FlightStop{s.Uranus, s.atmUranus, 0, -15};
    case 8: return FlightStop{s.Neptune, s.atmNeptune, 0, -15};
    case 9: return FlightStop{s.Pluto, s.atmPluto, 0, -15};
    default: return std::nullopt;
    }
}

bool StartBodyFlight(Scene& s, int index, QVector3D& cameraTargetPos)
{
    const std::optional<FlightStop> stop = BodyFlightStop(s, index);
    if (!stop)
        return false;
    // Brings the transforms up to date before the absolute positions below are read. The index has
    // been checked by now, so a refused flight changes nothing.
    s.UpdateTransforms();
    // The angles and the distance fly from where the rig is now.
    s.FloatAnimationX.startValue = s.DummyX->rotationAngle.x();
    s.FloatAnimationY.startValue = s.DummyY->rotationAngle.y();
    s.FloatAnimationZ.startValue = s.CameraZ->position.z();
    s.FloatAnimationX.stopValue = stop->rigX;
    s.FloatAnimationY.stopValue = 0;
    s.FloatAnimationZ.stopValue = stop->cameraZ;
    // The rig itself jumps to the body; DummyY hangs from the scene's root,
    // so its position is its absolute position.
    s.DummyY->position = stop->body->AbsolutePosition();
    // Must be read before the next line replaces the target; with no target set, the Earth's
    // position stands in.
    cameraTargetPos = s.CameraZ->target ? s.CameraZ->target->AbsolutePosition() : s.SphereEarth->AbsolutePosition();
    s.CameraZ->target = stop->body;
    // Started after the start and stop values of all three have been set.
    s.FloatAnimationX.Start();
    s.FloatAnimationY.Start();
    s.FloatAnimationZ.Start();
    // Every body but the one visited can be picked.
    EnableBodyHitTest(s);
    // Has to follow EnableBodyHitTest, which would otherwise switch this node's hit testing back
    // on.
    stop->noHitTest->hitTest = false;
    s.UpdateTransforms();
    return true;
}

void FollowVisitedBody(Scene& s)
{
    Node* target = s.CameraZ->target;
    // Looking at the Earth, or at nothing, means that no body is being visited, so the rig stays
    // put.
    if (!target || target == s.SphereEarth)
        return;
    // This first update makes the target's absolute position current; the second carries the rig's
    // new position on to the nodes below it.
    s.UpdateTransforms();
    s.DummyY->position = target->AbsolutePosition();
    s.UpdateTransforms();
}

double HomeLandingDistance(double z)
{
    // The finite test is needed for NaN, which fails every comparison and would pass through the
    // clamp unchanged.
    if (!std::isfinite(z) || z >= 0)
        return -25;
    // Distances are negative, so the far limit is the lower bound: -250 becomes -100, -2 becomes
    // -5, and -40 stays.
    return std::clamp(z, CameraZFar, CameraZNear);
}

}  // namespace scene3d
