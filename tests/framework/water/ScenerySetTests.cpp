// The flight range's scenery templates (content/resources/Scenery) load without reports and work
// together: the water finds the terrain, the environment map renders from its camera, the clouds
// and the sky follow the clock and the camera.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Cubemap.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Terrain.hpp"
#include "engine/render/Texture.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/environment/CloudRotator.hpp"
#include "framework/environment/Environment.hpp"
#include "framework/water/TerrainOverride.hpp"
#include "framework/water/WaterGrid.hpp"

namespace {

TEST(ScenerySetTest, TheRangeSceneryWorksTogether) {
    engine::Runtime rt;
    engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
    engine::Shader::ClearGlobals();
    engine::RenderSettings::Reset();
    engine::LogCapture log;
    engine::GameObject::Create("Clock")->AddComponent<ZennTime>();
    engine::GameObject* cam = engine::GameObject::Create("CamPlayer");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 300, -3000});
    cam->AddComponent<engine::Camera>()->SetFarClipPlane(20000);
    std::map<std::string, engine::GameObject*> placed;
    for (const char* name : {"RangeTerrain", "WaterRoot", "Sun", "Sky", "CloudLayer", "Environment"}) {
        SCOPED_TRACE(name);
        engine::GameObject* tmpl = engine::Resources::LoadTemplate(std::string("Scenery/") + name);
        ASSERT_NE(tmpl, nullptr);
        placed[name] = engine::Instantiate(tmpl);
    }
    for (int i = 0; i < 10; ++i)
        rt.Frame(1.0f / 60);
    Zenn::Environment::BuildEnvironmentMapHelper();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    // Terrain quality and water.
    auto* terrain = placed["RangeTerrain"]->GetComponent<engine::Terrain>();
    EXPECT_EQ(placed["RangeTerrain"]->GetLayer(), 8);
    EXPECT_FLOAT_EQ(terrain->mBasemapDistance, 20000);
    auto* water = placed["WaterRoot"]->GetComponent<WaterGrid>();
    EXPECT_TRUE(water->mBuilt);
    EXPECT_EQ(water->mTerrain.Get(), terrain);
    EXPECT_EQ(placed["WaterRoot"]->ChildCount(), 16u);
    // Tile (2, 2) starts at the island's middle (above the sea: depth 1) and reaches its outer
    // slope (below the sea).
    const engine::Texture2D* depth = water->GetDepthTexture(2, 2);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->GetPixel(0, 0).a, 1.0f);
    EXPECT_LT(depth->GetPixel(63, 63).a, 0.5f);

    // Sky, clouds and the environment.
    EXPECT_EQ(engine::RenderSettings::Get().fogEndDistance, 16000);
    EXPECT_NE(engine::RenderSettings::Get().skybox, nullptr);
    EXPECT_NE(engine::Shader::GetGlobalCubeTexture("_CubeMap"), nullptr);
    EXPECT_EQ(placed["Sky"]->GetTransform()->GetPosition(), cam->GetTransform()->GetPosition());
    EXPECT_EQ(placed["CloudLayer"]->GetComponent<CloudRotator>()->mVerts.size(), 320u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
