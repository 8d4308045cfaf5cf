// The training region's world: it loads without a loader report and with its named anchors, and the
// trainer spawned by the game controller at "RunwayStart" stands on the runway, rolls down it and
// climbs away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "tests/flight/support/TestPilot.hpp"
#include "tests/missions/scenes/ShippedWorldTest.hpp"

namespace {

using engine::GameObject;

class World01Scene : public ShippedWorldTest {
protected:
    void SetUp() override {
        ShippedWorldTest::SetUp();
        if (HasFatalFailure()) return;
        engine::LogCapture log;
        ASSERT_NE(engine::SceneManager::LoadScene("World01", engine::LoadSceneMode::Additive), nullptr);
        for (const engine::LogEntry& e : log.Entries())
            EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
    }
};

TEST_F(World01Scene, TheTrainerStandsOnTheRunwayAndTakesOff) {
    for (const char* anchor :
         {"Runway", "RunwayStart", "RunwayEnd", "Tower", "HangarA", "HangarB", "Village", "ShipA", "ShipB",
          "Carrier", "CarrierDeck", "CarrierApproach", "RidgeA", "RidgeB", "RidgeC", "TrainingArea"})
        EXPECT_NE(GameObject::Find(std::string("Anchors/") + anchor), nullptr) << anchor;
    for (const char* object : {"Terrain", "Sea", "Runway", "Carrier", "Tower", "ShipA", "ShipB", "Sun", "Sky",
                               "CloudLayer", "Environment", "GameSettings"})
        EXPECT_NE(GameObject::Find(object), nullptr) << object;

    // Anchors on the ground stand on the terrain the engine builds (the generator reads the same
    // triangles); the ridgelines rise well above the sea.
    struct Ground {
        const char* anchor;
        float atLeast;  // height of the ground there, m
    };
    for (const Ground g : {Ground{"Village", 0}, Ground{"RidgeA", 250}, Ground{"RidgeB", 200},
                           Ground{"RidgeC", 150}, Ground{"Islet", 40}}) {
        const engine::Vector3 at =
            GameObject::Find(std::string("Anchors/") + g.anchor)->GetTransform()->GetPosition();
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(at + engine::Vector3(0, 500, 0), engine::Vector3(0, -1, 0), hit,
                                             1000, 1 << engine::Layer::Terrain))
            << g.anchor;
        EXPECT_NEAR(hit.point.y, at.y, 0.05f) << g.anchor;
        EXPECT_GT(at.y, g.atLeast) << g.anchor;
    }

    // A ground start at the anchor, as a mission places one.
    engine::Transform* anchor = GameObject::Find("Anchors/RunwayStart")->GetTransform();
    GameObject* start = engine::Instantiate(engine::Resources::LoadTemplate("Missions/StartGround"),
                                            anchor->GetPosition(), anchor->GetRotation());
    ASSERT_NE(start, nullptr);
    auto* mission = GameObject::Create("Mission")->AddComponent<TestMission>();
    mission->mStartPoints = {start->GetComponent<AircraftStartPoint>()};
    Select(harness::TEXAN);
    mLogic->SpawnAndSetupPlayerAircraft();
    AircraftBase* base = mLogic->PlayerAircraft();
    ASSERT_NE(base, nullptr);
    auto* aircraft = base->GetComponent<NimboFlightModel>();
    ASSERT_NE(aircraft, nullptr);
    // The flight starts as a mission starts it: the player's camera, input and physics on.
    mission->ActivateCamera("CamPlayer");
    mLogic->EnablePlayerInput(true);
    base->EnablePhysics();

    FlyFrames(rt, 2);
    EXPECT_TRUE(aircraft->WheelsOnGround()) << "standing on its wheels";
    const engine::Vector3 standing = aircraft->GetPosition();
    EXPECT_LT(std::fabs(standing.x), 5.0f);
    EXPECT_NEAR(standing.z, -950, 5);
    EXPECT_GT(standing.y, 0.0f) << "on the runway, not in it";
    EXPECT_LT(standing.y, 4.0f);

    AircraftInputMultiplexer* mux = mLogic->GetAircraftInputMultiplexer();
    auto* pilot = GameObject::Create("Pilot")->AddComponent<TestPilot>();
    pilot->mMux = mux;
    pilot->mAircraft = aircraft;
    mux->SetThrottle(1);
    FlyFrames(rt, 60, [&] { return !aircraft->OnGround(); });
    ASSERT_FALSE(aircraft->OnGround()) << "took off";
    const engine::Vector3 liftOff = aircraft->GetPosition();
    EXPECT_LT(std::fabs(liftOff.x), 22.5f) << "left the ground over the runway";
    EXPECT_LT(liftOff.z, 1000.0f) << "before the runway's end";
    pilot->mFly = true;
    pilot->mPitch = -10;
    FlyFrames(rt, 60, [&] { return aircraft->GetPosition().y > 150; });
    EXPECT_GT(aircraft->GetPosition().y, 150.0f);
    EXPECT_EQ(aircraft->crashState, AircraftBase::CrashState::NONE);
    EXPECT_GT(aircraft->Agl(), 45.0f) << "airborne by the missions' test";
}

}  // namespace
