// The controller's world loading (which scenes each load queues, what it unloads, the high-detail
// world of a mission), its visibility switches for worlds and clouds, and pause and resume of the
// game world's time scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/world/WorldManager.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/profile/Profile.hpp"
#include "tests/game/support/ControllerHarness.hpp"

namespace {

using Scenes = std::vector<std::string>;

class WorldLoadingTest : public ControllerHarnessTest {
protected:
    void SetUp() override {
        AddClock();
        MakeController();
    }
    Zenn::WorldManager* Worlds() { return Zenn::WorldManager::Instance(); }
    bool LoadWorld() {
        for (int i = 0; i < 100; ++i) {
            Frames(1);
            if (Worlds()->LoadDone()) return true;
        }
        return false;
    }
};

// A mission queues its scenes 0, 1 and 2 as far as they are named, then, with HD scenery on, its
// HD world and HD mission scenes as far as they are named; the hangar queues its two scenes and
// "HangarHD" with HD scenery on. (The shipped hangar scenes stand in for mission scenes.)
TEST_F(WorldLoadingTest, EachLoadQueuesTheScenesItNames) {
    struct Row {
        const char* name;
        bool hd;
        Scenes mission;  // scene0, scene1, scene2, worldHD, missionHD ("" = absent)
        Scenes loaded;
    };
    const Row rows[] = {
        {"scene 0 only", false, {"Hangar", "", "", "", ""}, {"Hangar"}},
        {"all three, HD off",
         false,
         {"Hangar", "EnvHangarDayClear", "HangarHD", "Hangar", "Hangar"},
         {"Hangar", "EnvHangarDayClear", "HangarHD"}},
        {"scene 1 absent, HD on",
         true,
         {"Hangar", "", "EnvHangarDayClear", "HangarHD", "Hangar"},
         {"Hangar", "EnvHangarDayClear", "HangarHD", "Hangar"}},
        {"HD on without an HD world", true, {"Hangar", "", "", "", "HangarHD"}, {"Hangar", "HangarHD"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MissionInfo mission;
        mission.mScene0 = row.mission[0];
        mission.mScene1 = row.mission[1];
        mission.mScene2 = row.mission[2];
        mission.mWorldHD = row.mission[3];
        mission.mMissionHD = row.mission[4];
        mLogic->GetProfile().mHDSceneryEnabled = row.hd;
        mLogic->SetCurMissionInfo(&mission);
        Worlds()->AddSceneToLoad("Leftover");  // an earlier queue is cleared first
        mLogic->LoadMissionWorldAsync();
        EXPECT_EQ(mLogic->mCurrentWorldGroup.mSceneName, row.loaded);
        EXPECT_EQ(mLogic->mCurrentWorldGroup.mRootName, GameLogic::MISSION_WORLD);
        ASSERT_TRUE(LoadWorld());
        EXPECT_TRUE(Worlds()->ScenesToLoad().empty());
    }
    for (const bool hd : {false, true}) {
        mLogic->GetProfile().mHDSceneryEnabled = hd;
        mLogic->LoadHangarWorldAsync();
        const Scenes hangar =
            hd ? Scenes{"Hangar", "EnvHangarDayClear", "HangarHD"} : Scenes{"Hangar", "EnvHangarDayClear"};
        EXPECT_EQ(mLogic->mCurrentWorldGroup.mSceneName, hangar);
        EXPECT_EQ(mLogic->mCurrentWorldGroup.mRootName, GameLogic::HANGAR_WORLD);
        ASSERT_TRUE(LoadWorld());
    }
}

// A world load destroys the worlds before it and unloads the scenes of the last load; the HD world
// of the mission loads at once into the mission world and is destroyed again by name.
TEST_F(WorldLoadingTest, ALoadReplacesTheWorldBeforeItAndTheHDWorldComesAndGoes) {
    mLogic->GetProfile().mHDSceneryEnabled = false;  // the HD world comes only when asked for
    mLogic->LoadHangarWorldAsync();
    ASSERT_TRUE(LoadWorld());
    ASSERT_NE(Worlds()->FindSubWorld(GameLogic::HANGAR_WORLD, "Hangar"), nullptr);
    ASSERT_NE(engine::GameObject::Find("HangarStart"), nullptr);

    MissionInfo mission;
    mission.mScene0 = "HangarHD";
    mission.mWorldHD = "EnvHangarDayClear";
    mLogic->SetCurMissionInfo(&mission);
    mLogic->LoadMissionWorldAsync();
    ASSERT_TRUE(LoadWorld());
    Frames(1);
    EXPECT_EQ(Worlds()->FindWorld(GameLogic::HANGAR_WORLD), nullptr);
    EXPECT_EQ(engine::GameObject::Find("HangarStart"), nullptr) << "the hangar went with its world";
    EXPECT_FALSE(rt.GetSceneByName("Hangar") && rt.GetSceneByName("Hangar")->IsLoaded());
    ASSERT_NE(Worlds()->FindSubWorld(GameLogic::MISSION_WORLD, "HangarHD"), nullptr);

    mLogic->LoadHDWorld();
    Frames(1);  // the HD world's root joins the mission world when it starts
    EXPECT_NE(Worlds()->FindSubWorld(GameLogic::MISSION_WORLD, "EnvHangarDayClear"), nullptr);
    mLogic->DestroyHDWorld();
    Frames(1);

    EXPECT_EQ(Worlds()->FindSubWorld(GameLogic::MISSION_WORLD, "EnvHangarDayClear"), nullptr);
    EXPECT_NE(Worlds()->FindSubWorld(GameLogic::MISSION_WORLD, "HangarHD"), nullptr) << "the rest stays";

    // Full-screen menus hide the worlds; clouds are switched by their tag, hidden ones included.
    mLogic->EnableBackgroundScene(false);
    EXPECT_FALSE(Worlds()->FindWorld(GameLogic::MISSION_WORLD)->ActiveSelf());
    mLogic->EnableBackgroundScene(true);
    EXPECT_TRUE(Worlds()->FindWorld(GameLogic::MISSION_WORLD)->ActiveSelf());
    engine::GameObject* cloud = engine::GameObject::Create("Cloud");
    cloud->SetTag("Cloud");
    engine::GameObject* other = engine::GameObject::Create("NotACloud");
    mLogic->SetCloudState(false);
    EXPECT_FALSE(cloud->ActiveSelf());
    EXPECT_TRUE(other->ActiveSelf());
    mLogic->SetCloudState(true);
    EXPECT_TRUE(cloud->ActiveSelf());
}

TEST(LayerTerrainOrWater, OnlyTheWaterAndTerrainLayers) {
    engine::Runtime rt;
    engine::GameObject* go = engine::GameObject::Create("Ground");
    for (const auto& [layer, expected] :
         {std::pair{0, false}, {4, true}, {8, true}, {9, false}, {31, false}}) {
        go->SetLayer(layer);
        EXPECT_EQ(GameLogic::LayerTerrainOrWater(go), expected) << layer;
    }
    EXPECT_FALSE(GameLogic::LayerTerrainOrWater(nullptr));
}

// Pause stops the game clock and remembers the scale in force; resume brings that scale back. A
// pause while paused keeps the first pause's scale (not 0, which would leave the world stopped),
// and a resume without a pause runs the world at normal speed.
TEST_F(WorldLoadingTest, PauseAndResumeRestoreTheScaleInForce) {
    enum Op { SET_HALF, SET_QUARTER, SET_ONE, PAUSE, RESUME };
    struct Row {
        const char* name;
        std::vector<Op> ops;
        float scale;  // scale after the operations
    };
    const Row rows[] = {
        {"pause, resume", {SET_ONE, PAUSE, RESUME}, 1.0f},
        {"slow motion kept", {SET_QUARTER, PAUSE, RESUME}, 0.25f},
        {"paused", {SET_HALF, PAUSE}, 0.0f},
        {"paused twice", {SET_HALF, PAUSE, PAUSE, RESUME}, 0.5f},
        {"resume without a pause", {RESUME}, 1.0f},
        {"pause before any scale", {PAUSE, RESUME}, 1.0f},
        {"a second pause cycle", {SET_QUARTER, PAUSE, RESUME, SET_HALF, PAUSE, RESUME}, 0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameLogic* logic = engine::GameObject::Create("Controller")->AddComponent<GameLogic>();
        for (Op op : row.ops) {
            switch (op) {
                case SET_HALF:
                    logic->SetTimeScale(0.5f);
                    break;
                case SET_QUARTER:
                    logic->SetTimeScale(0.25f);
                    break;
                case SET_ONE:
                    logic->SetTimeScale(1.0f);
                    break;
                case PAUSE:
                    logic->PauseWorld();
                    break;
                case RESUME:
                    logic->ResumeWorld();
                    break;
            }
        }
        EXPECT_EQ(logic->GetTimeScale(), row.scale);
        EXPECT_EQ(ZennTime::timeScaleGame, row.scale);
        engine::DestroyImmediate(logic->GetGameObject());
    }
}

class PauseWithAircraftTest : public MissionTest {};

// With a player aircraft, pause also stops its physics and its own time scale; resume restarts both
// and lets the director's firing views go.
TEST_F(PauseWithAircraftTest, ThePlayerAircraftStopsAndGoesOn) {
    Select(harness::TEXAN);
    mLogic->SpawnAndSetupPlayerAircraft();
    AircraftBase* aircraft = mLogic->PlayerAircraft();
    ASSERT_NE(aircraft, nullptr);
    const engine::Rigidbody* body = aircraft->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->GetIsKinematic());
    mLogic->SetTimeScale(0.5f);
    mLogic->mCamLockTimer = 1.5f;
    mLogic->PauseWorld();
    EXPECT_TRUE(body->GetIsKinematic());
    EXPECT_EQ(aircraft->mTimeScale, 0.0f);
    mLogic->ResumeWorld();
    EXPECT_FALSE(body->GetIsKinematic());
    EXPECT_EQ(aircraft->mTimeScale, 0.5f);
    EXPECT_EQ(mLogic->mCamLockTimer, 0.0f);
}

}  // namespace
