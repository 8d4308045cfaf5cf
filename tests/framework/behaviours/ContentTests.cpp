// A fixture scene carrying every scene behaviour and development tool loads without a report, and
// the loaded settings act as written.
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/core/SceneLoader.hpp"
#include "framework/behaviours/ChildActivator.hpp"
#include "framework/behaviours/FlightPathGuide.hpp"
#include "framework/behaviours/ObjectSpawner.hpp"
#include "framework/devtools/GBSettings.hpp"
#include "framework/devtools/TerrainSetupHelper.hpp"
#include "framework/devtools/TerrainTextureSwitcher.hpp"
#include "tests/framework/support/BehaviourTestSupport.hpp"

namespace {

using engine::GameObject;

class ContentTest : public BehaviourTest {};

TEST_F(ContentTest, FixtureSceneLoadsAndItsBehavioursRunAsSet) {
    // The capture opens before loading, so anything logged while the scene is read ends up in it.
    engine::LogCapture log;
    // Additive loading keeps what is already loaded.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Behaviours", engine::LoadSceneMode::Additive));
    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.text;  // every type, field and reference known

    GameObject* spawnerObject = GameObject::Find("Spawner");
    ASSERT_TRUE(spawnerObject);
    auto* spawner = spawnerObject->GetComponent<ObjectSpawner>();
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(spawner->mPrefabs2.size(), 2u);
    EXPECT_EQ(spawner->mPrefabs2[1].mWeight, 3);
    EXPECT_EQ(spawner->mRespawnMode, ObjectSpawner::RespawnMode::NO_CHILDREN);
    EXPECT_EQ(spawner->mShape, ObjectSpawner::Shape::POINT);
    auto* settings = GameObject::Find("Note")->GetComponent<GBSettings>();
    // The field deleteMode is stored under another key, since "delete" is a reserved word in C++.
    EXPECT_TRUE(settings->deleteMode) << "the key \"delete\" sets the erase switch";
    auto* switcher = GameObject::Find("Ground")->GetComponent<TerrainTextureSwitcher>();
    ASSERT_EQ(switcher->layerSets.size(), 2u);
    EXPECT_EQ(switcher->layerSets[1].t1->diffuseTexture, "Rock");
    auto* helper = GameObject::Find("Ground")->GetComponent<TerrainSetupHelper>();
    ASSERT_EQ(helper->details.size(), 1u);
    EXPECT_EQ(helper->details[0].prototypeTexture, "Grass");
    EXPECT_FALSE(helper->doLayer3);

    // The first frame runs the start step of the loaded behaviours, which the next three checks
    // depend on.
    Frames(1);
    EXPECT_EQ(spawnerObject->ChildCount(), 2u) << "spawned two templates when it started";
    EXPECT_EQ(ActiveCount(GameObject::Find("Hangar")), 0) << "the listed drops go off at start";
    EXPECT_EQ(GameObject::Find("Glide/L0")->GetTransform()->GetLocalScale(), engine::Vector3(2, 2, 2));
    // With the first frame this makes 12 * 0.125 = 1.5 s.
    Frames(11);  // 1.5 s
    EXPECT_TRUE(GameObject::Find("Lamp")) << "the bound SetActive ran after its delay";
    // Steps at 0.625 s (L1 bright) and 1.125 s (back to L0).
    EXPECT_NEAR(GameObject::Find("Glide/L0")->GetTransform()->GetLocalScale().x, 2.4f, 1e-5f);
    EXPECT_NEAR(GameObject::Find("Glide/L1")->GetTransform()->GetLocalScale().x, 2.0f, 1e-5f);
}

}  // namespace
