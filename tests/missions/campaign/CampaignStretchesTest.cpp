// The stretches the later campaign scripts fail with, on the real HUD and menu stack over the
// shipped range: the standard scripted failure (the fail screen 2 s after the shutdown) and the
// delayed failure (5 s, stopped by a shutdown that comes first).
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/core/ZennTime.hpp"
#include "missions/MissionBase.hpp"
#include "tests/ui/hud/support/HudTest.hpp"
#include "ui/hud/banners/HudBanners.hpp"

namespace {

class StretchScript : public MissionBase {};

class CampaignStretchesTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        if (HasFatalFailure()) return;
        mission = FlyMission<StretchScript>();
        ASSERT_NE(mission, nullptr);
    }
    StretchScript* mission = nullptr;
};

TEST_F(CampaignStretchesTest, AScriptedFailureShutsDownAtOnceAndFailsTwoSecondsLater) {
    mission->SetTimeMultiplier(2);
    mission->StandardScriptedFailure("FlashWarning/FLASHWARN_5", FailState::TIMEDOUT, true);
    EXPECT_EQ(hud->mHudFlashWarning->mTmpMessage.front()->GetText(), "FlashWarning/FLASHWARN_5");
    EXPECT_FALSE(mission->IsInitialized());
    EXPECT_EQ(ZennTime::timeScaleGame, 1.0f) << "normal speed again";
    EXPECT_EQ(TopName(), MenuGameRunning::NAME);
    EXPECT_NEAR(SecondsUntilTop("MenuFail"), MissionBase::FAIL_SCREEN_DELAY, 0.05f);
    EXPECT_EQ(mission->GetFailState(), FailState::TIMEDOUT);
}

TEST_F(CampaignStretchesTest, ADelayedFailureComesAfterFiveSecondsUnlessTheMissionEndedFirst) {
    mission->DelayedFailure([this] { mission->GeneralMissionFail(); });
    EXPECT_NEAR(SecondsUntilTop("MenuFail"), MissionBase::FAILURE_DELAY, 0.05f);
    EXPECT_EQ(mission->GetFailState(), FailState::GENERALFAILED);

    auto* other = engine::GameObject::Create("Other")->AddComponent<StretchScript>();
    driver.Wait();
    bool failed = false;
    other->DelayedFailure([&] { failed = true; });
    other->Shutdown();
    driver.Wait(350);
    EXPECT_FALSE(failed);
}

}  // namespace
