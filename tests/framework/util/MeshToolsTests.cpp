/*
 * Builds flat grid meshes with XZPlane and checks vertices, UVs, triangle indices, normals and
 * bounds. The plane spans 0 to 1 on X and Z whatever the cell count, so a larger argument gives a
 * finer grid and not a larger one. One cell is compared in full, a 4 x 4 grid by sample.
 */
#include "framework/util/MeshTools.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

TEST(MeshTools, XZPlaneOfOneCellIsTwoUpwardTriangles) {
    const engine::Mesh m = Zenn::MeshTools::XZPlane(1);
    EXPECT_EQ(m.GetVertices(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}));
    EXPECT_EQ(m.GetUVs(), (std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    // The index order sets the side a triangle faces, so reordering these would turn the normals
    // checked below.
    EXPECT_EQ(m.GetTriangles(), (std::vector<int32_t>{0, 3, 1, 0, 2, 3}));
    for (const Vector3& n : m.GetNormals())
        EXPECT_EQ(n, Vector3(0, 1, 0));
    EXPECT_EQ(m.GetBounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(m.GetBounds().max(), Vector3(1, 0, 1));
}

TEST(MeshTools, XZPlaneLaysRowsAlongZAndColumnsAlongX) {
    const int dim = 4;
    const engine::Mesh m = Zenn::MeshTools::XZPlane(dim);
    ASSERT_EQ(m.VertexCount(), 25u);
    // Asserts instead of expecting, because the lines below index into both lists.
    ASSERT_EQ(m.GetTriangles().size(), 6u * dim * dim);
    // Row i = 1, column j = 3 is vertex 1 * 5 + 3.
    EXPECT_EQ(m.GetVertices()[8], Vector3(0.75f, 0, 0.25f));
    EXPECT_EQ(m.GetUVs()[8], Vector2(0.75f, 0.25f));
    // Cell (i = 2, j = 1): a = 11, triangles (11, 17, 12) and (11, 16, 17), the cells in row order.
    const size_t cell = 6u * (2 * dim + 1);
    // Six indices per cell and cell number 2 * 4 + 1 = 9 put the start of this slice at index 54.
    const std::vector<int32_t> expected{11, 17, 12, 11, 16, 17};
    EXPECT_EQ(std::vector<int32_t>(m.GetTriangles().begin() + cell, m.GetTriangles().begin() + cell + 6),
              expected);
    for (const Vector3& n : m.GetNormals()) {
        EXPECT_NEAR(n.y, 1, 1e-6f);
    }
    EXPECT_EQ(m.GetBounds().max(), Vector3(1, 0, 1));
}

TEST(MeshTools, XZPlaneBelowOneCellIsRefused) {
    // Must be alive before the call in order to catch the error it logs.
    engine::LogCapture log;
    const engine::Mesh m = Zenn::MeshTools::XZPlane(0);
    EXPECT_EQ(m.VertexCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
