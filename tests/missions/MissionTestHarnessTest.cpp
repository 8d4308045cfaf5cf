// The developer harness on the shipped range: it spawns the spawner's aircraft, hands it the
// player's input and tag and shows it through the chase camera; beside the game controller it
// removes itself.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneQuery.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftSpawner.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "missions/MissionTestHarness.hpp"
#include "tests/game/support/ControllerHarness.hpp"

namespace {

using engine::GameObject;

// Adds the harness component once to an object of its own and once to the controller's object, and
// compares the number of live aircraft before and after. SetUp only prepares a spawner with its
// template and start point; the spawn is looked for after the harness has been added and some
// frames have run.
class MissionTestHarnessTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        if (HasFatalFailure()) return;
        spawner = GameObject::Create("Spawner")->AddComponent<AircraftSpawner>();
        spawner->mAircraftPrefab = engine::Resources::LoadTemplate("Aircraft/PlayerAircraft");
        spawner->mStartPoint = GameObject::Find("RunwayStart")->GetComponent<AircraftStartPoint>();
    }
    AircraftSpawner* spawner = nullptr;
};

TEST_F(MissionTestHarnessTest, SpawnsTheAircraftGivesItInputAndShowsItThroughTheChaseCamera) {
    // Taken as a baseline, so aircraft already in the scene do not upset the count.
    const size_t before = engine::FindAllInLiveScenes<AircraftBase>().size();
    GameObject::Create("Harness")->AddComponent<MissionTestHarness>();
    Frames(6);
    EXPECT_EQ(engine::FindAllInLiveScenes<AircraftBase>().size(), before + 1);
    auto* aircraft = engine::FindInLiveScenes<AircraftBase>();
    ASSERT_NE(aircraft, nullptr);
    EXPECT_EQ(aircraft->GetGameObject()->GetTag(), "Player");
    EXPECT_TRUE(aircraft->inputState->GetEnabled());
    EXPECT_EQ(mLogic->mCamPlayer->mTarget.Get(), aircraft->GetTransform());
    EXPECT_TRUE(mLogic->mCamPlayer->GetGameObject()->ActiveInHierarchy());
}

TEST_F(MissionTestHarnessTest, BesideTheGameControllerItGoesAtOnce) {
    GameObject* controller = mLogic->GetGameObject();
    const size_t before = engine::FindAllInLiveScenes<AircraftBase>().size();
    controller->AddComponent<MissionTestHarness>();
    // As many frames as in the spawning test, so an unchanged count means no spawn rather than one
    // still to come.
    Frames(6);
    // Looked up by name because the harness takes the whole object with it, and mLogic, which
    // lived on that object, must not be followed any more.
    EXPECT_EQ(GameObject::Find("GameLogic"), nullptr);
    EXPECT_EQ(engine::FindAllInLiveScenes<AircraftBase>().size(), before) << "nothing spawned";
}

}  // namespace
