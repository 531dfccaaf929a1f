/*
 * Sets position, size and spin of the Sun, Moon and planets from the planet table, and writes the
 * scene positions back into it. A direction comes from right ascension less the sidereal angle,
 * taken as longitude, with declination as latitude. Only the Sun and inner planets use their table
 * distance, while the Moon and outer planets stand at fixed ones. Sizes follow from the scale of
 * SphereEarth, so that has to be set first.
 */
#include "scene3d/Placement.h"

#include "astro/Angles.h"
#include "scene3d/Explore.h"

#include <cmath>

namespace scene3d {

namespace {

QVector3D ZenithPoint(double ra, double dec, double gmst, double r)
{
    double x, y, z;
    astro::LatLonToXYZ(x, y, z, dec, astro::Modulo(ra - gmst, 360), r);
    return QVector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void SetUniformScale(Node* n, double s)
{
    const float f = static_cast<float>(s);
    n->scale = QVector3D(f, f, f);
}

}  // namespace

Node* BodyNode(const Scene& s, int index)
{
    // The order must match the planet table, because the same index selects the table entry and
    // the node.
    Node* const nodes[] = {s.Sun, s.Moon, s.Mercury, s.Venus, s.Mars, s.Jupiter, s.Saturn, s.Uranus, s.Neptune, s.Pluto};
    return index >= 0 && index < 10 ? nodes[index] : nullptr;
}

void PlaceSolarSystem(Scene& scene, astro::TPlanetTable& table, double sunRA, double sunDEC, double gmst,
                      astro::TDateTime calcDateTime)
{
    // An Earth scale of 7 gives about 0.00055 units per km.
    const double s = scene.SphereEarth->scale.x() / EarthDiameterKm;  // scene units per km
    // Stores the same point in the table and in the node, so the two cannot drift apart.
    auto place = [&](int i, double ra, double dec, double r) {
        const QVector3D p = ZenithPoint(ra, dec, gmst, r);
        table[i].sR = r;
        table[i].X1 = p.x();
        table[i].Y1 = p.y();
        table[i].Z1 = p.z();
        BodyNode(scene, i)->position = p;
        return p;
    };

    // The Sun and its light.
    const QVector3D sun = place(astro::SunIndex, sunRA, sunDEC, table[astro::SunIndex].DISTANCE * KmPerAU * s * 0.001);
    // The light has to move with the Sun or the shading would not match it. At 1 AU and an Earth
    // scale of 7 both stand about 82.2 units from the centre.
    scene.SunLight->position = sun;
    // Its spin over the UT day.
    const double second = astro::SecondOfTheDay(calcDateTime);
    // The angle starts from zero each day and reaches about 6.86 degrees at 43200 seconds.
    scene.Sun->rotationAngle.setY(static_cast<float>(astro::Modulo(second / 86400.0 * 13.7195, 360)));
    // The star spheres turn with the sidereal angle.
    const float stars = static_cast<float>(astro::Modulo(gmst, 360));
    scene.Starmap->rotationAngle.setY(stars);
    scene.Aster->rotationAngle.setY(stars);

    // The Moon, turned so that its texture keeps one side towards the Earth.
    const auto& moon = table[astro::MoonIndex];
    const QVector3D mp = place(astro::MoonIndex, moon.RA, moon.DEC, 10);
    // True to the Earth's scale, unlike the distance of 10 units: a diameter of 3475 km gives
    // about 1.9 units.
    SetUniformScale(scene.Moon, moon.DIAMETER * s);
    scene.Moon->rotationAngle.setY(
        static_cast<float>(astro::Modulo(std::atan2(mp.x(), mp.z()) * astro::RadToDeg - 90, 360)));

    // The inner planets at a thousandth of their distance.
    struct Inner {
        int index;
        Node* shell;
        double size, shellSize;
    };
    // The shells are children of their planets, so a shell's scale is multiplied by that of its
    // planet. A change to size therefore alters the shell as well.
    const Inner inner[] = {{astro::MercuryIndex, scene.atmMercury, 0.8, 1.2},
                           {astro::VenusIndex, scene.atmVenus, 0.5, 0.4},
                           {astro::MarsIndex, scene.atmMars, 1.3, 1.2}};
    for (const Inner& p : inner) {
        const auto& b = table[p.index];
        place(p.index, b.RA, b.DEC, b.DISTANCE * KmPerAU * s * 0.001);
        SetUniformScale(BodyNode(scene, p.index), b.DIAMETER * s * p.size);
        SetUniformScale(p.shell, b.DIAMETER * s * p.shellSize);
    }

    // The outer planets at fixed distances, sized from Mars.
    const double m = table[astro::MarsIndex].DIAMETER * s;
    struct Outer {
        int index;
        Node* shell;
        double r, size;
    };
    // The distances end at 280 so that the planets stay inside the star sphere, whose radius is
    // 300.
    const Outer outer[] = {{astro::JupiterIndex, scene.atmJupiter, 240, 3},
                           {astro::SaturnIndex, scene.atmSaturn, 250, 2},
                           {astro::UranusIndex, scene.atmUranus, 260, 2},
                           {astro::NeptuneIndex, scene.atmNeptune, 270, 2},
                           {astro::PlutoIndex, scene.atmPluto, 280, 1.5}};
    for (const Outer& p : outer) {
        const auto& b = table[p.index];
        place(p.index, b.RA, b.DEC, p.r);
        SetUniformScale(BodyNode(scene, p.index), m * p.size);
        SetUniformScale(p.shell, m * 1.1);
    }
    // Brings the world matrices in line with the new positions before the camera is made to follow
    // a body.
    scene.UpdateTransforms();
    // A body visited in the fly-to mode keeps the camera with it.
    FollowVisitedBody(scene);
}

namespace {
void SetBodyHitTest(Scene& s, bool on)
{
    // For the planets the shells are switched, so Scene::Pick reports the shell, and the planet is
    // its parent.
    for (Node* n : {s.Sun, s.Moon, s.atmMercury, s.atmVenus, s.atmMars, s.atmJupiter, s.atmSaturn, s.atmUranus,
                    s.atmNeptune, s.atmPluto})
        n->hitTest = on;
}
}  // namespace

void EnableBodyHitTest(Scene& scene) { SetBodyHitTest(scene, true); }
void DisableBodyHitTest(Scene& scene) { SetBodyHitTest(scene, false); }

}  // namespace scene3d
