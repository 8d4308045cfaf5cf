// Free flight over the shipped range with the real HUD and menu stack: the pre-mission view, a tap
// during loading that must not reach an aircraft yet, the flight start once the mission is ready,
// and the free-flight fail reasons.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "framework/messages/Messages.hpp"
#include "missions/special/MissionFreeFlight.hpp"
#include "tests/ui/hud/support/HudTest.hpp"
#include "ui/hud/instruments/HudClock.hpp"

namespace {

using engine::GameObject;

class FreeFlightTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        if (HasFatalFailure()) return;
        AddStandIn("MenuPreMission");
        driver.Wait(1);
        mLogic->SetMissionReady(false);
        mission = GameObject::Create("FreeFlight")->AddComponent<MissionFreeFlight>();
        mission->mStartPoints = {GameObject::Find("RunwayStart")->GetComponent<AircraftStartPoint>()};
        manager->Push("MenuPreMission");  // the pre-mission card over the loading screen
        driver.Wait(2);
    }
    // The aircraft placed and the mission marked ready, as the loading screen finishes.
    void Ready() {
        Select(harness::TEXAN);
        mLogic->SpawnAndSetupPlayerAircraft();
        mLogic->SetMissionReady(true);
    }

    MissionFreeFlight* mission = nullptr;
};

TEST_F(FreeFlightTest, ATapDuringLoadingWaitsForTheAircraftThenTheFlightStarts) {
    engine::ScriptedInput in;
    engine::Input::SetSource(&in);
    in.At(60).TouchDown(0, {200, 200}).Wait().TouchUp(0);
    driver.Wait(150);  // 3 s: the pre-mission second and the tap are over
    EXPECT_EQ(TopName(), "MenuPreMission");
    EXPECT_EQ(mission->mMgr.Get(), nullptr);
    EXPECT_EQ(mission->GetMissionPhase(), MissionBase::PHASE::PRE);

    Ready();
    driver.Wait(2);
    EXPECT_EQ(TopName(), MenuGameRunning::NAME);
    ASSERT_NE(mission->mMgr.Get(), nullptr);
    EXPECT_EQ(manager->menuRootStack.Count(), 1) << "the card made way for the HUD";
    EXPECT_EQ(mission->GetMissionPhase(), MissionBase::PHASE::RUNNING);
    ASSERT_NE(mission->mMgr->mHudClock.Get(), nullptr);
    EXPECT_TRUE(mission->mMgr->mHudClock->IsRunning());

    // Leaving the play area only warns; a belly landing fails as a free-flight crash.
    MsgPlyrExitZone::Send(mLogic->PlayerAircraft()->GetGameObject(), GameObject::Create("PlayArea"));
    EXPECT_EQ(TopName(), MenuGameRunning::NAME);
    mLogic->PlayerAircraft()->crashState = AircraftBase::CrashState::BELLYLAND;
    MsgPlayerCrashed::Send(mLogic->PlayerAircraft()->GetGameObject(), nullptr);
    EXPECT_EQ(TopName(), "MenuFail");
    EXPECT_EQ(mission->GetFailState(), FailState::FF_CRASHED);
}

TEST_F(FreeFlightTest, WithoutATapTheFlightStartsAfterTheWaitOnceReady) {
    Ready();
    driver.Wait(500);  // of 1 s of the pre-mission view and 10 s without a tap
    EXPECT_EQ(TopName(), "MenuPreMission");
    driver.Wait(60);
    EXPECT_EQ(TopName(), MenuGameRunning::NAME);
}

TEST_F(FreeFlightTest, HealthAndTheLegalAreaFailWithTheirFreeFlightReasons) {
    Ready();
    driver.Wait(2);
    struct Case {
        std::function<void(GameObject*)> send;
        FailState reason;
    };
    const Case cases[] = {
        {[](GameObject* p) { MsgPlayerDamaged::Send(p, 0); }, FailState::FF_HEALTHZERO},
        {[](GameObject* p) { MsgPlyrExitZone::Send(p, GameObject::Create("LegalArea")); },
         FailState::FF_OUTOFBOUNDS},
    };
    for (const Case& c : cases) {
        auto* flight = GameObject::Create("Flight")->AddComponent<MissionFreeFlight>();
        driver.Wait(1);
        c.send(mLogic->PlayerAircraft() ? mLogic->PlayerAircraft()->GetGameObject() : nullptr);
        EXPECT_EQ(flight->GetFailState(), c.reason);
        engine::Destroy(flight->GetGameObject());
        driver.Wait(1);
    }
}

}  // namespace
