/*
 * Checks that a mesh keeps its triangles and per-vertex data consistent with its vertices, and
 * that normals and bounds are computed correctly from them. Triangle indices must lie below the
 * vertex count and attribute lists must hold one entry per vertex. Input that breaks this is
 * logged as an error and leaves the affected list empty.
 */
#include "engine/render/Mesh.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.hpp"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// Both triangles are wound to face +y. The second uses index 3, the last vertex, so dropping a
// single vertex is enough to invalidate the list.
Mesh Quad() {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    m.SetTriangles({0, 3, 1, 0, 2, 3});
    return m;
}

TEST(Mesh, BadTriangleListsAreLoggedAndLeaveNoTriangles) {
    struct Case {
        const char* name;
        std::vector<int32_t> triangles;
    };
    // The quad has four vertices, so 4 is the first index out of range.
    const Case cases[] = {
        {"index equal to the vertex count", {0, 1, 4}},
        {"negative index", {0, -1, 2}},
        {"length not a multiple of three", {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m = Quad();  // starts with two valid triangles
        engine::LogCapture log;
        m.SetTriangles(c.triangles);
        // The refused list also costs the mesh its earlier valid triangles; it does not fall back
        // to them.
        EXPECT_TRUE(m.GetTriangles().empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
}

TEST(Mesh, ShrinkingTheVerticesDropsTrianglesAndAttributesThatNoLongerFit) {
    Mesh m = Quad();
    m.SetUVs({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    m.RecalculateNormals();
    engine::LogCapture log;
    // Three vertices leave index 3 pointing at nothing, and four coordinates and four normals no
    // longer match.
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    EXPECT_TRUE(m.GetTriangles().empty());
    EXPECT_TRUE(m.GetUVs().empty());
    EXPECT_TRUE(m.GetNormals().empty());
    EXPECT_TRUE(log.Contains("triangles cleared", engine::LogLevel::Error));

    // Clearing the log keeps the errors from the shrink out of the count below.
    log.Clear();
    m.SetUVs({{0, 0}});  // one coordinate for three vertices
    EXPECT_TRUE(m.GetUVs().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(Mesh, NormalsAreAreaWeightedAndFollowTheWinding) {
    // Vertex 0 is shared by a large face in the XZ plane and a small one in the XY plane.
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}});
    m.SetTriangles({0, 1, 2, 0, 3, 4});
    m.RecalculateNormals();
    const auto& n = m.GetNormals();
    ASSERT_EQ(n.size(), 6u);
    // (v1 - v0) x (v2 - v0) = (0, 4, 0); (v3 - v0) x (v4 - v0) = (0, 0, 1): weights 4 and 1.
    const Vector3 expected = Vector3(0, 4, 1).Normalized();
    // The expected normal is (0, 4, 1) / sqrt(17), about (0, 0.970, 0.243), leaning clearly
    // towards the larger face.
    EXPECT_NEAR(n[0].x, expected.x, 1e-6f);
    EXPECT_NEAR(n[0].y, expected.y, 1e-6f);
    EXPECT_NEAR(n[0].z, expected.z, 1e-6f);
    EXPECT_EQ(n[1], Vector3(0, 1, 0));
    EXPECT_EQ(n[4], Vector3(0, 0, 1));
    // Its sum has no length to divide by, so the result has to be zero rather than not-a-number.
    EXPECT_EQ(n[5], Vector3::zero());  // used by no triangle

    Mesh flipped;
    flipped.SetVertices({{0, 0, 0}, {0, 0, 2}, {2, 0, 0}});
    // The large face again with its last two indices swapped, which turns the normal from +y to
    // -y.
    flipped.SetTriangles({0, 2, 1});
    flipped.RecalculateNormals();
    EXPECT_EQ(flipped.GetNormals()[0], Vector3(0, -1, 0));
}

TEST(Mesh, BoundsEncloseEveryVertex) {
    Mesh m;
    m.RecalculateBounds();
    // With no vertices there is no minimum or maximum to take, and the bounds come out as the
    // default ones.
    EXPECT_EQ(m.GetBounds(), engine::Bounds());
    // Each vertex supplies the minimum of one axis: x from the first, y from the second, z from
    // the third.
    m.SetVertices({{-1, 2, 3}, {4, -5, 6}, {0, 0, -7}});
    m.RecalculateBounds();
    EXPECT_EQ(m.GetBounds().min(), Vector3(-1, -5, -7));
    EXPECT_EQ(m.GetBounds().max(), Vector3(4, 2, 6));
}

}  // namespace
