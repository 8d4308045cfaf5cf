// The take-off mission over the shipped range: the throttle and gear steps of the briefing, the
// waypoint chain (only the current ring reports), the tower buzz and the stars by course time.
#include <gtest/gtest.h>

#include "game/catalogue/PurchasablesInfo.hpp"
#include "missions/campaign/Mission0101.hpp"
#include "tests/missions/campaign/support/CampaignTest.hpp"

namespace {

using Items = PurchasablesInfo::ITEMS;

class Mission0101Base : public CampaignTest {
protected:
    // Loaded, ready, the pre-mission view tapped away: the flight has started.
    void Start(uint32_t aircraft = harness::TEXAN) {
        mission = Load<Mission0101>("Mission0101");
        ASSERT_NE(mission, nullptr);
        Ready(aircraft);
        Tap();
        TakeHud();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(Shows("MissionMessages/R1_M1_TAKEOFF")) << Line();
    }
    Mission0101* mission = nullptr;
};

TEST_F(Mission0101Base, TheOpeningWaitsForTheMissionHoweverLongThenTenSeconds) {
    mission = Load<Mission0101>("Mission0101");
    ASSERT_NE(mission, nullptr);
    Seconds(15);  // loading takes its time
    EXPECT_EQ(TopName(), "MenuPreMission");
    EXPECT_EQ(mission->GetMissionPhase(), MissionBase::PHASE::PRE);
    Ready();
    EXPECT_NEAR(SecondsUntil([&] { return TopName() == MenuGameRunning::NAME; }), 10, 0.05f);
    EXPECT_EQ(mission->GetMissionPhase(), MissionBase::PHASE::RUNNING);
    TakeHud();
    EXPECT_TRUE(Shows("MissionMessages/R1_M1_TAKEOFF"));
    EXPECT_TRUE(hud->mHudClock->IsRunning());
    EXPECT_LT(HudClockTime(), 0.05f);
}

// ---- the throttle step: the wait ends at 0.85, the help goes only above it ----
struct ThrottleCase {
    float throttle;
    bool passes;     // the briefing goes on
    bool helpStays;  // the throttle help is still up when it does
};

class Mission0101Throttle : public Mission0101Base, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(Mission0101Throttle, TheWaitEndsAtTheMarkAndTheHelpGoesOnlyAboveIt) {
    const ThrottleCase c = GetParam();
    Start();
    mission->SetThrottle(c.throttle);
    ASSERT_GT(SecondsUntil([&] { return Shows("MissionMessages/R1_M1_FULL_THROTTLE"); }), 0);
    mission->SetThrottle(c.throttle);
    const float took = SecondsUntil([&] { return Shows("MissionMessages/R1_M1_TILT_BACK"); }, 20);
    if (!c.passes) {
        EXPECT_LT(took, 0) << "the briefing went on below full throttle";
        EXPECT_TRUE(Up(hud->mHudThrottleHelp));
        return;
    }
    EXPECT_NEAR(took, 3 + 6, 0.1f) << "3 s of help, then 6 s after the throttle is seen";
    EXPECT_EQ(Up(hud->mHudThrottleHelp), c.helpStays);
}

INSTANTIATE_TEST_SUITE_P(Throttles, Mission0101Throttle,
                         ::testing::Values(ThrottleCase{0.5f, false, true}, ThrottleCase{0.85f, true, true},
                                           ThrottleCase{1.0f, true, false}));

// ---- the gear step: fixed-gear aircraft skip it and are pointed 2 s sooner ----
struct GearCase {
    uint32_t aircraft;
    bool gearLine;
    float toFirstWaypoint;  // seconds from the airborne flash to the first waypoint's line
};

class Mission0101Gear : public Mission0101Base, public ::testing::WithParamInterface<GearCase> {};

TEST_P(Mission0101Gear, FixedGearSkipsTheGearLine) {
    const GearCase c = GetParam();
    Start(c.aircraft);
    ASSERT_GT(SecondsUntil([&] { return Flash() == Tr("MissionMessages/R1_M1_AIRBORNE"); }), 0);
    bool gearLine = false;
    bool gearHelp = false;
    const float took = SecondsUntil([&] {
        gearLine = gearLine || Shows("MissionMessages/R1_M1_RAISE_LANDING_GEAR");
        gearHelp = gearHelp || Up(hud->mHudLandingGearHelp);
        return Shows("MissionMessages/R1_M1_FLY_FIRST_WPT");
    });
    EXPECT_EQ(gearLine, c.gearLine);
    EXPECT_EQ(gearHelp, c.gearLine);
    EXPECT_NEAR(took, c.toFirstWaypoint, 0.1f);
    EXPECT_FALSE(Up(hud->mHudLandingGearHelp));
}

INSTANTIATE_TEST_SUITE_P(Aircraft, Mission0101Gear,
                         ::testing::Values(GearCase{Items::TEXAN, true, 11},
                                           GearCase{Items::SENTINEL, false, 9},
                                           GearCase{Items::SENTINEL_PREMIUM, false, 9}));

// ---- the course: waypoints in turn, the tower, the stars by course time ----
struct CourseCase {
    float clock;               // the HUD clock when the final checkpoint is passed
    bool buzz;                 // the tower buzzed (twice, during the briefing)
    std::vector<int> stars;    // stars counted
    std::vector<int> notices;  // star notices, in order
};

class Mission0101Course : public Mission0101Base, public ::testing::WithParamInterface<CourseCase> {};

TEST_P(Mission0101Course, StarsFollowTheCourseTimeAndTheTower) {
    const CourseCase c = GetParam();
    Start();
    if (c.buzz) {
        Enter(mission->mBuzzTowerTrigger.Get());
        EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_BUZZ_TOWER"));
        Enter(mission->mBuzzTowerTrigger.Get());
    }
    ASSERT_GT(SecondsUntil([&] { return Shows("MissionMessages/R1_M1_FLY_FIRST_WPT"); }), 0);

    FlyThrough(mission->mCheckpointB.Get());  // not the current ring: no report
    EXPECT_FALSE(mission->mCheckpointBHit);
    FlyThrough(mission->mCheckpointA.Get());
    EXPECT_TRUE(mission->mCheckpointAHit);
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_CHECKPOINT"));
    EXPECT_NEAR(SecondsUntil([&] { return Shows("MissionMessages/R1_M1_NEXT_WPT"); }), 1, 0.05f);
    EXPECT_EQ(mission->mCheckpointA.Get()->GetComponent<Checkpoint>()->Mode(), Checkpoint::MODE::NORMAL);
    EXPECT_FALSE(mission->mCheckpointFinal.Get()->ActiveSelf());

    FlyThrough(mission->mCheckpointB.Get());
    EXPECT_NEAR(SecondsUntil([&] { return Shows("MissionMessages/R1_M1_FINAL_WPT"); }), 1, 0.05f);
    engine::GameObject* final = mission->mCheckpointFinal.Get();
    ASSERT_TRUE(final->ActiveSelf());
    EXPECT_EQ(final->GetComponent<Checkpoint>()->Mode(), Checkpoint::MODE::CURRENT);

    SetClock(c.clock);
    FlyThrough(final);
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_FINAL_CHECKPOINT"));
    driver.Wait(2);
    EXPECT_FALSE(hud->mHudClock->IsRunning()) << "the ending stops the clock";
    EXPECT_FALSE(mission->PlayAreaTestsEnabled());
    ASSERT_GT(SecondsUntil([&] { return TopName() == "MenuMissionResults"; }, 30), 0);
    EXPECT_FALSE(final->ActiveSelf());
    EXPECT_EQ(Stars(), c.stars);
    EXPECT_EQ(probe->ids, c.notices);
    // The end-of-flight stars come STAR_AWARD_DELAY apart.
    for (size_t i = c.buzz ? 2 : 1; i < probe->times.size(); ++i)
        EXPECT_NEAR(probe->times[i] - probe->times[i - 1], 3.15, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Times, Mission0101Course,
                         ::testing::Values(CourseCase{80.5f, false, {1, 2, 4}, {1, 4, 2}},
                                           CourseCase{85, true, {1, 2, 3}, {3, 1, 2}},
                                           CourseCase{90.9f, false, {1, 2}, {1, 2}},
                                           CourseCase{91, true, {1, 3}, {3, 1}}));

}  // namespace
