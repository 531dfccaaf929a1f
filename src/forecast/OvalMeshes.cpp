/*
 * Builds the oval and cusp geometry of both hemispheres from one Kp and one moment. MakeOvals
 * first sets the noon longitudes, the boundary colatitudes and the longitude of every MLT step in
 * the shared state. BuildHemisphere then reads that state, converts both edges to geographic
 * points and writes them as quads into two meshes, so it must run last. Step i means the same
 * local time in the colatitude and longitude arrays.
 */
#include "forecast/OvalMeshes.h"

#include "forecast/OvalAngles.h"

#include <array>
#include <cmath>
#include <numbers>

namespace forecast {

namespace {

// Quads 0..19 (MLT 12 to 10 h) and 220..239 (MLT 14 to 12 h) form the dayside
// cusp; quads 20..219 the oval band.
constexpr int FirstOvalQuad = 20;
constexpr int LastOvalQuad = 219;

// Geomagnetic longitude in [0, 360) of MLT step i for a given noon longitude.
double MLTLongitude(int i, double noonMagLon)
{
    // Steps run backwards from 12 h by 0.1 h, or 1.5 degrees. Step 0 falls on the noon longitude
    // itself, and step 60 (6 h) on noon + 270, that is 90 degrees west of it.
    const double t = 12.0 - i / 10.0;
    double lambda = (t * 2.0 * std::numbers::pi / 24.0 + std::numbers::pi)
                    * (180.0 / std::numbers::pi) + noonMagLon;
    // trunc keeps the sign, so a negative longitude stays negative here and needs the turn added
    // below.
    lambda -= 360.0 * std::trunc(lambda / 360.0);
    if (lambda < 0.0)
        lambda += 360.0;
    return lambda;
}

struct GeoPoint {
    double lat;
    double lon;
};

// Empties the geometry but leaves colour, opacity, visibility and revision as they are.
void ResetMesh(MeshData& mesh, int vertices, int indices)
{
    mesh.positions.clear();
    mesh.indices.clear();
    mesh.positions.reserve(static_cast<std::size_t>(vertices) * 3);
    mesh.indices.reserve(static_cast<std::size_t>(indices));
}

struct MeshWriter {
    MeshData& mesh;
    std::uint32_t vertex = 0;

    void Quad(const std::array<GeoPoint, 4>& corners, double radius)
    {
        // Indices count from the writer's own vertex number, so the mesh must be empty when the
        // writer starts. Quads share no vertices; the second one has base 4 and gives 5, 6, 7, 7,
        // 4, 5.
        const std::uint32_t base = vertex;
        for (const GeoPoint& c : corners) {
            double x, y, z;
            ovalangles::LatLonToXYZ(x, y, z, c.lat, c.lon, radius);
            mesh.positions.push_back(static_cast<float>(x));
            mesh.positions.push_back(static_cast<float>(y));
            mesh.positions.push_back(static_cast<float>(z));
            ++vertex;
        }
        // Triangles (corner 1, 2, 3) and (corner 3, 0, 1).
        const std::uint32_t order[6] = {1, 2, 3, 3, 0, 1};
        for (std::uint32_t o : order)
            mesh.indices.push_back(base + o);
    }
};

using Converter = void (*)(const OvalState&, double&, double&, double, double);

void BuildHemisphere(OvalState& state, int row, Converter convert, bool south,
                     std::vector<TOvalPoint>& points, MeshData& oval, MeshData& cusp,
                     double radius)
{
    // Both edges of every MLT step in geographic coordinates.
    std::array<GeoPoint, OvalSteps> equatorward;
    std::array<GeoPoint, OvalSteps> poleward;
    for (int i = 0; i < OvalSteps; ++i) {
        const double magLon = state.OvalMLTLon[row][i];
        GeoPoint& e = equatorward[i];
        GeoPoint& p = poleward[i];
        convert(state, e.lat, e.lon, state.OvalBoundaryColat[1][i], magLon);
        convert(state, p.lat, p.lon, state.OvalBoundaryColat[0][i], magLon);
        // The southern matrix works with the pole mirrored into the north, so its latitudes come
        // out with the opposite sign. This flag must therefore go together with MagToGeoSouth.
        if (south) {
            e.lat = -e.lat;
            p.lat = -p.lat;
        }
    }

    points.assign(OvalPointCount, TOvalPoint{});
    for (int i = 0; i < OvalSteps; ++i) {
        // The equatorward edge fills the first OvalSteps points and the poleward edge follows,
        // both in step order.
        points[i] = {static_cast<float>(equatorward[i].lat), static_cast<float>(equatorward[i].lon)};
        points[OvalSteps + i] = {static_cast<float>(poleward[i].lat), static_cast<float>(poleward[i].lon)};
    }

    ResetMesh(oval, OvalMeshVertices, OvalMeshIndices);
    ResetMesh(cusp, CuspMeshVertices, CuspMeshIndices);
    MeshWriter ovalWriter{oval};
    MeshWriter cuspWriter{cusp};
    for (int i = 0; i < OvalSteps - 1; ++i) {
        const std::array<GeoPoint, 4> corners{equatorward[i], poleward[i], poleward[i + 1],
                                              equatorward[i + 1]};
        MeshWriter& w = (i >= FirstOvalQuad && i <= LastOvalQuad) ? ovalWriter : cuspWriter;
        w.Quad(corners, radius);
    }
    // Raised only after the geometry is complete, since a changed revision is what makes the view
    // upload the mesh.
    ++cusp.revision;
    ++oval.revision;
}

}  // namespace

void MakeOvals(OvalState& state, OvalMeshes& meshes, double KpValue, double SunRA,
               double GMSTDegrees, double OvalRadius)
{
    meshes.ProtonOvalN.visible = false;
    meshes.ProtonOvalS.visible = false;

    // Sun's right ascension minus sidereal angle is the Sun's geographic longitude; the pole's
    // longitude is then taken off. The result may lie outside 0 to 360, which MLTLongitude wraps.
    state.NoonMagLonN = SunRA - GMSTDegrees - state.MagNorthPoleLon;
    state.NoonMagLonS = SunRA - GMSTDegrees - state.MagSouthPoleLon;

    CalcOvalBoundaries(state, KpValue);

    for (int i = 0; i < OvalSteps; ++i) {
        state.OvalMLTLon[0][i] = MLTLongitude(i, state.NoonMagLonN);
        state.OvalMLTLon[1][i] = MLTLongitude(i, state.NoonMagLonS);
    }

    BuildHemisphere(state, 0, &MagToGeoNorth, false, state.OvalPointsN, meshes.OvalN,
                    meshes.CuspN, OvalRadius);
    BuildHemisphere(state, 1, &MagToGeoSouth, true, state.OvalPointsS, meshes.OvalS,
                    meshes.CuspS, OvalRadius);
}

}  // namespace forecast
