#include "engine/render/Terrain.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "tests/engine/support/RenderTestSupport.hpp"

namespace engine::rendertest {
namespace {

using Terrains = RenderTest;

// Ramp: 3 x 3 samples over 100 m (x) by 200 m (z), 50 m tall; rows z = 0 and z = 100 rise from 0
// to 50 m along x, the row z = 200 is 50 m throughout.
TEST_F(Terrains, SampleHeightIsBilinearInWorldUnitsAboveTheTerrainPosition) {
    TerrainData* data = Assets::Load<TerrainData>("Terrains/Ramp");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetHeightmapResolution(), 3);
    EXPECT_EQ(data->GetSize(), Vector3(100, 50, 200));
    EXPECT_EQ(data->GetHeightmapScale(), Vector3(50, 50, 100));
    EXPECT_FLOAT_EQ(data->GetHeight(1, 0), 25);
    EXPECT_FLOAT_EQ(data->GetHeight(5, -3), 50);  // clamped to the edge sample (2, 0)

    GameObject* go = GameObject::Create("Island");
    go->GetTransform()->SetPosition({-50, 7, 1000});
    Terrain* terrain = go->AddComponent<Terrain>();
    terrain->SetTerrainData(data);
    EXPECT_EQ(Terrain::ActiveTerrain(), terrain);
    struct Case {
        const char* name;
        Vector3 world;
        float height;
    };
    const Case cases[] = {
        {"corner", {-50, 0, 1000}, 0},
        {"on a sample", {0, 0, 1000}, 25},
        {"between samples along x", {-25, 0, 1000}, 12.5f},
        {"between rows", {-50, 0, 1150}, 25},
        {"inside a cell", {-25, 0, 1150}, 0.25f * 12.5f + 0.25f * 50 + 0.5f * 0.5f * (12.5f + 50)},
        {"the world y does not matter", {0, 900, 1000}, 25},
        {"beyond the far edge", {500, 0, 5000}, 50},
        {"before the near edge", {-500, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(terrain->SampleHeight(c.world), c.height, 1e-4f);
    }

    // The surface slopes 25 m over 50 m along x on the first row: about 26.57 degrees.
    EXPECT_NEAR(data->GetSteepness(0.25f, 0.25f), 26.565f, 0.01f);
    const Vector3 n = data->GetInterpolatedNormal(0.25f, 0.25f);
    EXPECT_LT(n.x, 0);  // facing away from the rise
    EXPECT_NEAR(n.Magnitude(), 1, 1e-5f);

    // Editing heights shows at once for everything sharing the data.
    data->SetHeights(0, 0, 2, {1, 1});
    EXPECT_FLOAT_EQ(terrain->SampleHeight({-50, 0, 1000}), 50);
    EXPECT_EQ(data->GetHeights(0, 0, 3, 1), (std::vector<float>{1, 1, 1}));

    terrain->SetEnabled(false);
    EXPECT_EQ(Terrain::ActiveTerrain(), nullptr);
    Terrain* empty = GameObject::Create("Empty")->AddComponent<Terrain>();
    EXPECT_FLOAT_EQ(empty->SampleHeight({0, 0, 0}), 0);
}

TEST_F(Terrains, BadTerrainFilesAndValuesAreReported) {
    std::string error;
    auto d = TerrainData::FromJson(R"({"heightmapResolution": 2, "size": [10, -1, 10], "heights": [0, 1]})",
                                   error);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(error.find("\"size\""), std::string::npos);
    EXPECT_NE(error.find("\"heights\": expected 4 numbers"), std::string::npos);
    EXPECT_FLOAT_EQ(d->GetHeight(1, 1), 0);

    error.clear();
    d = TerrainData::FromJson(R"({"heightmapResolution": 2, "flatHeight": 0.5, "size": [10, 20, 10]})",
                              error);
    EXPECT_TRUE(error.empty());
    EXPECT_FLOAT_EQ(d->GetInterpolatedHeight(0.3f, 0.9f), 10);

    LogCapture log;
    d->SetHeightmapResolution(1);
    EXPECT_EQ(d->GetHeightmapResolution(), 2);
    d->SetHeights(1, 1, 2, {0.5f, 0.5f, 0.5f, 0.5f});  // three of the four fall outside
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_FLOAT_EQ(d->GetNormalizedHeight(1, 1), 0.5f);
    EXPECT_EQ(TerrainData::FromJson("[1, 2]", error), nullptr);
}

}  // namespace
}  // namespace engine::rendertest
