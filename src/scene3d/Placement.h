// Placement of the Sun, its light, the Moon and the planets above the points
// where they stand in the zenith, their sizes, the spin of the Sun and the
// Moon, and the turn of the star spheres with the sidereal angle.
#pragma once

#include "astro/DateTime.h"
#include "astro/Planets.h"
#include "scene3d/Scene.h"

namespace scene3d {

// Kilometres per astronomical unit.
constexpr double KmPerAU = 149597870.7;
// The Earth's diameter in km, which the Earth sphere's scale stands for.
constexpr double EarthDiameterKm = 12742;

// Places the bodies of `table` (0 Sun .. 9 Pluto) for the moment `calcDateTime`
// and writes sR, X1, Y1, Z1 of each entry. The Sun uses sunRA, sunDEC.
// While the camera visits a body, the rig moves on with it (FollowVisitedBody).
void PlaceSolarSystem(Scene& scene, astro::TPlanetTable& table, double sunRA, double sunDEC,
                      double gmstDegrees, astro::TDateTime calcDateTime);

// Hit testing of the Sun, the Moon and the eight planets' shells on or off
// (the six moons are left alone).
void EnableBodyHitTest(Scene& scene);
void DisableBodyHitTest(Scene& scene);

// The scene node of planet-table entry i (0..9), or nullptr.
Node* BodyNode(const Scene& scene, int index);

}  // namespace scene3d
