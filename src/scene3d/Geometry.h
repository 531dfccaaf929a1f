// Vertex data of the scene's shapes: interleaved position (3), normal (3)
// and texture coordinate (2) per vertex, and triangle indices.
#pragma once

#include <cstdint>
#include <vector>

namespace scene3d {

struct VertexData {
    std::vector<float> vertices;  // 8 floats per vertex
    std::vector<std::uint32_t> indices;
    static constexpr int Stride = 8;
    std::size_t VertexCount() const { return vertices.size() / Stride; }
};

// A sphere of diameter 1 in the frame of astro::LatLonToXYZ: texture u runs
// from longitude -180 to 180 (u 0.5 is longitude 0), v from the north pole
// (v 0, the top row of the map) to the south pole; triangles wind
// counter-clockwise seen from outside.
VertexData MakeSphere(int around, int height);

// A flat disk of diameter 1 in the XZ plane; the texture coordinate holds the
// point relative to the rim (length 1 on the rim), read as a radius.
VertexData MakeDisk(int segments);

}  // namespace scene3d
