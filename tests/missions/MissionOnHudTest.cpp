// The mission base with the real HUD and menu stack over the shipped range: the play-area warning,
// the camera shutter, and a failure that replaces the HUD with the fail screen exactly once.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "framework/messages/Messages.hpp"
#include "missions/MissionBase.hpp"
#include "tests/ui/hud/support/HudTest.hpp"

namespace {

using engine::GameObject;

// A script that keeps every handler of the base.
class PlainMission : public MissionBase {};

class MissionOnHudTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        if (HasFatalFailure()) return;
        mission = FlyMission<PlainMission>();
        ASSERT_NE(mission, nullptr);
        ASSERT_TRUE(mission->IsInitialized());
        player = mLogic->PlayerAircraft()->GetGameObject();
    }
    static bool Shown(const engine::Ref<GameObject>& o) { return o && o->ActiveSelf(); }

    PlainMission* mission = nullptr;
    GameObject* player = nullptr;
};

TEST_F(MissionOnHudTest, LeavingThePlayAreaWarnsAndComingBackClearsTheWarning) {
    GameObject* playArea = GameObject::Create("PlayArea");
    MsgPlyrExitZone::Send(player, playArea);
    EXPECT_TRUE(Shown(hud->mHudPlayAreaWarning));
    MsgPlyrEnterZone::Send(player, playArea);
    EXPECT_FALSE(Shown(hud->mHudPlayAreaWarning));
    MsgPlyrExitZone::Send(player, GameObject::Create("OtherZone"));
    EXPECT_FALSE(Shown(hud->mHudPlayAreaWarning));
    EXPECT_EQ(TopName(), MenuGameRunning::NAME);

    MsgPlayerPhotograph::Send();
    EXPECT_TRUE(Shown(hud->mHudShutter));
}

TEST_F(MissionOnHudTest, LeavingTheLegalAreaFailsOnceAndALaterEndingChangesNothing) {
    MsgPlyrExitZone::Send(player, GameObject::Create("LegalArea"));
    EXPECT_EQ(TopName(), "MenuFail");
    EXPECT_EQ(mission->GetFailState(), FailState::OUTOFBOUNDS);
    EXPECT_FALSE(mission->IsInitialized());
    const size_t depth = manager->menuRootStack.Count();
    driver.Wait(3);

    // A crash right after, and a delayed fail routine that outlived the shutdown.
    MsgPlayerCrashed::Send(player, nullptr);
    mission->ActivateMenuFailed(FailState::TIMEDOUT);
    driver.Wait(3);
    EXPECT_EQ(TopName(), "MenuFail");
    EXPECT_EQ(manager->menuRootStack.Count(), depth);
    EXPECT_EQ(mission->GetFailState(), FailState::OUTOFBOUNDS);
}

}  // namespace
