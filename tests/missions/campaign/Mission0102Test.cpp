// The six-checkpoint route over the shipped range: only the current ring reports, so the route is
// flown in order; the double-time prompts on the way; the stars by course time.
#include <gtest/gtest.h>

#include "missions/campaign/Mission0102.hpp"
#include "tests/missions/campaign/support/CampaignTest.hpp"

namespace {

struct RouteCase {
    float clock;             // the HUD clock when the final checkpoint is passed
    std::vector<int> stars;  // stars counted
};

class Mission0102Test : public CampaignTest, public ::testing::WithParamInterface<RouteCase> {
protected:
    void Start() {
        mission = Load<Mission0102>("Mission0102");
        ASSERT_NE(mission, nullptr);
        Ready();
        Tap();
        TakeHud();
        ASSERT_NE(hud, nullptr);
    }
    // Game seconds until the line shows the key; negative when it never does.
    float UntilLine(const std::string& key, float limit = 60) {
        return SecondsUntil([&] { return Shows(key); }, limit);
    }
    Mission0102* mission = nullptr;
};

TEST_P(Mission0102Test, TheRouteIsFlownInOrderAndTheStarsFollowTheCourseTime) {
    const RouteCase c = GetParam();
    Start();
    EXPECT_TRUE(Shows("MissionMessages/R1_M2_FLY_ROUTE"));
    EXPECT_FALSE(mission->mPlaneTakeoff->ActiveSelf());
    ASSERT_NEAR(UntilLine("MissionMessages/R1_M2_FLY_TO_FIRST_CHECKPOINT"), 6, 0.05f);

    engine::GameObject* rings[] = {mission->mCheckpointA.Get(), mission->mCheckpointB.Get(),
                                   mission->mCheckpointC.Get(), mission->mCheckpointD.Get(),
                                   mission->mCheckpointE.Get(), mission->mCheckpointF.Get()};
    // Rings out of turn do not report: the later steps still wait for them.
    FlyThrough(rings[2]);
    FlyThrough(rings[3]);
    EXPECT_FALSE(mission->mCheckpointCHit || mission->mCheckpointDHit);

    const char* lines[] = {
        "MissionMessages/R1_M2_FLY_TO_SECOND_CHECKPOINT", "MissionMessages/R1_M2_FLY_TO_THIRD_CHECKPOINT",
        "MissionMessages/R1_M2_FLY_TO_FOURTH_CHECKPOINT", "MissionMessages/R1_M2_FLY_TO_FIFTH_CHECKPOINT",
        "MissionMessages/R1_M2_FLY_TO_SIXTH_CHECKPOINT",  "MissionMessages/R1_M2_FLY_TO_FINAL_CHECKPOINT"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rings[i]->GetComponent<Checkpoint>()->Mode(), Checkpoint::MODE::CURRENT);
        FlyThrough(rings[i]);
        EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_CHECKPOINT"));
        driver.Wait();
        EXPECT_TRUE(Shows(lines[i])) << "the next step follows in the frame the pass is seen";
        EXPECT_EQ(rings[i]->GetComponent<Checkpoint>()->Mode(), Checkpoint::MODE::NORMAL);
        if (i == 2 || i == 3) {  // the double-time prompt: 4 s after the line, for 3 s
            const engine::Ref<CanvasGroupFader>& prompt =
                i == 2 ? hud->mHud2XSpeedHelp : hud->mHud2XDisableHelp;
            EXPECT_NEAR(SecondsUntil([&] { return Up(prompt); }), 4, 0.05f);
            EXPECT_NEAR(SecondsUntil([&] { return !Up(prompt); }), 3, 0.05f);
        }
    }
    engine::GameObject* final = mission->mCheckpointFinal.Get();
    EXPECT_TRUE(final->ActiveSelf());
    EXPECT_TRUE(mission->mPlaneTakeoff->ActiveSelf());
    EXPECT_EQ(final->GetComponent<Checkpoint>()->Mode(), Checkpoint::MODE::CURRENT);

    SetClock(c.clock);
    FlyThrough(final);
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_FINAL_CHECKPOINT"));
    ASSERT_GT(SecondsUntil([&] { return TopName() == "MenuMissionResults"; }, 30), 0);
    EXPECT_EQ(Stars(), c.stars);
}

INSTANTIATE_TEST_SUITE_P(Times, Mission0102Test,
                         ::testing::Values(RouteCase{75.9f, {1, 2, 4}}, RouteCase{76, {1, 2}},
                                           RouteCase{110, {1, 2}}, RouteCase{111, {1}}));

}  // namespace
