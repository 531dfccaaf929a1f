/*
 * Builds shapes of diameter 1 as vertex and index lists. Both builders raise too small counts to a
 * minimum, write the vertices first and then refer to them by their place in the list, so a change
 * in vertex order must be matched in the index loops.
 */
#include "scene3d/Geometry.h"

#include "astro/Angles.h"

#include <cmath>

namespace scene3d {

VertexData MakeSphere(int around, int height)
{
    VertexData d;
    around = std::max(3, around);
    height = std::max(2, height);
    for (int j = 0; j <= height; ++j) {
        const double v = static_cast<double>(j) / height;
        for (int i = 0; i <= around; ++i) {
            const double u = static_cast<double>(i) / around;
            double x, y, z;
            astro::LatLonToXYZ(x, y, z, 90 - 180 * v, 360 * u - 180, 0.5);
            d.vertices.insert(d.vertices.end(), {float(x), float(y), float(z), float(2 * x), float(2 * y),
                                                 float(2 * z), float(u), float(v)});
        }
    }
    // Each row holds around + 1 vertices: the first and last share a position but carry u 0 and u
    // 1, so the texture does not run backwards across the seam.
    const int row = around + 1;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < around; ++i) {
            const std::uint32_t a = j * row + i, b = a + 1, c = a + row + 1, e = a + row;
            d.indices.insert(d.indices.end(), {a, c, b, a, e, c});
        }
    return d;
}

VertexData MakeDisk(int n)
{
    VertexData d;
    n = std::max(3, n);
    d.vertices = {0, 0, 0, 0, -1, 0, 0, 0};
    for (int i = 0; i <= n; ++i) {
        const double a = 2 * astro::Pi * i / n;
        const float x = float(0.5 * std::cos(a)), z = float(0.5 * std::sin(a));
        d.vertices.insert(d.vertices.end(), {x, 0, z, 0, -1, 0, 2 * x, 2 * z});
    }
    // Vertex 0 is the centre and 1 to n + 1 are the rim. For n = 3 the last triangle is 0, 3, 4,
    // where 4 repeats the position of 1.
    for (int i = 1; i <= n; ++i)
        d.indices.insert(d.indices.end(), {0u, std::uint32_t(i), std::uint32_t(i + 1)});
    return d;
}

}  // namespace scene3d
