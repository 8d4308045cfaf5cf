// The wooden-target mission over the shipped range: primaries in turn open the final checkpoint,
// the stray balloon's star at once, all eleven targets (counted whenever they fall) and the
// course-time star.
#include <gtest/gtest.h>

#include "missions/campaign/Mission0105.hpp"
#include "tests/missions/campaign/support/CampaignTest.hpp"

namespace {

struct CourseCase {
    float clock;  // the HUD clock when the final checkpoint is passed
    std::vector<int> stars;
};

class Mission0105Test : public CampaignTest, public ::testing::WithParamInterface<CourseCase> {
protected:
    void Start() {
        mission = Load<Mission0105>("Mission0105");
        ASSERT_NE(mission, nullptr);
        Ready();
        Tap();
        TakeHud();
        ASSERT_NE(hud, nullptr);
    }
    void Shoot(const char* name) {
        engine::GameObject* target = engine::GameObject::Find(name);
        ASSERT_NE(target, nullptr) << name;
        mission->DestroyObject(target);
        driver.Wait();
    }
    int Notices(int star) const {
        return static_cast<int>(std::count(probe->ids.begin(), probe->ids.end(), star));
    }

    Mission0105* mission = nullptr;
};

TEST_P(Mission0105Test, TargetsInTurnTheStrayBalloonAllElevenAndTheCourseTime) {
    const CourseCase c = GetParam();
    Start();
    EXPECT_TRUE(Shows("MissionMessages/R1_M5_DESTROY_WOODEN"));
    Shoot("StrayBalloon");  // early: star 3 at once
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_BALLOON_DESTROYED"));
    EXPECT_EQ(Stars(), (std::vector<int>{3}));
    EXPECT_EQ(mission->mStrayBalloon.Get(), nullptr);

    // All eight secondaries before the last primary: star 4 comes with the eleventh target.
    const char* secondaries[] = {"TargetA2", "TargetA3", "TargetB2", "TargetB3",
                                 "TargetB4", "TargetC2", "TargetC3", "TargetC4"};
    for (int i = 0; i < 8; ++i) {
        Shoot(secondaries[i]);
        EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_SECONDARY_" + std::to_string(i + 1) + "_8"));
    }
    Shoot("TargetA1");
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_PRIMARY_1_3"));
    EXPECT_TRUE(Shows("MissionMessages/R1_M5_NEXT_RIDGELINE"));
    Shoot("TargetB1");
    EXPECT_TRUE(Shows("MissionMessages/R1_M5_FINAL_TARGET"));
    EXPECT_FALSE(mission->mCheckpointFinal->ActiveSelf());
    EXPECT_EQ(Notices(4), 0);
    Shoot("TargetC1");
    EXPECT_EQ(Flash(), Tr("FlashMessages/FLASH_PRIMARY_3_3"));
    EXPECT_EQ(Notices(4), 1);
    EXPECT_TRUE(Shows("MissionMessages/R1_M5_HEAD_TO_FINAL_CHECKPOINT"));
    EXPECT_TRUE(mission->mCheckpointFinal->ActiveSelf());
    EXPECT_EQ(mission->mCheckpointFinal->GetComponent<Checkpoint>()->Mode(), Checkpoint::MODE::CURRENT);
    EXPECT_EQ(Stars(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(mission->mTargetA1.Get(), nullptr) << "a primary counts once: its link is cleared";

    // Any later destroyed object repeats the star 4 notice while the sum stays eleven.
    Shoot("Shed");
    EXPECT_EQ(Notices(4), 2);
    EXPECT_EQ(mission->mTargetsHit + mission->mSecondaryTargetsHit, 11);

    SetClock(c.clock);
    FlyThrough(mission->mCheckpointFinal.Get());
    ASSERT_GT(SecondsUntil([&] { return TopName() == "MenuMissionResults"; }, 30), 0);
    EXPECT_EQ(Stars(), c.stars);
}

INSTANTIATE_TEST_SUITE_P(Times, Mission0105Test,
                         ::testing::Values(CourseCase{90.9f, {1, 2, 3, 4}}, CourseCase{91, {1, 3, 4}}));

}  // namespace
