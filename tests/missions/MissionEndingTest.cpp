// How a flight ends, with the real controller, HUD and menu stack over the shipped range: stars
// counted once with their clock times, the standard end sequence leading to the results screen,
// the fail sequences handing their reason to the fail screen, delayed screens that outlive the
// mission's shutdown, and only the first ending ever reaching the screens.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/stats/PlayerStat.hpp"
#include "missions/MissionBase.hpp"
#include "tests/ui/hud/support/HudTest.hpp"
#include "ui/hud/instruments/HudClock.hpp"
#include "ui/inflight/MenuFail.hpp"
#include "ui/results/MenuMissionResults.hpp"

namespace {

using engine::GameObject;

// A script that wins as scripts do: stars one after another, then the standard ending.
class WinningMission : public MissionBase {
public:
    engine::Routine Win() {
        GotStar1();
        co_await engine::WaitForSeconds{STAR_AWARD_DELAY};
        GotStar2();
        GotStar2();  // a repeat shows the banner again and counts nothing
        StartScript(StandardEndOfMissionSequence());
    }
    static constexpr float kStarDelay = STAR_AWARD_DELAY;
};

class MissionEndingTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        if (HasFatalFailure()) return;
        mission = FlyMission<WinningMission>();
        ASSERT_NE(mission, nullptr);
        ASSERT_TRUE(mission->IsInitialized());
        mission->StartStopwatch();
        stat = mLogic->GetGameObject()->GetComponent<PlayerStat>();
        ASSERT_NE(stat, nullptr);
        player = mLogic->PlayerAircraft()->GetGameObject();
        probe = GameObject::Create("Probe")->AddComponent<StarProbe>();
        MsgGotStar::Add(probe, &StarProbe::On);
    }
    void TearDown() override {
        if (probe) MsgGotStar::Remove(probe, &StarProbe::On);
        HudTest::TearDown();
    }

    float Clock() const { return hud->mHudClock->GetTime(); }
    MenuFail* FailScreen() const { return ScreenAs<MenuFail>(manager->Top()); }

    struct StarProbe : engine::Component {
        std::vector<int> ids;
        void On(const engine::Message& m) {
            if (const auto* star = m.As<MsgGotStar>()) ids.push_back(star->mId);
        }
    };

    WinningMission* mission = nullptr;
    PlayerStat* stat = nullptr;
    GameObject* player = nullptr;
    StarProbe* probe = nullptr;
};

TEST_F(MissionEndingTest, AWinCountsEachStarOnceAndEndsOnTheResultsSevenSecondsLater) {
    // The shipped first campaign mission, flown over the range.
    MissionInfoList* shipped = MissionInfoList::CreateFromResource("Databases/Missions");
    ASSERT_NE(shipped, nullptr);
    ASSERT_NE(shipped->FindMissionInfoByUuid("m0101"), nullptr);
    MissionInfo flown = *shipped->FindMissionInfoByUuid("m0101");
    mLogic->SetCurMissionInfo(&flown);

    driver.Wait(25);
    const float firstAt = Clock();
    mission->StartScript(mission->Win());
    driver.Wait();
    EXPECT_TRUE(stat->mMissionStars[0]);
    EXPECT_NEAR(stat->mMissionStarTimes[0], firstAt, 0.05f);

    float waited = 0;
    while (!stat->mMissionStars[1] && waited < 10) {
        driver.Wait();
        waited += ZennTime::deltaGameTime;
    }
    ASSERT_TRUE(stat->mMissionStars[1]);
    EXPECT_NEAR(stat->mMissionStarTimes[1] - stat->mMissionStarTimes[0], WinningMission::kStarDelay, 0.05f);
    EXPECT_EQ(stat->GetStarsGathered(), 2);
    EXPECT_EQ(probe->ids, (std::vector<int>{0, 1, 1}));

    // The sequence: the clock stands still from its first line, the results come 7 s later.
    const float endClock = Clock();
    EXPECT_EQ(TopName(), MenuGameRunning::NAME);
    const float took = SecondsUntilTop("MenuMissionResults");
    ASSERT_GT(took, 0) << "the results never came";
    EXPECT_NEAR(took, 7.0f, 0.1f);
    EXPECT_NEAR(stat->mTimeInMission, endClock, 0.05f);
    EXPECT_EQ(mission->GetMissionPhase(), MissionBase::PHASE::POST);
    EXPECT_FALSE(player->ActiveSelf());
    EXPECT_FALSE(mission->IsInitialized());
    EXPECT_EQ(mission->GetFailState(), kNoFailState);
    const auto* results = ScreenAs<MenuMissionResults>(manager->Top());
    ASSERT_NE(results, nullptr) << "the results screen is not the shipped one";
    using STAR = MenuMissionResults::STAR_STATE;
    EXPECT_EQ(results->mStarsThisAttempt,
              (std::array<STAR, 4>{STAR::JUST_GOT, STAR::JUST_GOT, STAR::NADA, STAR::NADA}));

    // Nothing after the ending reaches the screens again.
    const size_t depth = manager->menuRootStack.Count();
    mission->ActivateMenuFailed(FailState::CRASHED);
    mission->ActivateMenuResults();
    EXPECT_TRUE(mission->WaitAndShowMenuResults(0).IsNone());
    driver.Wait(10);
    EXPECT_EQ(TopName(), "MenuMissionResults");
    EXPECT_EQ(manager->menuRootStack.Count(), depth);
}

TEST_F(MissionEndingTest, AFailureDuringTheEndSequenceIsIgnored) {
    mission->StartScript(mission->StandardEndOfMissionSequence());
    driver.Wait(50);
    MsgPlayerCrashed::Send(player, nullptr);
    mission->AlliesLostFail();
    EXPECT_EQ(TopName(), MenuGameRunning::NAME);
    ASSERT_GT(SecondsUntilTop("MenuMissionResults"), 0);
    EXPECT_EQ(mission->GetFailState(), kNoFailState);
}

TEST_F(MissionEndingTest, TheFailSequencesHideTheAircraftAndHandTheirReasonOverAtOnce) {
    mission->AlliesLostFail();
    EXPECT_EQ(TopName(), "MenuFail");
    ASSERT_NE(FailScreen(), nullptr) << "the fail screen is not the shipped one";
    EXPECT_EQ(FailScreen()->mFailState, MenuFail::ALLIESLOST);
    EXPECT_EQ(mission->GetFailState(), FailState::ALLIESLOST);
    EXPECT_FALSE(player->ActiveSelf());
    EXPECT_EQ(mission->GetMissionPhase(), MissionBase::PHASE::POST);
    EXPECT_FALSE(mission->IsInitialized());

    const size_t depth = manager->menuRootStack.Count();
    mission->PlayerSpotted();
    mission->GeneralMissionFail();
    driver.Wait(3);
    EXPECT_EQ(manager->menuRootStack.Count(), depth);
    EXPECT_EQ(FailScreen()->mFailState, MenuFail::ALLIESLOST);
}

TEST_F(MissionEndingTest, ADelayedFailureOutlivesTheShutdownAndWinsOverLaterEndings) {
    mission->Shutdown();
    ASSERT_FALSE(mission->WaitAndShotMenuFailed(2, FailState::TIMEDOUT).IsNone());
    mission->GeneralMissionFail();
    EXPECT_TRUE(mission->WaitAndShowScrambleResults(0).IsNone());
    EXPECT_EQ(TopName(), MenuGameRunning::NAME);
    const float took = SecondsUntilTop("MenuFail");
    EXPECT_NEAR(took, 2.0f, 0.05f);
    ASSERT_NE(FailScreen(), nullptr);
    EXPECT_EQ(FailScreen()->mFailState, MenuFail::TIMEDOUT);
}

TEST_F(MissionEndingTest, TheEndSequenceRunsOnGameTimeAndResetsTheTimeScale) {
    mLogic->SetTimeScale(2);
    mission->StartScript(mission->StandardEndOfMissionSequence());
    int frames = 0;
    while (TopName() != "MenuMissionResults" && frames < 1000) {
        driver.Wait();
        ++frames;
    }
    // 2 s of game time at twice the speed, then 5 s at the normal speed: 6 s of 0.02 s frames.
    EXPECT_NEAR(frames, 300, 2);
    EXPECT_FLOAT_EQ(ZennTime::timeScaleGame, 1.0f);
}

TEST_F(MissionEndingTest, ScrambleResultsArePushedOnceWhenTwoEndingsComeTogether) {
    mission->ActivateScrambleResults();
    ASSERT_EQ(TopName(), "MenuScrambleResults");
    const size_t depth = manager->menuRootStack.Count();
    mission->ActivateScrambleResults();  // a shoot-down right after the crash
    EXPECT_TRUE(mission->WaitAndShowScrambleResults(0).IsNone());
    driver.Wait(3);
    EXPECT_EQ(TopName(), "MenuScrambleResults");
    EXPECT_EQ(manager->menuRootStack.Count(), depth);
}

}  // namespace
