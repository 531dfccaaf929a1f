// The oval build: MLT longitudes, the geographic point arrays of both
// hemispheres and the oval and cusp meshes.
#include "forecast/OvalMeshes.h"

#include "OvalTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace forecast;
using ovaltest::AngularDistance;
using ovaltest::Deg;
using ovaltest::ReadyState;

namespace {

// Scene position of a point on a sphere about the Earth, Y axis down.
void ExpectVertexAt(const MeshData& mesh, std::size_t vertex, const TOvalPoint& p, double radius)
{
    // Scene longitude is geographic longitude plus half a turn: latitude 0, Longitude 0 lands at x
    // = -radius, z = 0, and Longitude 90 at z = -radius. The mesh code has to use the same half
    // turn.
    const double lat = p.latitude * Deg, lon = (p.Longitude + 180.0) * Deg;
    const float* v = &mesh.positions[vertex * 3];
    EXPECT_NEAR(v[0], radius * std::cos(lat) * std::cos(lon), 2e-6) << "vertex " << vertex;
    EXPECT_NEAR(v[1], -radius * std::sin(lat), 2e-6) << "vertex " << vertex;
    EXPECT_NEAR(v[2], radius * std::cos(lat) * std::sin(lon), 2e-6) << "vertex " << vertex;
}

struct Moment {
    double kp;
    double sunRA;
    double gmst;
};

// The set takes in both ends of the Kp scale and angles that need wrapping either way: 123.4 -
// 300.1 + 84.5341 = -92.1659 lies below 0, and 359.9 - 0.05 + 84.5341 = 444.3841 lies above 360.
const Moment Moments[] = {
    {3.0, 0.0, 0.0}, {0.0, 280.5, 17.25}, {9.0, 123.4, 300.1}, {5.33, 359.9, 0.05}, {1.0, 10.0, 200.0},
};

}  // namespace

TEST(MakeOvals, NoonLongitudesWithSunOverGreenwichMeridianOfSidereal)
{
    OvalState s = ReadyState(0);
    OvalMeshes m;
    // Equal angles cancel, which leaves noon at minus the pole's longitude: 0 - (-84.5341) in the
    // north and 0 - 125.2976 in the south.
    MakeOvals(s, m, 3.0, 42.0, 42.0, 0.515);
    EXPECT_NEAR(s.NoonMagLonN, 84.5341, 1e-9);
    EXPECT_NEAR(s.NoonMagLonS, -125.2976, 1e-9);
    EXPECT_NEAR(s.OvalMLTLon[0][0], 84.5341, 1e-9);
    // Longitude falls by 1.5 degrees a step from noon: step 120 gives 84.5341 - 180 = -95.4659,
    // stored as 264.5341, and step 60 gives -5.4659, stored as 354.5341.
    EXPECT_NEAR(s.OvalMLTLon[0][120], 264.5341, 1e-9);
    EXPECT_NEAR(s.OvalMLTLon[0][60], 354.5341, 1e-9);  // 06 MLT, 90 degrees west of noon
    EXPECT_NEAR(s.OvalMLTLon[1][0], 234.7024, 1e-9);
}

TEST(MakeOvals, NoonLongitudeIsNotReduced)
{
    OvalState s = ReadyState(0);
    OvalMeshes m;
    MakeOvals(s, m, 3.0, 350.0, 10.0, 0.515);
    // The noon field keeps the raw sum 424.5341, while the array entry for the same meridian is
    // brought down to 64.5341. Code that reads NoonMagLonN has to allow for values outside 0 to
    // 360.
    EXPECT_NEAR(s.NoonMagLonN, 350.0 - 10.0 + 84.5341, 1e-9);
    EXPECT_NEAR(s.OvalMLTLon[0][0], 350.0 - 10.0 + 84.5341 - 360.0, 1e-9);
}

TEST(MakeOvals, MLTLongitudesLieInRange)
{
    for (const Moment& t : Moments) {
        OvalState s = ReadyState(0);
        OvalMeshes m;
        MakeOvals(s, m, t.kp, t.sunRA, t.gmst, 0.515);
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < OvalSteps; ++i) {
                EXPECT_GE(s.OvalMLTLon[row][i], 0.0);
                EXPECT_LT(s.OvalMLTLon[row][i], 360.0);
            }
    }
}

TEST(MakeOvals, PointArraysCloseAndKeepTheirHemisphere)
{
    for (const Moment& t : Moments) {
        OvalState s = ReadyState(0);
        OvalMeshes m;
        MakeOvals(s, m, t.kp, t.sunRA, t.gmst, 0.515);
        // Two rings of 241 points: 240 steps of 1.5 degrees plus a last point that repeats the
        // first, so that step i + 1 exists for the last quad too.
        ASSERT_EQ(s.OvalPointsN.size(), 482u);
        ASSERT_EQ(s.OvalPointsS.size(), 482u);
        for (const auto* pts : {&s.OvalPointsN, &s.OvalPointsS}) {
            const auto& p = *pts;
            EXPECT_NEAR(p[0].latitude, p[240].latitude, 1e-4);
            EXPECT_NEAR(p[0].Longitude, p[240].Longitude, 1e-4);
            EXPECT_NEAR(p[241].latitude, p[481].latitude, 1e-4);
            EXPECT_NEAR(p[241].Longitude, p[481].Longitude, 1e-4);
        }
        for (int k = 0; k < OvalPointCount; ++k) {
            EXPECT_GT(s.OvalPointsN[k].latitude, 0.0f) << k;
            // MagToGeoSouth gives the mirror point with a northern latitude, so the build has to
            // negate it before storing; a missed negation shows up here.
            EXPECT_LT(s.OvalPointsS[k].latitude, 0.0f) << k;
            for (const auto* pts : {&s.OvalPointsN, &s.OvalPointsS}) {
                EXPECT_GE((*pts)[k].Longitude, -180.0f) << k;
                EXPECT_LT((*pts)[k].Longitude, 180.0f) << k;
            }
        }
    }
}

// [i] is the equatorward edge and [241 + i] the poleward edge at step i: each
// lies at its boundary's colatitude from the dipole pole of its own hemisphere.
TEST(MakeOvals, PointArraysFollowTheBoundaryOrder)
{
    for (std::int32_t epoch : {0, 3}) {
        OvalState s = ReadyState(epoch);
        OvalMeshes m;
        MakeOvals(s, m, 4.0, 200.0, 33.0, 0.515);
        for (int i = 0; i < OvalSteps; ++i) {
            const TOvalPoint& en = s.OvalPointsN[i];
            const TOvalPoint& pn = s.OvalPointsN[OvalSteps + i];
            // The rows swap places between the arrays: boundary row 1, the equatorward one, fills
            // the first ring, and row 0 the second. Measuring the angle from the pole checks this
            // without repeating the rotation.
            EXPECT_NEAR(AngularDistance(en.latitude, en.Longitude, s.MagNorthPoleLat, s.MagNorthPoleLon),
                        s.OvalBoundaryColat[1][i], 1e-4) << i;
            EXPECT_NEAR(AngularDistance(pn.latitude, pn.Longitude, s.MagNorthPoleLat, s.MagNorthPoleLon),
                        s.OvalBoundaryColat[0][i], 1e-4) << i;
            const TOvalPoint& es = s.OvalPointsS[i];
            const TOvalPoint& ps = s.OvalPointsS[OvalSteps + i];
            EXPECT_NEAR(AngularDistance(es.latitude, es.Longitude, s.MagSouthPoleLat, s.MagSouthPoleLon),
                        s.OvalBoundaryColat[1][i], 1e-4) << i;
            EXPECT_NEAR(AngularDistance(ps.latitude, ps.Longitude, s.MagSouthPoleLat, s.MagSouthPoleLon),
                        s.OvalBoundaryColat[0][i], 1e-4) << i;
        }
    }
}

// Magnetic noon faces the Sun: for every moment the noon points of both ovals
// lie nearer the subsolar meridian than the midnight points.
TEST(MakeOvals, NoonFacesTheSubsolarMeridian)
{
    for (const Moment& t : Moments) {
        OvalState s = ReadyState(0);
        OvalMeshes m;
        MakeOvals(s, m, t.kp, t.sunRA, t.gmst, 0.515);
        const double subsolarLon = t.sunRA - t.gmst;
        for (const auto* pts : {&s.OvalPointsN, &s.OvalPointsS})
            for (int base : {0, 241}) {
                const TOvalPoint& noon = (*pts)[base];
                const TOvalPoint& midnight = (*pts)[base + 120];
                // Noon and midnight lie on opposite sides of the pole, so the two distances differ
                // by roughly the sum of their colatitudes: about 12.43 + 18.49 = 31 degrees on the
                // poleward edge at Kp 0. The margin of 20 leaves room for the pole's tilt but
                // still fails a ring turned the wrong way.
                EXPECT_LT(AngularDistance(0.0, subsolarLon, noon.latitude, noon.Longitude),
                          AngularDistance(0.0, subsolarLon, midnight.latitude, midnight.Longitude) - 20.0);
            }
    }
}

TEST(MakeOvals, MeshCountsColoursAndFlags)
{
    OvalState s = ReadyState(0);
    OvalMeshes m;
    MakeOvals(s, m, 3.0, 0.0, 0.0, 0.515);
    for (const MeshData* oval : {&m.OvalN, &m.OvalS}) {
        // The oval has 200 of the 240 quads and the cusp the other 40, with four vertices and six
        // indices apiece: 200 * 4 = 800 and 200 * 6 = 1200. Neighbouring quads do not share
        // vertices.
        EXPECT_EQ(oval->VertexCount(), 800u);
        EXPECT_EQ(oval->indices.size(), 1200u);
        EXPECT_EQ(oval->color, 0xFF00FF00u);
        EXPECT_FLOAT_EQ(oval->opacity, 0.3f);
        EXPECT_TRUE(oval->visible);
    }
    for (const MeshData* cusp : {&m.CuspN, &m.CuspS}) {
        EXPECT_EQ(cusp->VertexCount(), 160u);
        EXPECT_EQ(cusp->indices.size(), 240u);
        EXPECT_EQ(cusp->color, 0xFFFF0000u);
        EXPECT_FLOAT_EQ(cusp->opacity, 1.0f);
        EXPECT_TRUE(cusp->visible);
    }
    for (const MeshData* proton : {&m.ProtonOvalN, &m.ProtonOvalS}) {
        EXPECT_EQ(proton->color, 0xFF1E90FFu);
        EXPECT_FALSE(proton->visible);
        EXPECT_TRUE(proton->positions.empty());
        EXPECT_TRUE(proton->indices.empty());
    }
    for (const MeshData* any : {&m.OvalN, &m.CuspN, &m.ProtonOvalN, &m.OvalS, &m.CuspS, &m.ProtonOvalS}) {
        EXPECT_TRUE(any->twoSided);
        EXPECT_FALSE(any->hitTest);
    }
}

TEST(MakeOvals, ProtonOvalsAreHiddenByEveryBuild)
{
    OvalState s = ReadyState(0);
    OvalMeshes m;
    MakeOvals(s, m, 3.0, 0.0, 0.0, 0.515);
    // Setting the flags by hand makes the second build prove that it clears them. A caller that
    // shows these meshes has to do so again after a rebuild.
    m.ProtonOvalN.visible = true;
    m.ProtonOvalS.visible = true;
    MakeOvals(s, m, 3.0, 0.0, 0.0, 0.515);
    EXPECT_FALSE(m.ProtonOvalN.visible);
    EXPECT_FALSE(m.ProtonOvalS.visible);
}

TEST(MakeOvals, EveryMeshCountsItsOwnQuads)
{
    OvalState s = ReadyState(0);
    OvalMeshes m;
    MakeOvals(s, m, 3.0, 0.0, 0.0, 0.515);
    const std::uint32_t pattern[6] = {1, 2, 3, 3, 0, 1};
    for (const MeshData* mesh : {&m.OvalN, &m.CuspN, &m.OvalS, &m.CuspS}) {
        const std::size_t quads = mesh->indices.size() / 6;
        // The count restarts in each mesh: the cusp's quad 20 comes from step 220, yet its indices
        // start from vertex 80, not 880. Triangles 1-2-3 and 3-0-1 share the diagonal between
        // corners 1 and 3.
        for (std::size_t q = 0; q < quads; ++q)
            for (int k = 0; k < 6; ++k)
                ASSERT_EQ(mesh->indices[q * 6 + k], q * 4 + pattern[k]) << "quad " << q;
    }
}

// OvalN takes quads 20..219, CuspN quads 0..19 then 220..239; each quad's
// corners are the equatorward and poleward edge at step i, then the poleward
// and equatorward edge at step i + 1.
TEST(MakeOvals, QuadsGoToOvalAndCuspInMLTOrder)
{
    OvalState s = ReadyState(0);
    OvalMeshes m;
    const double r = 0.515;
    MakeOvals(s, m, 6.0, 77.0, 150.0, r);
    struct Hemisphere {
        const MeshData& oval;
        const MeshData& cusp;
        const std::vector<TOvalPoint>& pts;
    };
    for (const Hemisphere& h : {Hemisphere{m.OvalN, m.CuspN, s.OvalPointsN},
                                Hemisphere{m.OvalS, m.CuspS, s.OvalPointsS}}) {
        for (int i = 0; i < 240; ++i) {
            const bool inOval = i >= 20 && i <= 219;
            const MeshData& mesh = inOval ? h.oval : h.cusp;
            // Step 219 gives (219 - 20) * 4 = 796, the oval's last quad. In the cusp, step 19
            // gives 76 and step 220 gives (220 - 200) * 4 = 80, so the runs on either side of noon
            // join without a gap.
            const std::size_t base = inOval ? (i - 20) * 4 : (i < 20 ? i * 4 : (i - 200) * 4);
            ExpectVertexAt(mesh, base + 0, h.pts[i], r);
            ExpectVertexAt(mesh, base + 1, h.pts[241 + i], r);
            ExpectVertexAt(mesh, base + 2, h.pts[241 + i + 1], r);
            ExpectVertexAt(mesh, base + 3, h.pts[i + 1], r);
        }
    }
}

TEST(MakeOvals, VerticesLieOnTheOvalRadiusInTheirHemisphere)
{
    for (double radius : {0.515, 0.6}) {
        OvalState s = ReadyState(2);
        OvalMeshes m;
        MakeOvals(s, m, 3.0, 10.0, 250.0, radius);
        for (const MeshData* mesh : {&m.OvalN, &m.CuspN, &m.OvalS, &m.CuspS}) {
            // The hemisphere is told by address, so the list above must point to the meshes
            // themselves, not to copies.
            const bool north = mesh == &m.OvalN || mesh == &m.CuspN;
            for (std::size_t v = 0; v < mesh->VertexCount(); ++v) {
                const float* p = &mesh->positions[v * 3];
                EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), radius, 1e-6);
                // Y points down: the north lies at negative Y.
                if (north)
                    EXPECT_LT(p[1], 0.0f);
                else
                    EXPECT_GT(p[1], 0.0f);
            }
        }
    }
}

TEST(MakeOvals, RebuildReplacesTheGeometry)
{
    OvalState s = ReadyState(0);
    OvalMeshes m;
    MakeOvals(s, m, 2.0, 0.0, 0.0, 0.515);
    // This has to be a copy: a reference would follow the second build, and the array would then
    // be compared with itself.
    const auto first = m.OvalN.positions;
    const std::uint64_t rev = m.OvalN.revision;
    // Moving the Sun by 90 degrees turns the ovals but keeps their size. A build that appended
    // would leave 1600 vertices instead of 800.
    MakeOvals(s, m, 2.0, 90.0, 0.0, 0.515);
    EXPECT_EQ(m.OvalN.VertexCount(), 800u);
    EXPECT_EQ(m.CuspS.indices.size(), 240u);
    EXPECT_EQ(s.OvalPointsN.size(), 482u);
    EXPECT_NE(m.OvalN.positions, first);
    EXPECT_GT(m.OvalN.revision, rev);
    EXPECT_GT(m.CuspN.revision, 0u);
    EXPECT_GT(m.OvalS.revision, 0u);
    EXPECT_GT(m.CuspS.revision, 0u);
}

TEST(MakeOvals, HigherKpMovesTheEquatorwardEdgeTowardTheEquatorMostAtMidnight)
{
    OvalState s = ReadyState(0);
    OvalMeshes m;
    MakeOvals(s, m, 2.0, 0.0, 0.0, 0.515);
    // Copies, because the next call overwrites both arrays. The angles are the same in both
    // builds, so each index keeps its magnetic longitude and the change in latitude comes from Kp
    // alone.
    const std::vector<TOvalPoint> quietN = s.OvalPointsN, quietS = s.OvalPointsS;
    MakeOvals(s, m, 7.0, 0.0, 0.0, 0.515);
    for (int i = 0; i < OvalSteps; ++i) {
        EXPECT_LT(s.OvalPointsN[i].latitude, quietN[i].latitude) << i;
        EXPECT_GT(s.OvalPointsS[i].latitude, quietS[i].latitude) << i;
    }
    const double noonShift = quietN[0].latitude - s.OvalPointsN[0].latitude;
    const double midnightShift = quietN[120].latitude - s.OvalPointsN[120].latitude;
    // The equatorward edge reacts more at midnight: from Kp 0 to 3 its colatitude goes from 14.16
    // to 16.66 at noon but from 20.10 to 26.23 at midnight.
    EXPECT_GT(midnightShift, noonShift + 1.0);
    // The subtraction is reversed for the south, so that a shift toward the equator again counts
    // as positive.
    const double southMidnight = s.OvalPointsS[120].latitude - quietS[120].latitude;
    const double southNoon = s.OvalPointsS[0].latitude - quietS[0].latitude;
    EXPECT_GT(southMidnight, southNoon + 1.0);
}

TEST(MakeOvals, PointArraysAreEmptyBeforeTheFirstBuild)
{
    // Built without ReadyState, since the point is what a reader finds before MakeOvals has run:
    // empty containers, not 482 zero points.
    OvalState s;
    OvalMeshes m;
    EXPECT_TRUE(s.OvalPointsN.empty());
    EXPECT_TRUE(s.OvalPointsS.empty());
    EXPECT_TRUE(m.OvalN.positions.empty());
    EXPECT_TRUE(m.CuspS.indices.empty());
}
