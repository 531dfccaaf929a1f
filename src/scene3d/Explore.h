// Exploring the scene: which body a press lands on, the info lines of a body
// and of a star, the laser pointer's pick over the star list, and the flights
// of the fly-to mode with their stops.
#pragma once

#include "astro/Planets.h"
#include "astro/Stars.h"
#include "scene3d/Scene.h"

#include <QString>
#include <QVector3D>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace scene3d {

// ------------------------------------------------------------------ body selection

// The planet-table index (0 Sun .. 9 Pluto) that a press on this node selects:
// the Sun, the Moon and the planets' invisible shells (the planet spheres take
// no hits); -1 for any other node.
int SelectableBodyIndex(const Scene& scene, const Node* node);
// The name that a press on one of the six moons of the planets shows and
// speaks ("Titan", "Canymede", "Callisto", "Europa", "Io", "Triton"); empty
// for any other node.
QString PlanetMoonName(const Scene& scene, const Node* node);
// The name a selection speaks: "The Sun", "The Moon", "Mercury" .. "Pluto".
QString SpokenBodyName(int index);

// The info line of a body when it is pressed: name, magnitude (after "m", or
// "m+" for Uranus, Neptune and Pluto), RA, DEC, and the distance in AU or, for
// the Moon, the percentage lit: "Mars m-1.2 RA 05h34'00\" DEC 24.3° 0.75AU".
QString BodyInfoLine(const astro::TOrbital_Elements& body, int index);

// ------------------------------------------------------------------ laser pointer

// A pick is a star whose projection lies closer than this to the pointer (logical pixels).
constexpr double LaserPickRadius = 24;

// The hit rule: a star seen at (px, py) is hit by a shot at (x, y) when it
// lies closer than LaserPickRadius and strictly inside the w x h viewport.
bool LaserPicks(double px, double py, double x, double y, double w, double h);

// The star's info line: Bayer letter, constellation, two blanks, magnitude
// with its sign ("m+2.3", "m0.0", "m-0.7"), RA and DEC.
QString StarInfoLine(const astro::BSCrec& star);
// The star's point on the constellation sphere (radius asterScaleX / 2) of
// the scene for the sidereal angle gmstDegrees.
QVector3D StarLaserPoint(const astro::BSCrec& star, double gmstDegrees, double asterScaleX);

struct LaserHit {
    const astro::Stars_rec* star = nullptr;
    QVector3D point;          // on the constellation sphere
    double px = 0, py = 0;    // where the star is seen in the viewport
};

// The laser shot at viewport point (x, y) of a w x h viewport (logical
// pixels): the first star of the list, in list order, whose projection lies
// closer than LaserPickRadius to the point, strictly inside the viewport and
// in front of the camera. Not the nearest: the walk ends at the first hit.
std::optional<LaserHit> ShootLaser(const Scene& scene, const astro::Stars_rec* starList, double x, double y,
                                   double w, double h, double gmstDegrees);

// The first star of the list with this HD number, or null.
const astro::Stars_rec* FindStar(const astro::Stars_rec* starList, std::int64_t hd);

// The figures whose node lists hold a star, in list order, with their
// 0-based positions in the figure list.
std::vector<std::pair<int, const astro::AST_REC*>> FiguresHoldingStar(const astro::AST_REC* figureList,
                                                                       std::int32_t hd);

// ------------------------------------------------------------------ fly-to mode

// Where a flight to a body ends: the rig's X turn and the camera's distance
// (the Y turn is always 0), the node the camera looks at and the node whose
// hit testing is switched off while the body is visited.
struct FlightStop {
    Node* body = nullptr;
    Node* noHitTest = nullptr;
    float rigX = 0;
    float cameraZ = 0;
};
// The stop of planet-table entry index (0..9); nothing for any other index.
std::optional<FlightStop> BodyFlightStop(const Scene& scene, int index);

// Starts the one-second flight to planet-table entry index: the rig jumps to
// the body at once and turns and moves the camera to the stop; the camera's
// former target position goes to cameraTargetPos (the start of the green
// selection line); hit testing is switched on for every body but the one
// visited. Returns false (and changes nothing) for an index outside 0..9.
bool StartBodyFlight(Scene& scene, int index, QVector3D& cameraTargetPos);

// While the camera looks at a visited body, the rig is moved onto the body
// again (the bodies move with every placement). Nothing while it looks at the Earth.
void FollowVisitedBody(Scene& scene);

// The distance the flight home lands at for a stored view distance: within
// -100 .. -5 as stored, further out or closer in clamped to that range;
// 0, a positive value (inside the Earth) or no number at all lands at -25.
double HomeLandingDistance(double storedZ);

}  // namespace scene3d
