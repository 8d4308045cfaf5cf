// The shipped free flight ("ff01": the scene "FreeFlight" on "World01") through the launch screens
// and the game controller: the pre-mission view over the frozen aircraft, the flight handed to the
// player after the wait, and leaving the legal area failing as a free flight does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "missions/special/MissionFreeFlight.hpp"
#include "tests/missions/scenes/ShippedWorldTest.hpp"
#include "ui/hud/MenuGameRunning.hpp"
#include "ui/hud/banners/HudBanners.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

bool Inside(GameObject* zone, const Vector3& p) {
    auto* box = zone->GetComponent<engine::BoxCollider>();
    const Vector3 c = zone->GetTransform()->GetPosition() + box->mCenter;
    for (int k = 0; k < 3; ++k)
        if (p[k] < c[k] - box->mSize[k] / 2 || p[k] > c[k] + box->mSize[k] / 2) return false;
    return true;
}

class FreeFlightScene : public ShippedWorldTest {};

TEST_F(FreeFlightScene, TheFlightStartsAfterTheWaitAndLeavingTheLegalAreaFails) {
    engine::LogCapture log;
    ASSERT_TRUE(LoadMission("ff01"));
    for (const engine::LogEntry& e : log.Entries())
        EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;

    auto* mission = engine::FindInLiveScenes<MissionFreeFlight>();
    ASSERT_NE(mission, nullptr);
    GameObject* play = GameObject::Find("MissionRig/PlayArea");
    GameObject* legal = GameObject::Find("MissionRig/LegalArea");
    ASSERT_TRUE(play && legal);
    ASSERT_EQ(mission->mStartPoints.size(), 3u) << "the runway, the air and the carrier";
    for (const auto& sp : mission->mStartPoints) {
        ASSERT_NE(sp.Get(), nullptr);
        EXPECT_TRUE(Inside(play, sp->GetTransform()->GetPosition())) << sp->GetGameObject()->GetName();
    }

    // Before the wait is over: the pre-mission view over the aircraft, frozen at its start point.
    auto* aircraft = mLogic->PlayerAircraft()->GetComponent<NimboFlightModel>();
    ASSERT_NE(aircraft, nullptr);
    const Vector3 placed = aircraft->GetPosition();
    auto* body = aircraft->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->GetIsKinematic());
    Zenn::CameraManager* cameras = Zenn::CameraManager::instance();
    ASSERT_NE(cameras->GetCurCamera(), nullptr);
    EXPECT_EQ(cameras->GetCurCamera()->GetGameObject()->GetName(), "CamPreMission");
    driver.Wait(450);  // 9 s
    EXPECT_EQ(TopName(), "MenuPreMission");
    EXPECT_EQ(mission->GetMissionPhase(), MissionBase::PHASE::PRE);
    EXPECT_LT((aircraft->GetPosition() - placed).Magnitude(), 0.01f);

    // After the pre-mission second and the ten seconds without a tap the player has the aircraft.
    for (int i = 0; i < 200 && TopName() != MenuGameRunning::NAME; ++i)
        driver.Wait(1);
    ASSERT_EQ(TopName(), MenuGameRunning::NAME);
    EXPECT_EQ(mission->GetMissionPhase(), MissionBase::PHASE::RUNNING);
    EXPECT_TRUE(aircraft->mInputEnabled);
    driver.Wait(25);
    EXPECT_EQ(cameras->GetCurCamera()->GetGameObject()->GetName(), "CamPlayer") << "the chase camera";
    EXPECT_FALSE(body->GetIsKinematic()) << "the physics runs";
    EXPECT_EQ(aircraft->crashState, AircraftBase::CrashState::NONE);
    EXPECT_TRUE(Inside(legal, aircraft->GetPosition()));

    // Over the village its message trigger flashes its text.
    GameObject* village = GameObject::Find("VillageMessage");
    ASSERT_NE(village, nullptr);
    MenuGameRunning* hud = mission->mMgr.Get();
    ASSERT_TRUE(hud && hud->mHudFlashMessage && !hud->mHudFlashMessage->mTmpMessage.empty());
    aircraft->GetTransform()->SetPosition(village->GetTransform()->GetPosition());
    driver.Wait(3);
    const engine::TextLabel* flash = hud->mHudFlashMessage->mTmpMessage[0].Get();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->GetText(), "The village of the west island");

    // Out past the legal area's edge: the zones' own triggers report it.
    const Vector3 out(
        legal->GetTransform()->GetPosition().x + legal->GetComponent<engine::BoxCollider>()->mSize.x, 600, 0);
    aircraft->GetTransform()->SetPosition(out);
    for (int i = 0; i < 10 && mission->GetFailState() == kNoFailState; ++i)
        driver.Wait(1);
    EXPECT_EQ(mission->GetFailState(), FailState::FF_OUTOFBOUNDS);
    driver.Wait(5);
    EXPECT_EQ(TopName(), "MenuFail");
}

// Each of the free flight's start points is one the aircraft can be spawned at and fly from: on the
// runway it stands on its wheels, in the air it flies on; nothing is hit in the first seconds.
TEST_F(FreeFlightScene, EveryStartPointLeavesTheAircraftFlying) {
    ASSERT_TRUE(LoadMission("ff01"));
    auto* mission = engine::FindInLiveScenes<MissionFreeFlight>();
    ASSERT_NE(mission, nullptr);
    for (int i = 0; i < 700 && TopName() != MenuGameRunning::NAME; ++i)
        driver.Wait(1);
    ASSERT_EQ(TopName(), MenuGameRunning::NAME);
    const std::vector<engine::Ref<AircraftStartPoint>> starts = mission->mStartPoints;
    for (const auto& sp : starts) {
        const std::string name = sp->GetGameObject()->GetName();
        SCOPED_TRACE(name);
        // A fresh aircraft spawned by the controller at this point, its flight started as the
        // script starts it.
        engine::Destroy(mLogic->PlayerAircraft()->GetGameObject());
        driver.Wait(1);
        mission->mStartPoints = {sp};
        mLogic->SpawnAndSetupPlayerAircraft();
        ASSERT_NE(mLogic->PlayerAircraft(), nullptr);
        auto* aircraft = mLogic->PlayerAircraft()->GetComponent<NimboFlightModel>();
        driver.Wait(1);
        mission->EnableAircraftPhysics();
        mLogic->EnablePlayerInput(true);
        driver.Wait(150);  // 3 s
        EXPECT_EQ(aircraft->crashState, AircraftBase::CrashState::NONE);
        EXPECT_EQ(mission->GetFailState(), kNoFailState);
        if (sp->mOnGround) {
            EXPECT_TRUE(aircraft->WheelsOnGround());
        } else {
            EXPECT_FALSE(aircraft->OnGround());
            EXPECT_GT(aircraft->Agl(), 30.0f);
        }
    }
}

}  // namespace
