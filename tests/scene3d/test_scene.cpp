// The 3D scene without a GPU: node tree, sphere texture alignment, the
// camera rig and its flights, picking, placement and the overlay.
#include "SceneFixture.h"

#include "scene3d/BodyTextures.h"
#include "scene3d/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace scene3d;
using scene3d_test::MomentScene;

namespace {

// Computes in double and hands back floats. In this frame north is negative Y: Geo(0, 0, r) is
// (-r, 0, 0), Geo(0, 90, r) is (0, 0, -r) and Geo(90, 0, r) is (0, -r, 0). The expected places in
// these tests are built with it, so they follow the same convention as LatLonToXYZ itself.
QVector3D Geo(double lat, double lon, double r)
{
    double x, y, z;
    astro::LatLonToXYZ(x, y, z, lat, lon, r);
    return QVector3D(float(x), float(y), float(z));
}

}  // namespace

// ------------------------------------------------------------------ node tree

struct NodeRow {
    const char* name;
    const char* parent;
    // Stands for X, Y and Z alike, relative to the parent. Ball at 0.01 under SphereEarth at 7 is
    // therefore 0.07 across in the world.
    float scale;
    bool hitTest, zWrite, twoSided;
    float opacity;
};

// Pins the tree as the Scene constructor leaves it, before any placement or frame has changed
// scales or visibility. A node that is renamed, moved to another parent or given other draw flags
// fails here under its own name.
TEST(SceneTree, NodesAsBuilt)
{
    // Columns: name, parent, scale, hitTest, zWrite, twoSided, opacity. The opacity is the node's
    // own, not multiplied with its parents': CuspN has 1 although OvalN above it has 0.3.
    const NodeRow rows[] = {
        {"SphereEarth", "Viewport3D1", 7, false, true, false, 1},
        {"Ball", "SphereEarth", 0.01f, false, true, false, 1},
        {"Ball3", "SphereEarth", 0.01f, false, true, false, 1},
        {"MNP", "SphereEarth", 0.01f, false, true, false, 1},
        {"MSP", "SphereEarth", 0.01f, false, true, false, 1},
        {"Ball2", "SphereEarth", 0.015f, true, false, false, 0.5f},
        {"Ball4", "SphereEarth", 0.07f, false, false, false, 0.12f},
        {"Ball5", "SphereEarth", 0.01f, false, true, false, 1},
        {"Night", "SphereEarth", 1, false, false, false, 1},
        {"OvalN", "SphereEarth", 1, false, true, true, 0.3f},
        {"OvalS", "SphereEarth", 1, false, true, true, 0.3f},
        {"CuspN", "OvalN", 1, false, true, true, 1},
        {"ProtonOvalN", "OvalN", 1, false, true, true, 1},
        {"CuspS", "OvalS", 1, false, true, true, 1},
        {"ProtonOvalS", "OvalS", 1, false, true, true, 1},
        {"Sun", "Viewport3D1", 10, true, true, false, 1},
        {"Moon", "Viewport3D1", 2, true, true, false, 1},
        {"Mercury", "Viewport3D1", 1, false, true, false, 1},
        {"Venus", "Viewport3D1", 1, false, true, false, 1},
        {"Mars", "Viewport3D1", 1, false, true, false, 1},
        {"Jupiter", "Viewport3D1", 3.72f, false, true, false, 1},
        {"Saturn", "Viewport3D1", 3.72f, false, true, false, 1},
        {"Uranus", "Viewport3D1", 3.72f, false, true, false, 0.8f},
        {"Neptune", "Viewport3D1", 3.72f, false, true, false, 1},
        {"Pluto", "Viewport3D1", 3.72f, false, true, false, 1},
        {"atmMercury", "Mercury", 1, true, false, false, 1},
        {"atmVenus", "Venus", 1, true, false, false, 1},
        {"atmMars", "Mars", 1, true, false, false, 1},
        {"atmJupiter", "Jupiter", 1, true, false, false, 1},
        {"atmSaturn", "Saturn", 1, true, false, false, 1},
        {"atmUranus", "Uranus", 1, true, false, false, 1},
        {"atmNeptune", "Neptune", 1, true, false, false, 1},
        {"atmPluto", "Pluto", 1, true, false, false, 1},
        {"Rings", "Saturn", 3, false, true, true, 1},
        {"Canymede", "Jupiter", 0.07f, true, true, false, 1},
        {"Callisto", "Jupiter", 0.06f, true, true, false, 1},
        {"Europa", "Jupiter", 0.05f, true, true, false, 1},
        {"IO", "Jupiter", 0.05f, true, true, false, 1},
        {"Titan", "Saturn", 0.05f, true, true, false, 1},
        {"Triton", "Neptune", 0.05f, true, true, false, 1},
        {"Starmap", "Viewport3D1", 600, false, true, true, 1},
        {"Aster", "Viewport3D1", 601, false, true, true, 1},
        {"SunLight", "Viewport3D1", 1, false, true, false, 1},
        {"DummyY", "Viewport3D1", 1, false, true, false, 1},
        {"DummyX", "DummyY", 1, false, true, false, 1},
        {"CameraZ", "DummyX", 1, false, true, false, 1},
        {"Light2", "CameraZ", 1, false, true, false, 1},
    };
    Scene s;
    int spheres = 0;
    for (const NodeRow& r : rows) {
        // Adds the node's name to each failure message of this pass, since the checks below don't
        // print it.
        SCOPED_TRACE(r.name);
        const Node* n = s.Find(QString::fromLatin1(r.name));
        ASSERT_NE(n, nullptr);
        // Fatal, because the next line dereferences the parent. Every row expects one, even the
        // top-level bodies, which hang under Viewport3D1.
        ASSERT_NE(n->parent, nullptr);
        EXPECT_EQ(n->parent->name, QString::fromLatin1(r.parent));
        EXPECT_FLOAT_EQ(n->scale.x(), r.scale);
        // A disk is flattened along Y, so one scale can't describe it. Rings has 3 in X and Z but
        // 0.001 in Y, which LayoutPlacesAndMaterials checks.
        if (n->kind != NodeKind::Disk) {
            EXPECT_FLOAT_EQ(n->scale.y(), r.scale);
        }
        EXPECT_FLOAT_EQ(n->scale.z(), r.scale);
        EXPECT_EQ(n->hitTest, r.hitTest);
        EXPECT_EQ(n->zWrite, r.zWrite);
        EXPECT_EQ(n->twoSided, r.twoSided);
        EXPECT_FLOAT_EQ(n->opacity, r.opacity);
        spheres += n->kind == NodeKind::Sphere;
    }
    // 47 rows less the six oval meshes, the rings and the five nodes for lights and camera rig
    // leave 35. The count catches a body that was built as another kind but kept its name and
    // flags.
    EXPECT_EQ(spheres, 35);
    // Every hit-testable body wears the cross cursor; the site marker a hand.
    for (const char* name : {"Sun", "Moon", "atmJupiter", "Canymede", "Titan", "Triton"})
        EXPECT_EQ(s.Get(QString::fromLatin1(name)).cursor, Qt::CrossCursor) << name;
}

// Checks the design-time layout. PlaceSolarSystem later overwrites the places of Sun, Moon and
// planets, so these numbers hold for a fresh Scene, not for a MomentScene after SetMoment.
TEST(SceneTree, LayoutPlacesAndMaterials)
{
    Scene s;
    EXPECT_EQ(s.Sun->position, QVector3D(-300, 0, 0));
    EXPECT_EQ(s.SunLight->position, QVector3D(-300, 0, 0));
    EXPECT_EQ(s.Moon->position, QVector3D(-10, 0, 0));
    const std::pair<Node*, float> xs[] = {{s.Mercury, -200}, {s.Venus, -100}, {s.Mars, 100}, {s.Jupiter, 200},
                                          {s.Saturn, 300},   {s.Uranus, 400}, {s.Neptune, 500}, {s.Pluto, 600}};
    for (const auto& [n, x] : xs)
        EXPECT_EQ(n->position, QVector3D(x, 0, 0)) << n->name.toStdString();
    // The moons' places are in their planet's frame and grow with its scale, so 1.5 for Callisto
    // is 5.58 world units while Jupiter has scale 3.72.
    EXPECT_EQ(s.Canymede->position, QVector3D(0, -0.2f, -1));
    EXPECT_EQ(s.Callisto->position, QVector3D(0, 0, 1.5f));
    EXPECT_EQ(s.Europa->position, QVector3D(0.8f, 0, 0));
    EXPECT_EQ(s.IO->position, QVector3D(-0.7f, 0, 0));
    EXPECT_EQ(s.Titan->position, QVector3D(0, -0.2f, -2));
    EXPECT_EQ(s.Triton->position, QVector3D(0, -0.2f, -1));
    EXPECT_FLOAT_EQ(s.Rings->rotationAngle.x(), 26.7f);
    EXPECT_FLOAT_EQ(s.Rings->scale.y(), 0.001f);
    EXPECT_EQ(s.Ball4->subdivisionsAround, 32);
    EXPECT_EQ(s.Ball4->subdivisionsHeight, 24);
    EXPECT_EQ(s.SphereEarth->subdivisionsAround, 48);
    EXPECT_EQ(s.SphereEarth->subdivisionsHeight, 36);

    // The camera sits on negative Z of a rig that isn't turned yet, which puts it over latitude 0,
    // longitude 90 at 20 units from the Earth's centre.
    EXPECT_EQ(s.CameraZ->position, QVector3D(0, 0, -20));
    EXPECT_FLOAT_EQ(s.CameraZ->angleOfView, 60);
    EXPECT_EQ(s.CameraZ->target, s.SphereEarth);
    EXPECT_FALSE(s.Light2->lightEnabled);
    EXPECT_TRUE(s.SunLight->lightEnabled);

    const auto earth = s.FindMaterial(QStringLiteral("LightMaterialSourceEarth"));
    ASSERT_TRUE(earth);
    // Compares the pointers, not the contents: the node must share the very material that
    // FindMaterial returns, so that a texture set through the name shows up on the Earth.
    EXPECT_EQ(s.SphereEarth->material, earth);
    EXPECT_EQ(earth->ambient, 0xFF303030u);
    EXPECT_EQ(earth->shading, Shading::Lit);
    EXPECT_EQ(s.Night->material->name, QStringLiteral("LightMaterialSourceCities"));
    EXPECT_EQ(s.Starmap->material->name, QStringLiteral("TextureMaterialSourceStars"));
    EXPECT_EQ(s.Aster->material->name, QStringLiteral("TextureMaterialSourceAster"));
    EXPECT_EQ(s.Sun->material->shading, Shading::Unlit);
    EXPECT_EQ(s.Neptune->material->diffuse, 0xFF4169E1u);
    // Colours are 0xAARRGGBB. The alpha here is full even for the see-through nodes, whose
    // transparency comes from the separate opacity value: Ball2 is opaque orange drawn at 0.5.
    EXPECT_EQ(s.Ball->color, 0xFFFF0000u);
    EXPECT_EQ(s.Ball3->color, 0xFFFFFF00u);
    EXPECT_EQ(s.Ball2->color, 0xFFFFA500u);
    EXPECT_EQ(s.Ball5->color, 0xFF87CEEBu);
    EXPECT_EQ(s.OvalN->color, 0xFF00FF00u);
    EXPECT_EQ(s.CuspN->color, 0xFFFF0000u);
    EXPECT_EQ(s.ProtonOvalS->color, 0xFF1E90FFu);
    EXPECT_EQ(s.atmSaturn->color >> 24, 0u);  // the shells are fully transparent
}

// Shows that place, rotation, opacity and visibility are all inherited from the parent. The world
// matrix is read straight after construction, with no UpdateTransforms call in the test.
TEST(SceneTree, WorldTransformsCompose)
{
    Scene s;
    // A moon's place is in its planet's frame: Callisto at (0, 0, 1.5) of Jupiter.
    const QVector3D c = s.Callisto->AbsolutePosition();
    EXPECT_NEAR(c.x(), 200, 1e-4);
    EXPECT_NEAR(c.z(), 1.5 * 3.72, 1e-4);
    // The rings are turned about X by 26.7 degrees.
    const QVector3D n = s.Rings->world.mapVector(QVector3D(0, 1, 0)).normalized();
    // The disk's tiny Y scale shrinks the mapped axis, hence the normalising above. What is left
    // is the pure tilt, cos 26.7° = 0.893 in Y and sin 26.7° = 0.449 in Z. The fabs below leaves
    // open to which side the rings lean.
    EXPECT_NEAR(n.y(), std::cos(26.7 * astro::DegToRad), 1e-5);
    EXPECT_NEAR(std::fabs(n.z()), std::sin(26.7 * astro::DegToRad), 1e-5);
    // Opacity multiplies down the tree.
    EXPECT_FLOAT_EQ(s.CuspN->EffectiveOpacity(), 0.3f);
    s.SphereEarth->visible = false;
    // Ball2's own flag is still true. It is hidden because its parent is, which saves callers from
    // switching every child.
    EXPECT_FALSE(s.Ball2->EffectivelyVisible());
}

// ------------------------------------------------------------------ texture alignment

TEST(SceneGeometry, SphereTextureFollowsLatLonToXYZ)
{
    // 48 cells around need 49 columns, because the first and last column share a place but have u
    // = 0 and u = 1. 36 cells in height need 37 rows, poles included.
    const VertexData d = MakeSphere(48, 36);
    ASSERT_EQ(d.VertexCount(), 49u * 37u);
    struct Case {
        float u, v;
        double lat, lon;
    };
    // Pairs of texture point and place, following u = 0.5 + lon / 360 and v = 0.5 - lat / 180.
    // Longitude 90 gives u = 0.75, and the north pole gives v = 0, the top row of the image.
    const Case cases[] = {{0.5f, 0.5f, 0, 0}, {0.75f, 0.5f, 0, 90}, {0.25f, 0.5f, 0, -90}, {0.5f, 0.0f, 90, 0},
                          {0.5f, 1.0f, -90, 0}, {0.0f, 0.5f, 0, -180}};
    for (const Case& c : cases) {
        bool found = false;
        for (std::size_t i = 0; i < d.VertexCount(); ++i) {
            // A vertex is a run of floats: position in 0 to 2, normal in 3 to 5, u and v in 6 and
            // 7.
            const float* p = &d.vertices[i * VertexData::Stride];
            if (std::fabs(p[6] - c.u) < 1e-6f && std::fabs(p[7] - c.v) < 1e-6f) {
                found = true;
                const QVector3D want = Geo(c.lat, c.lon, 0.5);
                EXPECT_NEAR(p[0], want.x(), 1e-6) << c.u << "," << c.v;
                EXPECT_NEAR(p[1], want.y(), 1e-6) << c.u << "," << c.v;
                EXPECT_NEAR(p[2], want.z(), 1e-6) << c.u << "," << c.v;
                // The normal points outwards.
                EXPECT_NEAR(p[3], 2 * want.x(), 1e-6);
            }
        }
        // Without this a mesh that has no vertex at the wanted u, v would pass, as none of the
        // checks in the loop would have run.
        EXPECT_TRUE(found) << c.u << "," << c.v;
    }
    // (0.5, 0.5) is latitude 0, longitude 0: X = -0.5 in this frame.
    const VertexData e = MakeSphere(48, 36);
    // Row 18 of 36 is the equator and column 24 of 48 is the middle, with 49 vertices to a row:
    // index 906. This pins the order of the vertices too, where the search above accepts any
    // order.
    const std::size_t mid = 18 * 49 + 24;
    EXPECT_FLOAT_EQ(e.vertices[mid * 8 + 6], 0.5f);
    EXPECT_FLOAT_EQ(e.vertices[mid * 8 + 7], 0.5f);
    EXPECT_NEAR(e.vertices[mid * 8 + 0], -0.5f, 1e-6);
}

// The winding decides which side of a triangle counts as its front, so one flipped triangle would
// be a hole in a one-sided body.
TEST(SceneGeometry, SphereTrianglesFaceOutwards)
{
    const VertexData d = MakeSphere(48, 36);
    int outward = 0, degenerate = 0, total = 0;
    for (std::size_t t = 0; t + 2 < d.indices.size(); t += 3) {
        auto P = [&](int k) {
            const float* p = &d.vertices[d.indices[t + k] * VertexData::Stride];
            return QVector3D(p[0], p[1], p[2]);
        };
        const QVector3D a = P(0), b = P(1), c = P(2);
        // Its direction follows the winding a, b, c and its length is twice the area, which makes
        // it near zero for a collapsed triangle.
        const QVector3D n = QVector3D::crossProduct(b - a, c - a);
        ++total;
        if (n.length() < 1e-9f) {
            ++degenerate;  // the collapsed triangles at the poles
            continue;
        }
        // a + b + c is three times the triangle's centre. The sphere is centred on the origin, so
        // that vector points outwards, and a positive product means the winding faces the same
        // way.
        outward += QVector3D::dotProduct(n, a + b + c) > 0;
    }
    EXPECT_EQ(outward + degenerate, total);
    // Keeps the check above from passing on a mesh that is mostly degenerate. It also fails on an
    // empty one, where 0 > 0 is false.
    EXPECT_GT(outward, total * 9 / 10);
}

// ------------------------------------------------------------------ camera rig

TEST(CameraRig, HomeFlightStopAngles)
{
    // X is minus the latitude brought into 0 to 360, so 69.65 north gives 290.35 and 30 south
    // gives 30. Y is 90 minus the longitude: 90 - 18.95 = 71.05, and 90 + 150 = 240.
    EXPECT_NEAR(HomeFlightAngles(69.65, 0).x, 290.35, 1e-9);
    EXPECT_NEAR(HomeFlightAngles(-30, 0).x, 30, 1e-9);
    EXPECT_NEAR(HomeFlightAngles(0, 18.95).y, 71.05, 1e-9);
    EXPECT_NEAR(HomeFlightAngles(0, -150).y, 240, 1e-9);
}

// Closes the loop between HomeFlightAngles, which turns a station into rig angles, and
// SiteUnderCamera, which turns the camera's place back into latitude and longitude. A sign changed
// in one of them breaks the match.
TEST(CameraRig, HomeAnglesPutTheCameraOverTheStation)
{
    // Chosen for both hemispheres in latitude and longitude, a spot just short of the 180 degree
    // meridian, and one close to the south pole.
    const std::pair<double, double> stations[] = {{69.65, 18.95}, {-30, -150}, {0, 179.9}, {-80.7, 107.8}};
    for (const auto& [lat, lon] : stations) {
        SCOPED_TRACE(testing::Message() << lat << ", " << lon);
        Scene s;
        const RigAngles a = HomeFlightAngles(lat, lon);
        s.DummyX->rotationAngle.setX(float(a.x));
        s.DummyY->rotationAngle.setY(float(a.y));
        s.CameraZ->position.setZ(-25);
        // The angles and the distance were written straight into the nodes, so the world matrices
        // have to be brought up to date before anything is read from them.
        s.UpdateTransforms();
        double sl = 0, so = 0;
        SiteUnderCamera(s, sl, so);
        EXPECT_NEAR(sl, lat, 1e-3);
        EXPECT_NEAR(so, lon, 1e-3);
        // The camera stands on the station's radius line and looks at the centre.
        const QVector3D cam = s.CameraZ->AbsolutePosition();
        // Compares whole places, not just directions: the distance from the centre must stay 25,
        // so turning the rig may not shift the camera in or out.
        EXPECT_NEAR((cam - Geo(lat, lon, 25)).length(), 0, 1e-3);
        // The view centre (the middle pixel) shows the Earth's centre.
        const auto px = s.Project(QVector3D(), 1280, 800);
        ASSERT_TRUE(px);
        EXPECT_NEAR(px->x(), 640, 1e-2);
        EXPECT_NEAR(px->y(), 400, 1e-2);

        // Turned the other way round about X, the camera stands over the mirrored latitude.
        s.DummyX->rotationAngle.setX(float(-a.x));
        s.UpdateTransforms();
        SiteUnderCamera(s, sl, so);
        // The Y angle is unchanged, so the latitude alone flips. This proves that the sign of the
        // X angle matters and that the check further up can't pass by symmetry.
        EXPECT_NEAR(sl, -lat, 1e-3);
    }
}

TEST(CameraRig, FlightAnimatesForOneSecondAndShowsTheHalo)
{
    Scene s;
    // Hidden first, so that its return at the end can be put down to the flight.
    s.Ball4->visible = false;
    StartHomeFlight(s, 69.65, 18.95, -25);
    EXPECT_TRUE(s.AnimationsRunning());
    // The flight begins at the rig's present values, here those of a fresh Scene: angle 0 and
    // distance -20.
    EXPECT_FLOAT_EQ(s.FloatAnimationX.startValue, 0);
    EXPECT_FLOAT_EQ(s.FloatAnimationZ.startValue, -20);
    EXPECT_TRUE(s.StepAnimations(0.5));
    // In-out easing: halfway in time is halfway in value.
    EXPECT_NEAR(s.DummyX->rotationAngle.x(), 290.35 / 2, 1e-3);
    // Half of the way from -20 to -25. All the flight's animations run on the same clock.
    EXPECT_NEAR(s.CameraZ->position.z(), -22.5, 1e-4);
    EXPECT_TRUE(s.StepAnimations(0.25));
    // After 0.75 s a steady motion would stand at 217.8 degrees. Being past that shows that the
    // second half brakes.
    EXPECT_GT(s.DummyX->rotationAngle.x(), 0.75 * 290.35);  // slower towards the end
    EXPECT_FALSE(s.Ball4->visible);
    // The steps add up to 1.05 s, past the end. The overshoot must not carry on into the values:
    // they stop exactly at their targets below, and the false return tells the caller that nothing
    // is left to animate.
    EXPECT_FALSE(s.StepAnimations(0.3));
    EXPECT_FALSE(s.AnimationsRunning());
    EXPECT_FLOAT_EQ(s.DummyX->rotationAngle.x(), 290.35f);
    EXPECT_FLOAT_EQ(s.DummyY->rotationAngle.y(), 71.05f);
    EXPECT_FLOAT_EQ(s.CameraZ->position.z(), -25);
    // The halo appears on arrival, not during the flight, as the check before the last step shows.
    EXPECT_TRUE(s.Ball4->visible);
    double lat, lon;
    SiteUnderCamera(s, lat, lon);
    EXPECT_NEAR(lat, 69.65, 1e-3);
    EXPECT_NEAR(lon, 18.95, 1e-3);
}

TEST(CameraRig, FlightStartsFromThePresentAnglesNotNormalised)
{
    Scene s;
    // Two full turns and 5 degrees, as repeated dragging can leave behind.
    s.DummyY->rotationAngle.setY(725);
    StartHomeFlight(s, 0, 0, -20);
    EXPECT_FLOAT_EQ(s.FloatAnimationY.startValue, 725);
    // The stop value isn't matched to the start either: 90 is the plain angle for longitude 0, so
    // this flight turns back through 635 degrees instead of taking the short way.
    EXPECT_FLOAT_EQ(s.FloatAnimationY.stopValue, 90);
}

// ZoomedCameraZ returns no value when the step would reach or cross a limit, and the caller then
// keeps its old distance. Nothing is clamped: from -6 a step of 1 is refused, while from -6.5 it
// gives -5.5. The last argument is true for moving towards the Earth.
TEST(CameraRig, ZoomStaysStrictlyInsideTheRange)
{
    EXPECT_FALSE(ZoomedCameraZ(-6, 1, true));  // would reach -5
    EXPECT_EQ(*ZoomedCameraZ(-6.5, 1, true), -5.5);
    EXPECT_FALSE(ZoomedCameraZ(-99, 1, false));  // would reach -100
    EXPECT_EQ(*ZoomedCameraZ(-99, 0.5, false), -99.5);
    // Steps that don't divide the range evenly, 150 times in and then 150 times out. With 19.9
    // every step in from -20 is refused, as it would reach -0.1, and the way out stops at -99.6.
    for (double step : {1.0, 0.7, 3.3, 19.9}) {
        double z = -20;
        for (int i = 0; i < 300; ++i) {
            if (auto nz = ZoomedCameraZ(z, step, i < 150))
                z = *nz;
            ASSERT_GT(z, -100);
            ASSERT_LT(z, -5);
        }
    }
}

// Close to the Earth the factor is the distance divided by 40, so 9 gives 0.225 and 5 gives 0.125,
// which keeps a drag fine when zoomed in. At 10 and at 50 it is a fixed 0.3.
TEST(CameraRig, DragTurnsByTheDistanceFactor)
{
    EXPECT_DOUBLE_EQ(DragFactor(-9), 0.225);
    EXPECT_DOUBLE_EQ(DragFactor(-5), 0.125);
    EXPECT_DOUBLE_EQ(DragFactor(-10), 0.3);
    EXPECT_DOUBLE_EQ(DragFactor(-50), 0.3);
    Scene s;
    s.CameraZ->position.setZ(-9);
    TurnRig(s, QPointF(100, 100), QPointF(110, 120));
    // The drag is 10 pixels right and 20 down. Moving right turns the rig about Y by 10 * 0.225,
    // and moving down turns it about X by -20 * 0.225, so the two axes have opposite signs.
    EXPECT_FLOAT_EQ(s.DummyY->rotationAngle.y(), 2.25f);
    EXPECT_FLOAT_EQ(s.DummyX->rotationAngle.x(), -4.5f);
}

TEST(CameraRig, DegMinSecTexts)
{
    const TLatLonString t = Convert2DegMinSec(69.6492, 18.9553);
    // 0.6492 degrees are 38.952 minutes, cut to 38, and the remaining 0.952 minutes are 57.12
    // seconds, rounded to 57.
    EXPECT_EQ(t.latitude, QStringLiteral("N69°38'57\""));
    EXPECT_EQ(t.Longitude, QStringLiteral("E18°57'19\""));
    const TLatLonString s = Convert2DegMinSec(-33.5, -150.25);
    // The sign goes into the letter and the digits come from the absolute value, so the minutes of
    // a negative angle don't run backwards.
    EXPECT_EQ(s.latitude, QStringLiteral("S33°30'00\""));
    EXPECT_EQ(s.Longitude, QStringLiteral("W150°15'00\""));
    // 59.6 seconds read 60.
    EXPECT_EQ(Convert2DegMinSec(10 + 59.6 / 3600, 0).latitude, QStringLiteral("N10°00'60\""));
    // Zero counts as north, and single digits are padded to two.
    EXPECT_EQ(Convert2DegMinSec(0, 5).latitude, QStringLiteral("N00°00'00\""));
}

// ------------------------------------------------------------------ picking

TEST(ScenePicking, NearestHitTestableVisibleBody)
{
    // The order of the steps matters: Moon and Sun are lined up behind the Earth on the view axis,
    // then the nearer one is taken out by one switch at a time, so that each result has a single
    // cause.
    Scene s;
    // The site marker waits at the Earth's centre until the first frame places it.
    s.Ball2->position = QVector3D(0, 0.5f, 0);
    // Camera at (0, 0, -20) looking along +Z at the Earth.
    s.Moon->position = QVector3D(0, 0, 5);
    s.Sun->position = QVector3D(0, 0, 60);
    s.UpdateTransforms();
    EXPECT_EQ(s.Pick(640, 400, 1280, 800).node, s.Moon);
    EXPECT_NEAR(s.Pick(640, 400, 1280, 800).distance, 24, 1e-3);  // 25 - radius 1
    // A pixel away from both finds nothing (the Earth itself is not hit-testable).
    EXPECT_EQ(s.Pick(20, 20, 1280, 800).node, nullptr);
    // A body that isn't hit-testable lets the ray through to the one behind it.
    s.Moon->hitTest = false;
    EXPECT_EQ(s.Pick(640, 400, 1280, 800).node, s.Sun);
    // Switched back on, so that the next result is due to the visibility alone.
    s.Moon->hitTest = true;
    s.Moon->visible = false;
    EXPECT_EQ(s.Pick(640, 400, 1280, 800).node, s.Sun);
    s.Sun->visible = false;
    EXPECT_EQ(s.Pick(640, 400, 1280, 800).node, nullptr);
}

TEST(ScenePicking, ChildrenOfHiddenParentsAndProjectedPixels)
{
    Scene s;
    // The site marker is hit-testable and starts at the Earth's centre, on the ray through the
    // middle pixel, so it would be found before Jupiter.
    s.Ball2->visible = false;
    s.Jupiter->position = QVector3D(0, 0, 30);
    s.UpdateTransforms();
    // The shell round Jupiter (radius 0.5 * 3.72) is under the centre pixel.
    EXPECT_EQ(s.Pick(640, 400, 1280, 800).node, s.atmJupiter);
    // Ganymede at (0, -0.2, -1) of Jupiter's frame lies inside the shell; with
    // the shell's hit test off, the moon's pixel finds the moon.
    s.atmJupiter->hitTest = false;
    // Takes the pixel from Project instead of a fixed number, so the test follows the moon if its
    // place or Jupiter's scale changes.
    const auto px = s.Project(s.Canymede->AbsolutePosition(), 1280, 800);
    ASSERT_TRUE(px);
    EXPECT_EQ(s.Pick(px->x(), px->y(), 1280, 800).node, s.Canymede);
    s.Jupiter->visible = false;
    // The moon itself is still visible and hit-testable. Hiding its planet is enough to make it
    // unpickable.
    EXPECT_EQ(s.Pick(px->x(), px->y(), 1280, 800).node, nullptr);
    // A point behind the camera has no pixel.
    EXPECT_FALSE(s.Project(QVector3D(0, 0, -40), 1280, 800));
}

// RayAt has to be the inverse of Project. The rig is turned about both axes and the point lies off
// the centre, so that a swapped axis or a wrong aspect ratio can't cancel out.
TEST(ScenePicking, RayUnderAPixelGoesThroughItsPoint)
{
    Scene s;
    s.DummyY->rotationAngle.setY(33);
    s.DummyX->rotationAngle.setX(-20);
    s.UpdateTransforms();
    const QVector3D p(1.5f, -2.0f, 0.7f);
    const auto px = s.Project(p, 800, 600);
    ASSERT_TRUE(px);
    QVector3D o, d;
    s.RayAt(px->x(), px->y(), 800, 600, o, d);
    const QVector3D toP = (p - o).normalized();
    // The product is the cosine of the angle between the two directions, and it is 1 only if d has
    // unit length as well.
    EXPECT_NEAR(QVector3D::dotProduct(toP, d), 1, 1e-5);
}

// ------------------------------------------------------------------ placement

TEST(Placement, InnerDistancesAndTheMoon)
{
    MomentScene m;
    // SetMoment fills the table. Three distances are then replaced by round ones and the bodies
    // placed again, so the results don't hang on the real positions of that day.
    m.SetMoment(2026, 12, 31, 12, 0);
    auto& t = m.table;
    t[astro::VenusIndex].DISTANCE = 0.3;
    t[astro::MercuryIndex].DISTANCE = 1.3;
    t[astro::MoonIndex].DISTANCE = 0.0123;
    PlaceSolarSystem(*m.scene, t, t[0].RA, t[0].DEC, m.gmst, astro::EncodeDateTime(2026, 12, 31, 12, 0, 0));
    // One AU is about 82.18 units here, so 0.3 AU gives 24.66 and 1.3 AU gives 106.84.
    EXPECT_NEAR(m.scene->Venus->position.length(), 24.66, 0.005);
    EXPECT_NEAR(m.scene->Mercury->position.length(), 106.84, 0.005);
    // The Moon's distance in the table has no effect. At the inner planets' scale, 0.0123 AU would
    // be about 1 unit, inside the Earth's radius of 3.5.
    EXPECT_NEAR(m.scene->Moon->position.length(), 10, 1e-4);
    // sR receives the distance in scene units, so later code can read it from the table without
    // asking the nodes.
    EXPECT_NEAR(t[astro::VenusIndex].sR, 24.66, 0.005);
    EXPECT_NEAR(t[astro::MoonIndex].sR, 10, 1e-12);
    EXPECT_NEAR(m.scene->Sun->position.length(), 82.18, 0.005);  // the Sun always at 1 AU
    EXPECT_EQ(m.scene->SunLight->position, m.scene->Sun->position);
    // X1, Y1, Z1 hold the scene place.
    EXPECT_NEAR(t[astro::MarsIndex].X1, m.scene->Mars->position.x(), 1e-4);
    EXPECT_NEAR(t[astro::MarsIndex].Z1, m.scene->Mars->position.z(), 1e-4);
    // The outer planets at their fixed distances.
    const std::pair<Node*, double> outer[] = {{m.scene->Jupiter, 240}, {m.scene->Saturn, 250}, {m.scene->Uranus, 260},
                                              {m.scene->Neptune, 270}, {m.scene->Pluto, 280}};
    for (const auto& [n, r] : outer)
        EXPECT_NEAR(n->position.length(), r, 1e-3) << n->name.toStdString();
}

TEST(Placement, SizesOfBodiesAndShells)
{
    MomentScene m;
    m.SetMoment(2026, 6, 1, 0, 0);
    Scene& s = *m.scene;
    // Each row holds planet, shell, the planet's scale and the shell's scale in the world. A shell
    // is a child of its planet, so its own scale is a ratio and has to be multiplied: for Mercury
    // about 6.9 / 2.14 = 3.2.
    const std::tuple<Node*, Node*, double, double> rows[] = {
        {s.Mercury, s.atmMercury, 2.14, 6.9}, {s.Venus, s.atmVenus, 3.32, 8.8},  {s.Mars, s.atmMars, 4.84, 21.6},
        {s.Jupiter, s.atmJupiter, 11.17, 45.8}, {s.Saturn, s.atmSaturn, 7.45, 30.5}, {s.Uranus, s.atmUranus, 7.45, 30.5},
        {s.Neptune, s.atmNeptune, 7.45, 30.5}, {s.Pluto, s.atmPluto, 5.59, 22.9}};
    for (const auto& [planet, shell, size, shellSize] : rows) {
        SCOPED_TRACE(planet->name.toStdString());
        EXPECT_NEAR(planet->scale.x(), size, 0.006);
        EXPECT_NEAR(planet->scale.x() * shell->scale.x(), shellSize, 0.06);
    }
    EXPECT_NEAR(s.Moon->scale.x(), 1.91, 0.005);
    EXPECT_FLOAT_EQ(s.Sun->scale.x(), 10);
}

TEST(Placement, DeclinationNinetyStandsAboveTheNorthPole)
{
    MomentScene m;
    m.SetMoment(2026, 3, 20, 6, 0);
    auto& t = m.table;
    t[astro::MarsIndex].DEC = 90;
    // At the pole the right ascension must not matter, so an arbitrary one is set to show that it
    // drops out.
    t[astro::MarsIndex].RA = 123;
    PlaceSolarSystem(*m.scene, t, t[0].RA, t[0].DEC, m.gmst, 0);
    const QVector3D p = m.scene->Mars->position;
    // Read after the placement, which writes sR.
    const double r = t[astro::MarsIndex].sR;
    EXPECT_NEAR(p.x(), 0, 1e-4);
    EXPECT_NEAR(p.z(), 0, 1e-4);
    EXPECT_NEAR(p.y(), -r, 1e-4);  // negative Y is north
}

TEST(Placement, SunSpinAndStarSpheres)
{
    struct Case {
        int h, m, s;
        double spin;
    };
    // The spin grows with the time of day, 13.7193 degrees for a full day, and is 0 again at
    // midnight: noon gives half of it, 6.85975.
    const Case cases[] = {{0, 0, 0, 0}, {12, 0, 0, 6.85975}, {23, 59, 59, 13.7193}};
    for (const Case& c : cases) {
        MomentScene m;
        const astro::TDateTime t = astro::EncodeDateTime(2026, 12, 31, c.h, c.m, c.s);
        m.SetMoment(2026, 12, 31, c.h, c.m);
        // SetMoment is given no seconds, so the placement is repeated with the full time for the
        // 23:59:59 case.
        PlaceSolarSystem(*m.scene, m.table, m.table[0].RA, m.table[0].DEC, m.gmst, t);
        EXPECT_NEAR(m.scene->Sun->rotationAngle.y(), c.spin, 1e-3) << c.h;
        EXPECT_NEAR(m.scene->Starmap->rotationAngle.y(), astro::Modulo(m.gmst, 360), 1e-3);
        // Both star spheres must turn together, or the constellation figures would slide off the
        // stars.
        EXPECT_FLOAT_EQ(m.scene->Aster->rotationAngle.y(), m.scene->Starmap->rotationAngle.y());
    }
}

TEST(Placement, StarSphereTurnMatchesStarPositions)
{
    // A point of the star map at RA a (texture longitude a) lands where the
    // overlay puts a star of RA a: LatLonToXYZ(dec, a - GMST).
    MomentScene m;
    m.SetMoment(2026, 12, 31, 21, 0);
    Scene& s = *m.scene;
    const double ra = 101.29, dec = -16.72;  // Sirius
    const QVector3D onMap = s.Starmap->world.map(Geo(dec, ra, 0.5));
    // The sphere's mesh has radius 0.5 and its scale is 600, so its surface lies at 300 units.
    const QVector3D want = Geo(dec, astro::Modulo(ra - m.gmst, 360), 300);
    EXPECT_NEAR((onMap - want).length(), 0, 1e-2);
}

TEST(Placement, EarthScaleRescalesInnerDistancesOnly)
{
    MomentScene m;
    m.SetMoment(2026, 12, 31, 12, 0);
    // Taken before the Earth is enlarged, since the second placement overwrites them.
    const double venus = m.scene->Venus->position.length(), saturn = m.scene->Saturn->position.length();
    const double moonSize = m.scene->Moon->scale.x();
    m.scene->SphereEarth->scale = QVector3D(14, 14, 14);
    // The Earth's scale is an input to the placement. Doubling it from 7 to 14 doubles the inner
    // distances and the Moon's size, while Saturn and the Moon's distance of 10 stay fixed.
    PlaceSolarSystem(*m.scene, m.table, m.table[0].RA, m.table[0].DEC, m.gmst, 0);
    EXPECT_NEAR(m.scene->Venus->position.length(), 2 * venus, 1e-3);
    EXPECT_NEAR(m.scene->Moon->scale.x(), 2 * moonSize, 1e-4);
    EXPECT_NEAR(m.scene->Saturn->position.length(), saturn, 1e-3);
    EXPECT_NEAR(m.scene->Moon->position.length(), 10, 1e-4);
}

TEST(Placement, MoonKeepsOneFaceToTheEarth)
{
    MomentScene m;
    m.SetMoment(2026, 12, 31, 12, 0);
    const QVector3D p = m.scene->Moon->position;
    // The heading of the Moon as seen from the Earth, less a quarter turn. At (10, 0, 0) atan2
    // gives 90 and the angle is 0; at (0, 0, -10) it gives 180 and the angle is 90. The angle has
    // to change along with the place, or another side would turn to the Earth.
    const double want = astro::Modulo(std::atan2(p.x(), p.z()) * astro::RadToDeg - 90, 360);
    EXPECT_NEAR(m.scene->Moon->rotationAngle.y(), want, 1e-3);
}

TEST(Placement, BodyHitTestSwitches)
{
    Scene s;
    // The switch works on the planets' shells, not on the planets, because the shells are what the
    // mouse can hit.
    DisableBodyHitTest(s);
    for (Node* n : {s.Sun, s.Moon, s.atmMercury, s.atmVenus, s.atmMars, s.atmJupiter, s.atmSaturn, s.atmUranus,
                    s.atmNeptune, s.atmPluto})
        EXPECT_FALSE(n->hitTest) << n->name.toStdString();
    // The six moons stay clickable.
    for (Node* n : {s.Canymede, s.Callisto, s.Europa, s.IO, s.Titan, s.Triton})
        EXPECT_TRUE(n->hitTest) << n->name.toStdString();
    EnableBodyHitTest(s);
    EXPECT_TRUE(s.Sun->hitTest);
    EXPECT_TRUE(s.atmPluto->hitTest);
}

// ------------------------------------------------------------------ overlay

TEST(GlobeOverlay, NothingBeforeTheFirstTick)
{
    MomentScene m;
    m.SetMoment(2026, 12, 31, 12, 0);
    // Set after SetMoment, so PrepareFrame has full data at hand and holds back because of the
    // stage alone.
    m.overlay.StartupStage = 0;
    const QVector3D before = m.scene->Ball->position;
    m.scene->PrepareFrame();
    EXPECT_TRUE(m.scene->SphereEarth->lines.empty());
    EXPECT_EQ(m.scene->Ball->position, before);
}

TEST(GlobeOverlay, MarkersAndLines)
{
    MomentScene m;
    m.SetMoment(2026, 12, 31, 12, 0);
    m.scene->PrepareFrame();
    Scene& s = *m.scene;
    // Places are in the Earth's frame, where the surface is at 0.5. A radius of 0.515 lifts a
    // marker just clear of it, about 0.1 world units at scale 7.
    EXPECT_NEAR((s.Ball->position - Geo(69.6492, 18.9553, 0.515)).length(), 0, 1e-6);
    EXPECT_NEAR((s.MNP->position - Geo(83.9858, -84.5341, 0.515)).length(), 0, 1e-6);
    EXPECT_NEAR((s.MSP->position - Geo(-74.4459, 125.2976, 0.515)).length(), 0, 1e-6);
    EXPECT_NEAR((s.Ball2->position - Geo(69.6492, 18.9553, 0.53)).length(), 0, 1e-6);
    EXPECT_NEAR((s.Ball4->position - Geo(69.6492, 18.9553, 0.61)).length(), 0, 1e-6);
    // The Sun stands overhead where the latitude equals its declination and the longitude equals
    // its right ascension less GMST.
    const QVector3D sub = Geo(m.overlay.SunDEC, astro::Modulo(m.overlay.SunRA - m.gmst, 360), 0.515);
    EXPECT_NEAR((s.Ball3->position - sub).length(), 0, 1e-6);
    // The subsolar marker lies towards the Sun.
    EXPECT_GT(QVector3D::dotProduct(s.Ball3->position.normalized(), s.Sun->position.normalized()), 0.9999);
    // Camera at -20: home, two poles, subsolar; no pin.
    const auto& lines = s.SphereEarth->lines;
    // Fatal, because the checks below index into the list. Its order is part of the contract: home
    // first, subsolar last, and the pin would come fifth.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].color, OverlayRed);
    EXPECT_EQ(lines[3].color, OverlayYellow);
    EXPECT_EQ(lines[0].a, QVector3D());
    EXPECT_EQ(lines[0].b, s.Ball->position);
    EXPECT_FALSE(s.Ball5->visible);
}

// The pin shows while the camera's Z is above -2 * ZoomStep - 5. With a step of 1 the limit is -7,
// and standing exactly on it still hides the pin and its line.
TEST(GlobeOverlay, PinShowsOnlyCloseToTheEarth)
{
    MomentScene m;
    m.SetMoment(2026, 12, 31, 12, 0);
    m.overlay.ZoomStep = 1;
    m.overlay.PinLatitude = 60;
    m.overlay.PinLongitude = 10;
    m.scene->CameraZ->position.setZ(-7);
    m.scene->PrepareFrame();
    EXPECT_FALSE(m.scene->Ball5->visible);
    EXPECT_EQ(m.scene->SphereEarth->lines.size(), 4u);
    m.scene->CameraZ->position.setZ(-6.9f);
    m.scene->PrepareFrame();
    EXPECT_TRUE(m.scene->Ball5->visible);
    ASSERT_EQ(m.scene->SphereEarth->lines.size(), 5u);
    EXPECT_EQ(m.scene->SphereEarth->lines[4].color, OverlaySkyBlue);
    EXPECT_NEAR((m.scene->Ball5->position - Geo(60, 10, 0.515)).length(), 0, 1e-6);
    // A larger step widens the range: -2 * 3 - 5 = -11.
    m.overlay.ZoomStep = 3;
    m.scene->CameraZ->position.setZ(-10.9f);
    m.scene->PrepareFrame();
    EXPECT_TRUE(m.scene->Ball5->visible);
}

TEST(GlobeOverlay, LaserBeamFigureAndBodyLine)
{
    MomentScene m;
    m.SetMoment(2026, 12, 31, 12, 0);
    Scene& s = *m.scene;
    s.Aster->visible = true;
    m.overlay.LaserMode = 1;
    // Half of the constellation sphere's scale of 601, so the star lies on that sphere.
    const QVector3D star = Geo(10, 20, 300.5);
    m.overlay.LIDAR.X = star.x();
    m.overlay.LIDAR.Y = star.y();
    m.overlay.LIDAR.Z = star.z();
    // Pen up, three stars (one not found), pen up, two stars: 1 + 1 lines.
    m.overlay.HighlightedAsterism = {{0, 0, 0, false},           {1, 1000000, 2000000, true},
                                     {2, 1100000, 2100000, false}, {3, 1200000, 2200000, true},
                                     {0, 0, 0, false},           {4, 3000000, -500000, true},
                                     {5, 3100000, -600000, true}};
    s.PrepareFrame();
    const auto& lines = s.SphereEarth->lines;
    // Four marker lines, one beam and two figure lines. A star that wasn't found is skipped
    // without breaking the stroke, so stars 1 and 3 are joined directly; the pen-up row keeps star
    // 3 from being joined to star 4.
    ASSERT_EQ(lines.size(), 4u + 1u + 2u);
    EXPECT_EQ(lines[4].color, OverlayRed);
    // The beam ends on the star, in the Earth's frame (divided by its scale 7).
    EXPECT_NEAR((s.SphereEarth->world.map(lines[4].b) - star).length(), 0, 1e-3);
    EXPECT_EQ(lines[5].color, OverlayYellow);
    EXPECT_FLOAT_EQ(lines[5].opacity, 0.7f);
    // The first star's 1000000 and 2000000 stand for 10 degrees of right ascension and 20 of
    // declination. The figure is drawn at 299.5, slightly inside both star spheres, so they don't
    // cover it.
    const QVector3D p1 = Geo(20, astro::Modulo(10 - m.gmst, 360), 299.5);
    EXPECT_NEAR((s.SphereEarth->world.map(lines[5].a) - p1).length(), 0, 1e-3);

    // Body selected: the green line only while the laser is on.
    m.overlay.LaserMode = 2;
    // With this at 1 the body line stays off even though the rocket is visible, and at 0 below it
    // is on.
    m.overlay.Image34Tag = 1;
    m.overlay.RocketVisible = true;
    s.PrepareFrame();
    EXPECT_EQ(s.SphereEarth->lines.size(), 4u);
    m.overlay.Image34Tag = 0;
    m.overlay.LIDAR2 = TLidar{50, 0, 0, {}};
    s.PrepareFrame();
    ASSERT_EQ(s.SphereEarth->lines.size(), 6u);  // step 7b and again for the rocket
    EXPECT_EQ(s.SphereEarth->lines[4].color, OverlayGreen);
    // LIDAR2 is a place in the world, while the line is stored in the Earth's frame, so it has to
    // be mapped back before comparing.
    EXPECT_NEAR((s.SphereEarth->world.map(s.SphereEarth->lines[4].b) - QVector3D(50, 0, 0)).length(), 0, 1e-3);
    // With the constellation sphere hidden, only the rocket's line.
    s.Aster->visible = false;
    s.PrepareFrame();
    EXPECT_EQ(s.SphereEarth->lines.size(), 5u);
}

// ------------------------------------------------------------------ ovals and textures

TEST(SceneMeshes, OvalMeshesAreHandedOver)
{
    Scene s;
    forecast::OvalMeshes m;
    // A flat list of x, y, z for three vertices, joined into one triangle by the indices.
    m.OvalN.positions = {0, 0, 0, 0.1f, 0, 0, 0, 0.1f, 0};
    m.OvalN.indices = {0, 1, 2};
    m.OvalN.revision = 1;
    m.CuspN.visible = false;
    s.SetOvalMeshes(m);
    EXPECT_EQ(s.OvalN->mesh.indices.size(), 3u);
    EXPECT_EQ(s.OvalN->mesh.revision, 1u);
    EXPECT_FALSE(s.CuspN->visible);
    // CuspS gets its 0.3 from OvalS above it, so handing over the meshes must leave the opacities
    // alone.
    EXPECT_FLOAT_EQ(s.CuspS->EffectiveOpacity(), 0.3f);
    // Geometry follows only a new revision; visibility every time.
    m.OvalN.positions[3] = 0.2f;
    m.OvalN.visible = false;
    s.SetOvalMeshes(m);
    // The changed vertex isn't taken over while the revision is still 1. Whoever edits a mesh must
    // raise its revision, or the scene goes on showing the old shape.
    EXPECT_FLOAT_EQ(s.OvalN->mesh.positions[3], 0.1f);
    EXPECT_FALSE(s.OvalN->visible);
    m.OvalN.revision = 2;
    s.SetOvalMeshes(m);
    EXPECT_FLOAT_EQ(s.OvalN->mesh.positions[3], 0.2f);
}

TEST(SceneTextures, DrawnMoonMapsHaveSurfaceDetail)
{
    // The moons whose maps are drawn by code instead of being loaded as pictures.
    for (const char* name : {"IO", "Europa", "Callisto", "Triton"}) {
        SCOPED_TRACE(name);
        const QImage img = ProceduralMoonTexture(QString::fromLatin1(name), 128, 64);
        ASSERT_EQ(img.size(), QSize(128, 64));
        double sum = 0, sum2 = 0;
        int n = 0;
        double seam = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                const double v = (qRed(c) + qGreen(c) + qBlue(c)) / 3.0;
                sum += v;
                sum2 += v * v;
                ++n;
            }
            const QRgb a = img.pixel(0, y), b = img.pixel(img.width() - 1, y);
            // The first and last column meet at longitude 180 on the sphere, so a jump between
            // them would show as a line from pole to pole. Red stands in for all three channels
            // here.
            seam += std::abs(qRed(a) - qRed(b));
        }
        // The spread follows from the two sums: the root of the mean square less the squared mean.
        // A single flat colour would give 0.
        const double mean = sum / n, sd = std::sqrt(sum2 / n - mean * mean);
        EXPECT_GT(sd, 6) << "a flat colour";
        EXPECT_LT(seam / img.height(), 25) << "a seam at longitude 180";
    }
    // A name it has no drawing for gives a null image, not a blank one, so callers can tell the
    // two apart.
    EXPECT_TRUE(ProceduralMoonTexture(QStringLiteral("Moon")).isNull());
    EXPECT_NE(ProceduralMoonTexture(QStringLiteral("IO"), 32, 16), ProceduralMoonTexture(QStringLiteral("Europa"), 32, 16));
}

TEST(SceneTextures, BodyMapsLoadIntoTheirMaterials)
{
    Scene s;
    // The macro is a string literal glued to the path when compiling, so the test reads the maps
    // from the source tree, whatever the working directory.
    LoadBodyTextures(s, QStringLiteral(GLIMMERFALL_SOURCE_DIR "/resources/textures/bodies"));
    for (const char* m : {"TextureMaterialSourceSun", "LightMaterialSourceMoon", "LightMaterialSourceJupiter",
                          "LightMaterialSourceRings", "LightMaterialSourceCanymede", "LightMaterialSourceTitan",
                          "LightMaterialSourceIO", "LightMaterialSourceTriton"})
        EXPECT_FALSE(s.FindMaterial(QString::fromLatin1(m))->texture.isNull()) << m;
    // Uranus, Neptune and Pluto keep their plain colours.
    for (const char* m : {"LightMaterialSourceUranus", "LightMaterialSourceNeptune", "LightMaterialSourcePluto"})
        EXPECT_TRUE(s.FindMaterial(QString::fromLatin1(m))->texture.isNull()) << m;
}
