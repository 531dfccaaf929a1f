// The oval build: boundary colatitudes of the oval model -> geographic oval
// points of both hemispheres and the triangle meshes of the ovals and dayside
// cusps on the globe.
//
// The meshes are plain descriptions (positions, indices, colour, opacity,
// visibility); the 3D view uploads a mesh whenever its revision changes.
#pragma once

#include "forecast/OvalModel.h"

#include <cstdint>
#include <vector>

namespace forecast {

// A flat-coloured triangle mesh in the Earth's own frame (diameter 1, Y axis
// down), vertex coordinates used unscaled. Only positions are given; the flat
// colour material needs no normals or texture coordinates.
struct MeshData {
    std::vector<float> positions;       // x, y, z per vertex
    std::vector<std::uint32_t> indices;  // three per triangle
    std::uint32_t color = 0xFFFFFFFF;    // ARGB
    float opacity = 1.0f;                // own opacity; children multiply by their parent's
    bool visible = true;
    bool twoSided = true;
    bool hitTest = false;
    std::uint64_t revision = 0;  // increased by every rebuild of the geometry

    std::size_t VertexCount() const { return positions.size() / 3; }
};

// An empty mesh of one colour and opacity.
inline MeshData FlatMesh(std::uint32_t color, float opacity)
{
    MeshData mesh;
    mesh.color = color;
    mesh.opacity = opacity;
    return mesh;
}

// The six oval meshes. OvalN and OvalS hang below the Earth sphere; CuspN and
// ProtonOvalN are children of OvalN, CuspS and ProtonOvalS of OvalS, so the
// cusps show at the ovals' opacity of 0.3. The proton ovals never get geometry
// and are hidden by every build.
struct OvalMeshes {
    MeshData OvalN = FlatMesh(0xFF00FF00, 0.3f);
    MeshData CuspN = FlatMesh(0xFFFF0000, 1.0f);
    MeshData ProtonOvalN = FlatMesh(0xFF1E90FF, 1.0f);
    MeshData OvalS = FlatMesh(0xFF00FF00, 0.3f);
    MeshData CuspS = FlatMesh(0xFFFF0000, 1.0f);
    MeshData ProtonOvalS = FlatMesh(0xFF1E90FF, 1.0f);
};

// Vertex and index counts that one build gives each mesh.
inline constexpr int OvalMeshVertices = 800;
inline constexpr int OvalMeshIndices = 1200;
inline constexpr int CuspMeshVertices = 160;
inline constexpr int CuspMeshIndices = 240;

// Radius of the oval meshes in the Earth's frame, just above the surface.
inline constexpr double DefaultOvalRadius = 0.515;

// Rebuilds both point arrays and all oval meshes for the Kp in force and the
// moment given by the Sun's right ascension and the Greenwich sidereal angle
// (degrees). The state must hold the coefficients and the rotation matrices
// (LoadStarkovCoefficients, MakeMagRotationMatrices).
void MakeOvals(OvalState& state, OvalMeshes& meshes, double KpValue, double SunRA,
               double GMSTDegrees, double OvalRadius = DefaultOvalRadius);

}  // namespace forecast
