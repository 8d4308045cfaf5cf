// The barrage-balloon mission over the shipped range: balloons counted by their group bits (a
// balloon with two bits counts in both), the stars of the groups, the primary chain that opens
// the final checkpoint only after its last link falls, and the help prompts once per flight.
#include <gtest/gtest.h>

#include "missions/campaign/Mission0103.hpp"
#include "tests/missions/campaign/support/CampaignTest.hpp"

namespace {

class Mission0103Test : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        if (HasFatalFailure()) return;
        mission = Load<Mission0103>("Mission0103");
        ASSERT_NE(mission, nullptr);
        Ready();
        Tap();
        TakeHud();
        ASSERT_NE(hud, nullptr);
    }
    // The shipped balloon's damage taker takes it down.
    void Shoot(const char* name) {
        engine::GameObject* balloon = engine::GameObject::Find(name);
        ASSERT_NE(balloon, nullptr) << name;
        mission->DestroyObject(balloon);
        driver.Wait();
    }
    int Notices(int star) const {
        return static_cast<int>(std::count(probe->ids.begin(), probe->ids.end(), star));
    }

    Mission0103* mission = nullptr;
};

TEST_F(Mission0103Test, BalloonsCountByGroupAndTheFinalCheckpointWaitsForTheLastPrimaryLink) {
    EXPECT_TRUE(Shows("MissionMessages/R1_M3_FLY_TOWARDS_TARGET"));
    // Two group bits: the first primary and the first light balloon at once.
    Shoot("Decoy");
    EXPECT_EQ(mission->mPrimaryTargetDestroyed, 1);
    EXPECT_EQ(mission->mLightTargetDestroyed, 1);
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_SMALL_1_3"));
    Shoot("LightA");
    Shoot("LightB");
    EXPECT_TRUE(mission->mLightBalloonsDestroyed);
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_SMALL_3_3"));
    EXPECT_TRUE(Stars().empty());

    Shoot("PrimaryA");
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_PRIMARY_2_3"));
    EXPECT_TRUE(Shows("MissionMessages/R1_M3_DESTROY_MORE_BLIMPS"));
    Shoot("PrimaryB");  // the third group balloon: stars 1 and 2, though link C still flies
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_PRIMARY_3_3"));
    EXPECT_EQ(Stars(), (std::vector<int>{1, 2}));
    Seconds(8);
    EXPECT_FALSE(mission->mCheckpointFinal->ActiveSelf());
    EXPECT_TRUE(Shows("MissionMessages/R1_M3_HEAD_TO_TARGET_AREA"))
        << "B already down: its wait costs nothing";

    // Every later balloon repeats the star 2 notice.
    Shoot("MediumA");
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_MEDIUM_1_2"));
    Shoot("MediumB");
    Shoot("Heavy");
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_HEAVY_1_1"));
    EXPECT_EQ(Stars(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Notices(2), 4);
    EXPECT_EQ(mission->mPrimaryTargetDestroyed, 3);

    Shoot("PrimaryC");  // counts on, flashes nothing new
    EXPECT_EQ(mission->mPrimaryTargetDestroyed, 4);
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_HEAVY_1_1"));
    EXPECT_TRUE(Shows("MissionMessages/R1_M3_ALL_PRIMARY_DESTROYED"));
    EXPECT_EQ(Notices(1), 2) << "star 1 from the routine, again from the main routine";
    EXPECT_NEAR(SecondsUntil([&] { return mission->mCheckpointFinal->ActiveSelf(); }), 2, 0.05f);
    EXPECT_EQ(mission->mCheckpointFinal->GetComponent<Checkpoint>()->Mode(), Checkpoint::MODE::CURRENT);
    ASSERT_GT(SecondsUntil([&] { return Shows("MissionMessages/R1_M3_FLY_TO_FINAL_CHECKPOINT"); }), 0);

    FlyThrough(mission->mCheckpointFinal.Get());
    driver.Wait(2);
    EXPECT_FALSE(mission->PlayAreaTestsEnabled());
    EXPECT_TRUE(hud->mHudClock->IsRunning()) << "the clock runs on into the end-of-mission sequence";
    ASSERT_GT(SecondsUntil([&] { return TopName() == "MenuMissionResults"; }, 30), 0);
    EXPECT_EQ(Stars(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Mission0103Test, HelpPromptsComeOncePerFlight) {
    engine::GameObject* weaponZone = engine::GameObject::Find("WeaponSelectZone");
    engine::GameObject* rudderZone = engine::GameObject::Find("RudderControlZone");
    Enter(weaponZone);
    EXPECT_TRUE(Shows("MissionMessages/R1_M3_SHOOT_DOWN_PRIMARY_TARGET"));
    EXPECT_TRUE(Up(hud->mHudFireWeaponHelp));
    Enter(rudderZone);
    EXPECT_TRUE(Up(hud->mHudRudderHelp));
    Seconds(3.1f);
    EXPECT_FALSE(Up(hud->mHudFireWeaponHelp));
    EXPECT_FALSE(Up(hud->mHudRudderHelp));
    mission->MissionMessage("");
    Enter(weaponZone);
    Enter(rudderZone);
    EXPECT_EQ(Line(), "");
    EXPECT_FALSE(Up(hud->mHudFireWeaponHelp) || Up(hud->mHudRudderHelp));

    // A hit that does damage brings nothing; the first hit without damage the upgrade help, once.
    engine::GameObject* heavy = engine::GameObject::Find("Heavy");
    MsgTargetHit::Send(heavy, 5, Player(), nullptr, ProjectileType::BULLET);
    EXPECT_FALSE(Up(hud->mHudUpgradeWeaponHelp));
    MsgTargetHit::Send(heavy, 0, Player(), nullptr, ProjectileType::BULLET);
    EXPECT_TRUE(Up(hud->mHudUpgradeWeaponHelp));
    Seconds(3.1f);
    EXPECT_FALSE(Up(hud->mHudUpgradeWeaponHelp));
    MsgTargetHit::Send(heavy, 0, Player(), nullptr, ProjectileType::BULLET);
    EXPECT_FALSE(Up(hud->mHudUpgradeWeaponHelp));
}

}  // namespace
