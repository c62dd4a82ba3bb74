// The mesh ray grid against a plain test of every triangle, over rolling ground with walls on it.
#include "engine/physics/triangle_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using engine::physics_detail::TriangleGrid;

// Triangles in the flat form that Build takes: three floats per vertex, three indices per triangle
// and one source id per triangle. The helpers keep the arrays in step, so add geometry through
// them.
struct Soup {
    std::vector<float> vertices;
    std::vector<int> indices;
    std::vector<int> sources;

    int Vertex(float x, float y, float z) {
        vertices.insert(vertices.end(), {x, y, z});
        return static_cast<int>(vertices.size() / 3 - 1);
    }
    void Triangle(int a, int b, int c) {
        indices.insert(indices.end(), {a, b, c});
        // The size is read before the push, giving ids 0, 10, 20 and so on.
        sources.push_back(static_cast<int>(sources.size()) * 10);  // ids that are not just the index
    }
};

// Hills of 1.5 m triangles, plus tall thin walls standing on them and a few big slanted sheets.
Soup Terrain() {
    Soup s;
    const int n = 40;
    const float cell = 1.5f;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            s.Vertex(x * cell, 2.0f * std::sin(x * 0.3f) * std::cos(z * 0.2f), z * cell);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // With 41 vertices to a row, a and b are neighbours along x, and c and d lie one row
            // further along z. The order a, c, b winds both halves of the quad to face up.
            const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            s.Triangle(a, c, b);
            s.Triangle(b, c, d);
        }
    for (int i = 0; i < 20; ++i) {
        const float x = 5.0f + i * 2.5f;
        // Each wall runs diagonally in x and z and reaches from -3 to 6, while the hills stay
        // within 2 m of zero, so it cuts through the ground.
        const int a = s.Vertex(x, -3, 10), b = s.Vertex(x + 2, -3, 12), c = s.Vertex(x + 2, 6, 12),
                  d = s.Vertex(x, 6, 10);
        s.Triangle(a, b, c);
        s.Triangle(a, c, d);
    }
    // One triangle with 60 m legs, far larger than the hill triangles, hangs above the hills.
    const int a = s.Vertex(0, 8, 0), b = s.Vertex(60, 4, 0), c = s.Vertex(0, 12, 60);
    s.Triangle(a, b, c);
    return s;
}

// Möller-Trumbore test on every triangle, hit from either side. The distance comes out in lengths
// of d, so d must be a unit vector for metres. On a miss, best holds the limit and source is left
// as it was.
bool BruteForce(const Soup& s, btVector3 o, btVector3 d, float limit, float& best, int& source) {
    bool hit = false;
    best = limit;
    for (std::size_t t = 0; t < s.sources.size(); ++t) {
        auto v = [&](int k) {
            const int i = s.indices[t * 3 + k];
            return btVector3(s.vertices[i * 3], s.vertices[i * 3 + 1], s.vertices[i * 3 + 2]);
        };
        const btVector3 v0 = v(0), e1 = v(1) - v0, e2 = v(2) - v0;
        const btVector3 p = d.cross(e2);
        const float det = e1.dot(p);
        // A determinant near zero means the ray runs parallel to the triangle or the triangle has
        // no area; skipping it here avoids the divisions below.
        if (std::fabs(det) < 1e-12f) continue;
        const btVector3 q = (o - v0).cross(e1);
        const float u = (o - v0).dot(p) / det, w = d.dot(q) / det, t0 = e2.dot(q) / det;
        // Edges of the triangle count as hits, but a distance of zero or of exactly the limit does
        // not. Because best shrinks with each hit, the first of two equally near triangles wins.
        if (u < 0 || u > 1 || w < 0 || u + w > 1 || t0 <= 0 || t0 >= best) continue;
        best = t0;
        source = s.sources[t];
        hit = true;
    }
    return hit;
}

TEST(TriangleGridTest, FindsTheSameNearestTriangleAsTestingThemAll) {
    const Soup soup = Terrain();
    TriangleGrid grid;
    grid.Build(soup.vertices, soup.indices, soup.sources);
    ASSERT_GT(grid.CellCount(), 100);

    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int hits = 0, mismatches = 0;
    for (int i = 0; i < 4000; ++i) {
        // Origins reach 10 m beyond the 60 m terrain on each side and from -5 to 15 in height, so
        // rays also start outside the mesh and below the ground.
        btVector3 origin(unit(random) * 80 - 10, unit(random) * 20 - 5, unit(random) * 80 - 10);
        btVector3 dir;
        switch (i % 4) {
            case 0:
                dir.setValue(0, -1, 0);
                break;  // a suspension ray
            case 1:
                dir.setValue(unit(random) - 0.5f, 0, unit(random) - 0.5f);
                break;  // level, across cells
            case 2:
                dir.setValue(1, 0, 0);
                break;  // along a grid axis
            default:
                dir.setValue(unit(random) - 0.5f, unit(random) - 0.5f, unit(random) - 0.5f);
                break;
        }
        dir.safeNormalize();
        // Three and four share no factor, so each of the four direction kinds is cast with both
        // the short and the long limit.
        const float limit = (i % 3 == 0) ? 2.0f : 100.0f;
        float expected = 0, got = 0;
        int expectedSource = -1, gotSource = -1;
        btVector3 normal;
        const bool want = BruteForce(soup, origin, dir, limit, expected, expectedSource);
        const bool have = grid.Nearest(origin, dir, limit, got, normal, gotSource);
        // Agreement means the same hit or miss and, for hits, distances within 1 mm. Source ids
        // play no part, so a ray through an edge shared by two triangles passes whichever one is
        // reported.
        if (want != have || (want && std::fabs(expected - got) > 1e-3f)) ++mismatches;
        if (have) {
            ++hits;
            EXPECT_LE(normal.dot(dir), 1e-6f) << "the normal faces the ray's origin";
            EXPECT_NEAR(normal.length(), 1.0f, 1e-4f);
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Without this, rays that all missed would agree perfectly and prove nothing.
    EXPECT_GT(hits, 500) << "the rays do meet the terrain";
}

TEST(TriangleGridTest, EmptyAndDegenerateMeshesHitNothing) {
    TriangleGrid grid;
    grid.Build({}, {}, {});
    float d = 0;
    btVector3 n;
    int source = -1;
    EXPECT_TRUE(grid.Empty());
    EXPECT_FALSE(grid.Nearest(btVector3(0, 1, 0), btVector3(0, -1, 0), 5.0f, d, n, source));

    // A single triangle on edge to a vertical ray: nothing to hit, and no trouble with a zero-width cell.
    Soup s;
    const int a = s.Vertex(0, 0, 0), b = s.Vertex(0, 1, 0), c = s.Vertex(0, 0, 1);
    s.Triangle(a, b, c);
    // The grid that was built empty is built again, so Build must also work on a used object.
    grid.Build(s.vertices, s.indices, s.sources);
    EXPECT_FALSE(grid.Nearest(btVector3(0, 2, 0.5f), btVector3(0, -1, 0), 5.0f, d, n, source));
    // The ray meets the plane x = 0 after 1 m at y = z = 0.2, inside the triangle since 0.2 + 0.2
    // <= 1. The winding gives a normal of +x, so the expected -x shows it being turned towards the
    // origin.
    EXPECT_TRUE(grid.Nearest(btVector3(-1, 0.2f, 0.2f), btVector3(1, 0, 0), 5.0f, d, n, source));
    EXPECT_NEAR(d, 1.0f, 1e-5f);
    EXPECT_NEAR(n.x(), -1.0f, 1e-5f);
}

}  // namespace
