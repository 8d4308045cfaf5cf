// The controller's reward clocks on the device's local calendar: the daily reward cycle across local
// midnights (daylight-saving days of 23 and 25 hours, a midnight the clock skips), a claim and the
// days after it, the ad-for-gold interval to the second, the interstitial gates and the ad
// manager's shows and results, and the rate-us answers.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Device.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Advertisement.hpp"
#include "engine/platform/LocalClock.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/PlatformSettings.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AdsInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/AdManager2.hpp"
#include "tests/game/support/ControllerTest.hpp"

namespace {

using engine::LocalDateTime;
using engine::TimeZone;

LocalDateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    LocalDateTime l;
    l.year = y;
    l.month = mo;
    l.day = d;
    l.hour = h;
    l.minute = mi;
    l.second = s;
    return l;
}

class RewardClocksTest : public ControllerTest {
protected:
    RewardClocksTest() {
        engine::Platform::ResetForTests();
        engine::Device::OverrideSystemMemoryMB(2048);
        engine::DeviceClock::SetTimeZone(TimeZone::Named("Europe/Berlin"));
        mClock = std::make_shared<engine::FixedLocalClock>(engine::UtcTime{});
        engine::DeviceClock::SetClock(mClock);
        logic = MakeLogic();
    }
    void TearDown() override {
        engine::Platform::ResetForTests();
        ControllerTest::TearDown();
    }
    // The device clock reads this local time (plus milliseconds) in the device's zone.
    void SetLocalNow(const LocalDateTime& local, int milliseconds = 0) {
        mClock->Set(engine::DeviceClock::Zone().FromLocal(local) + std::chrono::milliseconds{milliseconds});
    }
    Profile& P() { return logic->GetProfile(); }

    std::shared_ptr<engine::FixedLocalClock> mClock;
    GameLogic* logic = nullptr;
};

TEST_F(RewardClocksTest, DailyRewardDayFromTheLastClaimAndTheLocalCalendar) {
    struct Case {
        const char* name;
        const char* zone;
        std::string lastBonusDate;  // as stored: the claim day's midnight
        int dailyBonuses;
        LocalDateTime now;
        int expectDay;  // pending day (0: none) and the cycle day after
        int expectCycle;
    };
    const Case cases[] = {
        {"first run", "Europe/Berlin", "", 0, At(2026, 3, 10, 12, 0), 1, 1},
        {"same day as the claim", "Europe/Berlin", "03/10/2026 00:00:00", 2, At(2026, 3, 10, 23, 59), 0, 2},
        {"just after the next midnight", "Europe/Berlin", "03/10/2026 00:00:00", 2, At(2026, 3, 11, 0, 1), 3,
         3},
        {"a day left out restarts the cycle", "Europe/Berlin", "03/10/2026 00:00:00", 2,
         At(2026, 3, 12, 0, 1), 1, 1},
        {"day 5 claimed yesterday", "Europe/Berlin", "03/10/2026 00:00:00", 5, At(2026, 3, 11, 9, 0), 1, 1},
        {"a date that does not read", "Europe/Berlin", "yesterday", 3, At(2026, 3, 11, 9, 0), 1, 1},
        // The day of the change to summer time has 23 hours: the next midnight is 23 hours after the claim's.
        {"after a 23-hour day", "Europe/Berlin", "03/29/2026 00:00:00", 1, At(2026, 3, 30, 0, 30), 2, 2},
        // The day back to winter time has 25 hours: the reset midnight is 49 hours after the claim's.
        {"before the end of a 25-hour day", "Europe/Berlin", "10/25/2026 00:00:00", 3,
         At(2026, 10, 26, 23, 30), 4, 4},
        {"after the end of a 25-hour day", "Europe/Berlin", "10/25/2026 00:00:00", 3, At(2026, 10, 27, 0, 1),
         1, 1},
        // Clocks there jump from 00:00 to 01:00: the skipped midnight counts from 01:00.
        {"a skipped midnight", "America/Havana", "03/07/2026 00:00:00", 2, At(2026, 3, 8, 1, 10), 3, 3},
        {"before a skipped midnight", "America/Havana", "03/07/2026 00:00:00", 2, At(2026, 3, 7, 23, 59), 0,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DeviceClock::SetTimeZone(TimeZone::Named(c.zone));
        logic->mNeedAward = 0;
        P().mLastBonusDate = c.lastBonusDate;
        P().mDailyBonuses = c.dailyBonuses;
        SetLocalNow(c.now);
        logic->CheckDailyReward();
        EXPECT_EQ(logic->ReadyForDailyReward(), c.expectDay);
        EXPECT_EQ(P().mDailyBonuses, c.expectCycle);
    }
}

TEST_F(RewardClocksTest, AClaimStoresItsMidnightAndTheCycleGoesOn) {
    SetLocalNow(At(2026, 3, 10, 23, 50));
    logic->CheckDailyReward();
    ASSERT_EQ(logic->ReadyForDailyReward(), 1);
    const int32_t version = P().mVersion;
    logic->GotDailyReward();
    EXPECT_EQ(logic->ReadyForDailyReward(), 0);
    EXPECT_EQ(P().mLastBonusDate, "03/10/2026 00:00:00");
    EXPECT_EQ(P().mVersion, version + 1);  // saved
    Profile saved;
    ASSERT_EQ(saved.LoadFromJsonFile(Folder() + "profiles.json", true), Profile::FileLoad::LOADED);
    EXPECT_EQ(saved.mLastBonusDate, "03/10/2026 00:00:00");

    SetLocalNow(At(2026, 3, 10, 23, 59));
    logic->CheckDailyReward();
    EXPECT_EQ(logic->ReadyForDailyReward(), 0);
    SetLocalNow(At(2026, 3, 11, 0, 1));
    logic->CheckDailyReward();
    EXPECT_EQ(logic->ReadyForDailyReward(), 2);
    // A pending day stays as it is, however late the player comes back.
    SetLocalNow(At(2026, 3, 14, 8, 0));
    logic->CheckDailyReward();
    EXPECT_EQ(logic->ReadyForDailyReward(), 2);
    logic->GotDailyReward();
    EXPECT_EQ(P().mLastBonusDate, "03/14/2026 00:00:00");
    SetLocalNow(At(2026, 3, 15, 0, 0, 1));
    logic->CheckDailyReward();
    EXPECT_EQ(logic->ReadyForDailyReward(), 3);
    EXPECT_NE(logic->DailyRewardString().find("\nNext Bonus Date: 03/15/2026 00:00:00\nReset Bonus Date: "
                                              "03/16/2026 00:00:00\nIs Going to Show Reward: Yes"),
              std::string::npos)
        << logic->DailyRewardString();
}

TEST_F(RewardClocksTest, AdForGoldWaitsTheWholeIntervalToTheSecond) {
    EXPECT_TRUE(logic->CheckAdForGoldTime());  // never claimed
    const LocalDateTime claim = At(2026, 7, 1, 15, 0, 0);
    SetLocalNow(claim, 900);  // stored without the fraction
    logic->GotAdForGoldReward();
    EXPECT_EQ(P().mLastAdForGold, "07/01/2026 15:00:00");
    struct Probe {
        int seconds;
        int milliseconds;
        bool allowed;
    };
    // 600.5 s after the stored second is only 599.6 s after the claim.
    for (const Probe& p : {Probe{1, 0, false}, Probe{599, 0, false}, Probe{600, 500, false},
                           Probe{601, 0, true}, Probe{7200, 0, true}}) {
        SCOPED_TRACE(p.seconds);
        SetLocalNow(claim, p.seconds * 1000 + p.milliseconds);
        EXPECT_EQ(logic->CheckAdForGoldTime(), p.allowed);
    }
    logic->mAdRewardTime = 60;
    SetLocalNow(claim, 61 * 1000);
    EXPECT_TRUE(logic->CheckAdForGoldTime());
}

class AdsGateTest : public RewardClocksTest {
protected:
    AdsGateTest() {
        engine::PlatformSettings::Current().adsGameId = "test-game";
        Prime();
    }
    // Every gate open: two missions completed, one prepared since the last ad, memory, no ads
    // item, a new ad manager (no interstitial this run) and a frequency every roll passes.
    void Prime() {
        if (ads) engine::DestroyImmediate(ads->GetGameObject());
        ads = engine::GameObject::Create("Ads")->AddComponent<AdManager2>();
        rt.Frame(0.02f);  // Start: the ads catalogue
        engine::Device::OverrideSystemMemoryMB(2048);
        std::erase_if(P().mOwnedUUID, [](const Purchaseable& p) { return p.uuid == GameLogic::NO_ADS_UUID; });
        P().mMissionsStarted = 3;
        P().mMissionsCompleted = 2;
        logic->mHasStartedMissionForAd = true;
        logic->mAdFrequency = 0;
    }
    // Advances scaled engine time by whole frames of a third of a second.
    void AdvanceSeconds(float seconds) {
        for (float t = 0; t < seconds - 1e-3f; t += 1.0f / 3)
            rt.Frame(1.0f / 3);
    }
    AdManager2* ads = nullptr;
};

TEST_F(AdsGateTest, EachGateAloneStopsTheInterstitial) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"no mission started", [this] { P().mMissionsStarted = 0; }},
        {"one mission completed", [this] { P().mMissionsCompleted = 1; }},
        {"no mission since the last ad", [this] { logic->OnWatchedAd(); }},
        {"little memory", [] { engine::Device::OverrideSystemMemoryMB(700); }},
        {"ads bought off", [this] { P().AddPurchasable(GameLogic::NO_ADS_UUID, true); }},
        {"an interstitial just shown", [this] { ASSERT_TRUE(ads->ShowInterstitial()); }},
        {"a frequency no roll reaches", [this] { logic->mAdFrequency = 100; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prime();
        ASSERT_TRUE(logic->CheckForAds());
        c.change();
        for (int i = 0; i < 20; ++i)
            EXPECT_FALSE(logic->CheckForAds());
    }
}

TEST_F(AdsGateTest, InterstitialsKeepTheirMinimumIntervalOfGameTime) {
    // The first opening of a run is never held back by the interval.
    EXPECT_TRUE(ads->HasEnoughTimePassedSinceLastAd(logic->mAdMinTime));
    ASSERT_TRUE(ads->ShowInterstitial());
    AdvanceSeconds(179);
    EXPECT_FALSE(logic->CheckForAds());
    EXPECT_FALSE(ads->HasEnoughTimePassedSinceLastAd(180));
    // A rewarded video does not move the interstitial clock.
    ASSERT_TRUE(ads->ShowRewardedVideo());
    AdvanceSeconds(1.5f);
    EXPECT_TRUE(ads->HasEnoughTimePassedSinceLastAd(180));
    EXPECT_TRUE(logic->CheckForAds());
    // Paused game time does not count.
    ASSERT_TRUE(ads->ShowInterstitial());
    engine::Time::SetTimeScale(0);
    AdvanceSeconds(400);
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(logic->CheckForAds());
}

TEST_F(AdsGateTest, TheDefaultFrequencyShowsAboutEveryOtherOpening) {
    logic->mAdFrequency = 50;
    int shown = 0;
    for (int i = 0; i < 400; ++i)
        shown += logic->CheckForAds() ? 1 : 0;
    EXPECT_GT(shown, 150);
    EXPECT_LT(shown, 250);
}

TEST_F(AdsGateTest, ShowResultsReachTheScreenWithTheRewardRecord) {
    struct Seen {
        bool finished;
        const AdsInfo* reward;
    };
    std::vector<Seen> seen;
    ads->mOnAdComplete = [&](bool finished, const AdsInfo* reward) { seen.push_back({finished, reward}); };
    const AdsInfo* rewardRecord = ads->GetAdInfo("rewardedVideo");
    ASSERT_NE(rewardRecord, nullptr);
    EXPECT_EQ(rewardRecord->mName, "rewardedVideo");
    EXPECT_EQ(ads->GetAdInfo("no such ad"), nullptr);

    struct Case {
        const char* name;
        const char* placement;
        engine::ShowResult result;
        bool finished;
        bool withReward;
    };
    const Case cases[] = {
        {"rewarded video watched", "rewardedVideo", engine::ShowResult::Finished, true, true},
        {"rewarded video skipped", "rewardedVideo", engine::ShowResult::Skipped, false, false},
        {"rewarded video failed", "rewardedVideo", engine::ShowResult::Failed, false, false},
        {"interstitial watched", "interstitialA", engine::ShowResult::Finished, true, false},
        {"interstitial skipped", "interstitialA", engine::ShowResult::Skipped, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        engine::Advertisement::ScriptPlacement(c.placement, {true, c.result, 0.5});
        const bool reward = std::string(c.placement) == "rewardedVideo";
        ASSERT_TRUE(reward ? ads->ShowRewardedVideo() : ads->ShowInterstitial());
        rt.Frame(0.25f);
        EXPECT_TRUE(seen.empty());  // the show lasts its duration
        for (int i = 0; i < 4; ++i)
            rt.Frame(0.25f);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].finished, c.finished);
        EXPECT_EQ(seen[0].reward, c.withReward ? rewardRecord : nullptr);
    }
    // Not ready: nothing is shown and the screen hears nothing.
    seen.clear();
    engine::Advertisement::ScriptPlacement("rewardedVideo", {false, engine::ShowResult::Finished, 0});
    engine::Advertisement::ScriptPlacement("interstitialA", {false, engine::ShowResult::Finished, 0});
    EXPECT_FALSE(ads->IsRewardVideoReady());
    EXPECT_FALSE(ads->ShowRewardedVideo());
    EXPECT_FALSE(ads->ShowInterstitial());
    for (int i = 0; i < 10; ++i)
        rt.Frame(0.25f);
    EXPECT_TRUE(seen.empty());
}

TEST_F(RewardClocksTest, RateUsStopsForGoodAfterAnAcceptOrADecline) {
    MsgRateResponse::Add(logic, &GameLogic::OnRateResponse);
    using R = MsgRateResponse::RESPONSE;
    struct Case {
        R answer;
        bool canShowAfter;
        int saves;
    };
    for (const Case& c :
         {Case{R::R_LATER, true, 0}, Case{R::R_DECLINED, false, 1}, Case{R::R_ACCEPTED, false, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        P().mCanShowRateUs = true;
        logic->RequestShowRateUs(true);
        ASSERT_TRUE(logic->NeedShowRateUs());
        const int32_t version = P().mVersion;
        MsgRateResponse::Send(c.answer);
        EXPECT_EQ(P().mCanShowRateUs, c.canShowAfter);
        EXPECT_EQ(logic->NeedShowRateUs(), c.canShowAfter);
        EXPECT_EQ(P().mVersion, version + c.saves);
    }
}

}  // namespace
