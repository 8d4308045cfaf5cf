// The supply-drop mission over the shipped range: ship buzzes counted per entry, the drop (any
// object in the trigger named "DropZone"), the drop scene, the flight home, the stars by course
// time and aircraft, a crash that fails before the final checkpoint and not after, and the helps.
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "game/catalogue/PurchasablesInfo.hpp"
#include "missions/campaign/Mission0104.hpp"
#include "tests/missions/campaign/support/CampaignTest.hpp"

namespace {

using Items = PurchasablesInfo::ITEMS;

// Shared by the flight, failure and help tests. The mission pointer stays null until Start() has
// run, so each test calls that first.
class Mission0104Base : public CampaignTest {
protected:
    // The order matters: Load() makes the script live, Ready() spawns the chosen aircraft, Tap()
    // ends the pre-mission view, and then TakeHud() can take the HUD from the top of the menu
    // stack.
    void Start(uint32_t aircraft = Items::TEXAN) {
        mission = Load<Mission0104>("Mission0104");
        ASSERT_NE(mission, nullptr);
        Ready(aircraft);
        Tap();
        TakeHud();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(Shows("MissionMessages/R1_M4_DELIVER_CRITICAL_SUPPLIES"));
    }
    // Posts the trigger message by hand, so no crate has to fall and the drop is reported exactly
    // when the test chooses.
    void Drop() {
        MsgTriggerEnter::Send(engine::GameObject::Find("LooseCrate"), engine::GameObject::Find("DropZone"));
    }
    // An empty link reads as not shown, so a false result alone does not prove that the object
    // exists.
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->ActiveSelf(); }

    Mission0104* mission = nullptr;
};

struct DropCase {
    uint32_t aircraft;
    float clock;             // the HUD clock when the final checkpoint is passed
    std::vector<int> stars;  // stars counted
    // Star numbers in the order their notices were sent, whereas Stars() lists them in ascending
    // order.
    std::vector<int> notices;
};

class Mission0104Flight : public Mission0104Base, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Mission0104Flight, DropFlyHomeAndTheStars) {
    const DropCase c = GetParam();
    Start(c.aircraft);
    EXPECT_TRUE(Shown(mission->mWaypointGroupA) && Shown(mission->mTargetDropZone));
    EXPECT_FALSE(Shown(mission->mWaypointGroupB) || Shown(mission->mCheckpointFinal));

    // The same ship twice makes two buzzes; a third only counts.
    Enter(mission->mBuzzShipATrigger.Get());
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_CARGO_1_2"));
    Enter(mission->mBuzzShipATrigger.Get());
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_CARGO_2_2"));
    Enter(mission->mBuzzShipBTrigger.Get());
    EXPECT_EQ(mission->mShipsBuzzed, 3);

    // Any object in the drop trigger counts, once; early, so the pointer step passes at once.
    Drop();
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_SUPPLIES_DROPPED"));
    EXPECT_TRUE(mission->mPackageDropped);
    // The aircraft is inactive while the drop scene plays, so its going inactive marks the start.
    // The waits add up to 46.5 s; the -1 of a timeout would fail the check too.
    const float toScene = SecondsUntil([&] { return !Player()->ActiveSelf(); });
    EXPECT_NEAR(toScene, 6 + 6 + 1 + 30 + 3 + 0.5f, 0.2f);  // six waits, each ends on a frame
    EXPECT_FALSE(Shown(mission->mTargetDropZone));
    EXPECT_TRUE(Shown(mission->mSupplyDrop));
    EXPECT_NEAR(SecondsUntil([&] { return Player()->ActiveSelf(); }), 3, 0.05f);
    EXPECT_TRUE(Shown(mission->mDroppedSupplyCrate) && Shown(mission->mWaypointGroupB));
    EXPECT_FALSE(Shown(mission->mSupplyDrop));
    ASSERT_TRUE(Shown(mission->mCheckpointFinal));
    EXPECT_EQ(mission->mCheckpointFinal->GetComponent<Checkpoint>()->Mode(), Checkpoint::MODE::CURRENT);
    EXPECT_EQ(Stars(), (std::vector<int>{1, 3}));

    // SecondsUntil() gives 0 when the line already shows and -1 on a timeout, so this also demands
    // that the line was not up yet.
    ASSERT_GT(SecondsUntil([&] { return Shows("MissionMessages/R1_M4_HEAD_BACK_TO_FINAL_CHECKPOINT"); }), 0);
    Seconds(15.05f);
    SetClock(c.clock);
    // No frame runs between this pass and the two messages below, so the mission has to stop
    // failing as soon as the pass is reported.
    FlyThrough(mission->mCheckpointFinal.Get());
    // Past the final checkpoint a crash or lost health no longer fails the mission.
    MsgPlayerCrashed::Send(Player(), nullptr);
    MsgPlayerDamaged::Send(Player(), 0);
    EXPECT_EQ(TopName(), MenuGameRunning::NAME);
    ASSERT_GT(SecondsUntil([&] { return TopName() == "MenuMissionResults"; }, 30), 0);
    // Read again after the end sequence, since a failure that takes a frame to show would slip
    // past the menu check above.
    EXPECT_EQ(mission->GetFailState(), kNoFailState);
    EXPECT_FALSE(Shown(mission->mCheckpointFinal) || Shown(mission->mWaypointGroupB));
    EXPECT_EQ(Stars(), c.stars);
    EXPECT_EQ(probe->ids, c.notices);
    // Only the premium run at 140 has four notices; there index 2 is star 2 and index 3 is star 4.
    // The times are engine time, not game seconds.
    if (c.notices.size() == 4) {
        EXPECT_NEAR(probe->times[3] - probe->times[2], 3.15, 0.05);
    }
}

// Star 2 follows the clock (150.5 earns it, 151 does not) and star 4 the aircraft; the four rows
// cover each combination.
INSTANTIATE_TEST_SUITE_P(Runs, Mission0104Flight,
                         ::testing::Values(DropCase{Items::TEXAN, 150.5f, {1, 2, 3}, {3, 1, 2}},
                                           DropCase{Items::TEXAN_PREMIUM, 140, {1, 2, 3, 4}, {3, 1, 2, 4}},
                                           DropCase{Items::TEXAN_PREMIUM, 151, {1, 3, 4}, {3, 1, 4}},
                                           DropCase{Items::TEXAN, 151, {1, 3}, {3, 1}}));

struct FailCase {
    // Takes the aircraft as an argument because the parameters are built before Start() has
    // spawned one.
    std::function<void(engine::GameObject*)> send;
    FailState reason;
};

class Mission0104Fail : public Mission0104Base, public ::testing::WithParamInterface<FailCase> {};

TEST_P(Mission0104Fail, BeforeTheFinalCheckpointACrashOrLostHealthFails) {
    Start();
    // No frame is run after the message, so the fail menu must be on top once the send returns.
    GetParam().send(Player());
    EXPECT_EQ(TopName(), "MenuFail");
    EXPECT_EQ(mission->GetFailState(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, Mission0104Fail,
    ::testing::Values(
        FailCase{[](engine::GameObject* p) { MsgPlayerCrashed::Send(p, nullptr); }, FailState::CRASHED},
        FailCase{[](engine::GameObject* p) { MsgPlayerDamaged::Send(p, 0); }, FailState::HEALTHZERO}));

TEST_F(Mission0104Base, TheHelpsComeOnceAndTheSupplyHelpWaitsForTheDrops) {
    Start();
    engine::LogCapture log;
    Enter(mission->mWeaponSelectZone.Get());
    EXPECT_FALSE(Shown(mission->mWaypointGroupA));
    EXPECT_TRUE(Shows("MissionMessages/R1_M4_DROP_SUPPLY_CRATE"));
    EXPECT_TRUE(Up(hud->mHudSelectSupplyHelp));
    // Longer than the 3 s after which the drop prompt below is gone, so a prompt on that timer
    // would be caught here.
    Seconds(5);
    EXPECT_TRUE(Up(hud->mHudSelectSupplyHelp)) << "up until the drops are selected";
    mission->SetActivateWeapon(PurchasablesInfo::CATEGORIES::DROPS);
    // Stops here if the selection did not take, as the prompt check below would then mean nothing.
    ASSERT_EQ(mission->GetActivateWeaponType(), PurchasablesInfo::CATEGORIES::DROPS);
    driver.Wait();
    EXPECT_FALSE(Up(hud->mHudSelectSupplyHelp));

    Enter(mission->mActivateWeaponZone.Get());
    EXPECT_TRUE(Up(hud->mHudSupplyDropHelp));
    EXPECT_TRUE(log.Contains("DoWeaponActivateHelp()"));
    Seconds(3.05f);
    EXPECT_FALSE(Up(hud->mHudSupplyDropHelp));

    // The line is blanked first; otherwise text left from the first visit could not be told from a
    // repeated message.
    mission->MissionMessage("");
    Enter(mission->mWeaponSelectZone.Get());
    Enter(mission->mActivateWeaponZone.Get());
    EXPECT_EQ(Line(), "");
    EXPECT_FALSE(Up(hud->mHudSelectSupplyHelp) || Up(hud->mHudSupplyDropHelp));
}

}  // namespace
