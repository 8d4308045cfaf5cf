// The pause and fail screens over a flight, on their shipped layouts: pause and resume bring back
// the scale in force before (a slow motion too), the settings open over the pause and return to it,
// restart and abort by mission type, the panels; the fail screen's header and reason for every
// reason with the crash camera's 3 s, and the scramble boost on abort. And the scramble results:
// banking at once, continue only while the flight can go on, and a continue that leaves the world
// running.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/MessageDispatcher.hpp"
#include "engine/text/Localization.hpp"
#include "flight/input/AircraftControllerAccelerometer.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/profile/ProfileFiles.hpp"
#include "game/services/GameServices.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"
#include "tests/ui/support/FlightScreensTest.hpp"
#include "ui/inflight/MenuFail.hpp"
#include "ui/results/MenuScrambleResults.hpp"

namespace {

const std::string kPause = "MenuPause/Canvas/Panel/";
const std::string kFail = "MenuFail/Canvas/MessagePanel/";
const std::string kScramble = "MenuScrambleResults/Canvas/Panel/";

int gRespawns = 0;
void CountRespawn(const engine::Message&) {
    ++gRespawns;
}

class PauseFailScreensTest : public FlightScreensTest {
protected:
    void SetUp() override {
        FlightScreensTest::SetUp();
        ASSERT_NE(
            PurchasablesInfoList::CreateFromJson(
                R"([{"enabled": true, "uuid": 27000000, "cat": 27, "consumable": true, "float1": 10.0}])"),
            nullptr);
        logic->mPurchaseableInfoList = PurchasablesInfoList::Instance();
    }
    void TearDown() override {
        logic->SetTimeScale(1);
        FlightScreensTest::TearDown();
    }
    // In flight: the HUD on the stack, the world at the given scale.
    void InFlight(const MissionInfo& mission, float scale = 1) {
        Fly(mission);
        ASSERT_NE(manager->Push(ScreenNames::MenuGameRunning), nullptr);
        logic->SetTimeScale(scale);
        driver.Wait();
    }
    void Pause() {
        ASSERT_NE(manager->Push(ScreenNames::MenuPause), nullptr);
        driver.Wait();
    }
    void OwnBoost(int qty) {
        logic->GetProfile().AddPurchasable(GameLogic::SCRAMBLE_REWARD, true);
        logic->GetProfile().SetPurchasableQty(GameLogic::SCRAMBLE_REWARD, qty);
    }
};

// The pause freezes the world and resuming brings back the slow motion a mission had set and takes
// the device's attitude as the new neutral tilt; the settings open over the pause and their close
// button returns to it, still paused.
TEST_F(PauseFailScreensTest, PauseAndResumeKeepTheScaleAndTheSettingsReturnToThePause) {
    auto* tilt = engine::GameObject::Create("Tilt")->AddComponent<AircraftControllerAccelerometer>();
    logic->mPlayerControllerAccelerometer = tilt;
    InFlight(campaign, 0.25f);
    Pause();
    EXPECT_EQ(ZennTime::timeScaleGame, 0.0f);
    tilt->mNewPitchCalibration = 7;  // a neutral pitch from long ago
    Tap(kPause + "Buttons/BtnSettings");
    ASSERT_EQ(TopName(), ScreenNames::MenuOptions);
    Tap("MenuOptions/Canvas/MiniClose");
    ASSERT_EQ(TopName(), ScreenNames::MenuPause);
    EXPECT_EQ(ZennTime::timeScaleGame, 0.0f);
    Tap(kPause + "Buttons/BtnResume");
    EXPECT_EQ(TopName(), ScreenNames::MenuGameRunning);
    EXPECT_NE(tilt->mNewPitchCalibration, 7.0f) << "recalibrated on resume";
    driver.Wait(3);
    EXPECT_FLOAT_EQ(ZennTime::timeScaleGame, 0.25f);
}

// Buttons and panels by mission type, and where restart and abort lead: a campaign restart reloads
// from the loading screen, its abort goes to the cleanup; a scramble offers only return to base,
// which shows the scramble results (without continue, the HUD is gone) under the pre-mission camera.
TEST_F(PauseFailScreensTest, RestartAndAbortByMissionType) {
    stat->AwardStar(1, 5);
    InFlight(campaign, 0.5f);
    Pause();
    EXPECT_TRUE(driver.IsActive(kPause + "MissionObjectives"));
    EXPECT_FALSE(driver.IsActive(kPause + "ScrambleObjectives"));
    EXPECT_EQ(driver.GetText(kPause + "MissionObjectives/Title"), "1-1 First Flight");
    EXPECT_EQ(driver.GetText(kPause + "MissionObjectives/Star1/Objective"), campaign.mStarInfo[1].mName);
    EXPECT_TRUE(driver.IsActive(kPause + "MissionObjectives/Star1/Star"));
    EXPECT_FALSE(driver.IsActive(kPause + "MissionObjectives/Star0/Star"));
    EXPECT_FALSE(driver.CanTouch(kPause + "Buttons/BtnReturnToBase").ok);
    Tap(kPause + "Buttons/BtnRestart");
    EXPECT_EQ(TopName(), ScreenNames::MenuLoadMission);
    EXPECT_EQ(manager->menuRootStack.Count(), 1) << "pause and HUD popped";
    EXPECT_FLOAT_EQ(ZennTime::timeScaleGame, 1.0f);
    ASSERT_TRUE(WaitForTop(ScreenNames::MenuPreMission)) << "the whole load runs again";
    manager->Pop();

    InFlight(campaign);
    Pause();
    Tap(kPause + "Buttons/BtnAbort");
    EXPECT_EQ(TopName(), ScreenNames::MenuMissionCleanup);
    ASSERT_TRUE(WaitForTop(ScreenNames::MenuMissions));
    manager->Pop();

    stat->mScramblePoints = 1000;
    InFlight(scramble);
    Pause();
    EXPECT_TRUE(driver.IsActive(kPause + "ScrambleObjectives"));
    EXPECT_FALSE(driver.IsActive(kPause + "MissionObjectives"));
    EXPECT_EQ(driver.GetText(kPause + "ScrambleObjectives/SilverEarned"), "1,000");
    EXPECT_FALSE(driver.CanTouch(kPause + "Buttons/BtnRestart").ok);
    Tap(kPause + "Buttons/BtnReturnToBase");
    ASSERT_EQ(TopName(), ScreenNames::MenuScrambleResults);
    EXPECT_FALSE(driver.IsActive(kScramble + "BtnContinue")) << "the flight cannot go on";
    EXPECT_EQ(Restarted().mSilver, Profile().mSilver + 1000) << "banked at once";
}

// Every reason's header and reason term; the crash reasons keep the panel hidden for 3 s of game
// time under the crash camera, the others show it at once.
TEST_F(PauseFailScreensTest, FailScreenForEveryReason) {
    for (int reason = MenuFail::CRASHED; reason <= MenuFail::FF_OUTOFBOUNDS; ++reason) {
        SCOPED_TRACE(reason);
        InFlight(reason >= MenuFail::FF_CRASHED ? freeFlight : campaign);
        manager->Pop();
        auto* fail = PushScreenAs<MenuFail>(ScreenNames::MenuFail);
        ASSERT_NE(fail, nullptr);
        fail->SetFailState(reason);
        const bool crash = MenuFail::IsCrash(reason);
        EXPECT_EQ(
            driver.GetText(kFail + "Header"),
            engine::Localization::Get(reason >= MenuFail::FF_CRASHED ? "FREE FLIGHT" : "MISSION FAILED"));
        EXPECT_EQ(driver.GetText(kFail + "Reason"), engine::Localization::Get(MenuFail::ReasonTerm(reason)));
        EXPECT_EQ(driver.IsActive("MenuFail/Canvas/MessagePanel"), !crash);
        driver.Wait(150);  // 2.5 s
        EXPECT_EQ(driver.IsActive("MenuFail/Canvas/MessagePanel"), !crash);
        driver.Wait(40);
        EXPECT_TRUE(driver.IsActive("MenuFail/Canvas/MessagePanel"));
        EXPECT_TRUE(driver.CanTouch(kFail + "BtnRestart").ok);
        Tap(kFail + "BtnAbort");
        EXPECT_EQ(TopName(), ScreenNames::MenuMissionCleanup);
        manager->Pop();
    }
    for (const char* term : {"MISSION FAILED", "FREE FLIGHT"})
        EXPECT_NE(engine::Localization::Get(term), "") << term;
}

// A scramble failure offers no restart; its abort spends the boost only after silver was banked.
TEST_F(PauseFailScreensTest, ScrambleFailureSpendsTheBoostOnlyAfterBanking) {
    for (const bool banked : {false, true}) {
        SCOPED_TRACE(banked);
        OwnBoost(2);
        logic->mHasBankedScramble = banked;
        Fly(scramble);
        auto* fail = PushScreenAs<MenuFail>(ScreenNames::MenuFail);
        ASSERT_NE(fail, nullptr);
        fail->SetFailState(MenuFail::TIMEDOUT);
        EXPECT_FALSE(driver.CanTouch(kFail + "BtnRestart").ok);
        EXPECT_TRUE(driver.IsActive(kFail + "SilverLost"));
        Tap(kFail + "BtnAbort");
        EXPECT_EQ(logic->GetProfile().GetPurchasable(GameLogic::SCRAMBLE_REWARD)->qty, banked ? 0 : 2);
        manager->Pop();
    }
}

// The banked amounts in single precision, truncated: 1.15 gives 14 %, 1.3 29 %, 1.05 4 %.
TEST_F(PauseFailScreensTest, ScrambleEarningsTruncateInSinglePrecision) {
    struct Row {
        int points;
        float multiplier;
        int spec, rankPct, rankSilver, specSilver, total;
    };
    const Row rows[] = {
        {1234, 1.25f, 10, 25, 308, 123, 1665},
        {1000, 1.15f, 0, 14, 140, 0, 1140},
        {1000, 1.3f, 0, 29, 290, 0, 1290},
        {1000, 1.05f, 0, 4, 40, 0, 1040},
    };
    for (const Row& row : rows) {
        const MenuScrambleResults::Earnings e =
            MenuScrambleResults::Calc(row.points, row.multiplier, row.spec);
        EXPECT_EQ(e.rankPct, row.rankPct) << row.multiplier;
        EXPECT_EQ(e.rankSilver, row.rankSilver) << row.multiplier;
        EXPECT_EQ(e.specSilver, row.specSilver) << row.multiplier;
        EXPECT_EQ(e.total, row.total) << row.multiplier;
    }
}

// After a landing the results lie over the HUD: the points bank with the boost, the boost is spent,
// and continue respawns and returns to the HUD with the world running, not frozen, also without
// any pause before. After a crash (the HUD replaced) continue is not offered.
TEST_F(PauseFailScreensTest, ScrambleResultsBankAndContinueOnlyWhileTheFlightGoesOn) {
    gRespawns = 0;
    engine::MessageDispatcher::Instance().AddListener(MsgPlayerRespawn::gMsg, &CountRespawn);
    OwnBoost(1);
    stat->mScramblePoints = 1234;
    InFlight(scramble);
    ASSERT_NE(manager->Push(ScreenNames::MenuScrambleResults), nullptr);
    EXPECT_EQ(stat->mScramblePoints, 0);
    EXPECT_EQ(logic->GetProfile().GetPurchasable(GameLogic::SCRAMBLE_REWARD)->qty, 0);
    const Profile saved = Restarted();
    EXPECT_EQ(saved.mSilver, Profile().mSilver + 1234 + 123)
        << "points and the 10 % boost (rank bonus 0 at cadet)";
    driver.Wait(30);
    EXPECT_EQ(driver.GetText(kScramble + "TotalEarned"), "1,357");
    Tap(kScramble + "BtnContinue");
    EXPECT_EQ(TopName(), ScreenNames::MenuGameRunning);
    EXPECT_EQ(gRespawns, 1);
    driver.Wait(3);
    EXPECT_FLOAT_EQ(ZennTime::timeScaleGame, 1.0f) << "the world runs on";

    manager->Pop();  // the crash: the HUD is replaced by the results
    ASSERT_NE(manager->Push(ScreenNames::MenuScrambleResults), nullptr);
    EXPECT_FALSE(driver.IsActive(kScramble + "BtnContinue"));
    Tap(kScramble + "BtnBackToBase");
    EXPECT_EQ(TopName(), ScreenNames::MenuMissionCleanup);
    engine::MessageDispatcher::Instance().RemoveListener(MsgPlayerRespawn::gMsg, &CountRespawn);
}

}  // namespace

namespace {

// The fail screen with the backend client on a scripted transport.
class FailAnalyticsTest : public FlightScreensTest {
protected:
    void SetUp() override {
        engine::BackendSdk::ResetForTests();
        script = std::make_shared<TransportScript>();
        engine::BackendSdk::Instance().SetTransport(std::make_unique<ScriptedTransport>(script));
        engine::GameObject::Create("GameServices")->AddComponent<GameServices>();
        FlightScreensTest::SetUp();
    }
    void TearDown() override {
        FlightScreensTest::TearDown();
        engine::BackendSdk::ResetForTests();
    }
    // The "ReasonFail" of every "Mission Failed" event sent, in order.
    std::vector<int64_t> FailReasons() const {
        std::vector<int64_t> reasons;
        for (const engine::BackendRequest& r : script->sent) {
            std::string key;
            if (const engine::Json* k = r.data.Find("key")) k->GetString(key);
            if (key != "Mission Failed") continue;
            int64_t reason = -1;
            if (const engine::Json* data = r.data.Find("data"))
                if (const engine::Json* value = data->Find("ReasonFail")) value->GetWhole(reason);
            reasons.push_back(reason);
        }
        return reasons;
    }
    std::shared_ptr<TransportScript> script;
};

// Each failure is reported once with its own reason, the first one after start-up too.
TEST_F(FailAnalyticsTest, EachFailureIsReportedOnceWithItsReason) {
    for (const int reason : {MenuFail::SHIPDESTROYED, MenuFail::CRASHED}) {
        auto* fail = PushScreenAs<MenuFail>(ScreenNames::MenuFail);
        ASSERT_NE(fail, nullptr);
        fail->SetFailState(reason);
        driver.Wait(190);  // past the crash camera
        Tap(kFail + "BtnAbort");
        manager->Pop();
    }
    driver.Wait(2);
    EXPECT_EQ(FailReasons(), (std::vector<int64_t>{MenuFail::SHIPDESTROYED, MenuFail::CRASHED}));
}

}  // namespace
