// The daily reward, the prize wheel, the advert screen and the rating dialog on their shipped
// layouts, worked through the UI driver: the daily cycle across local days with the currency and the
// save, the wheel's draw, spin and prize, adverts that finish, are skipped, fail or never answer,
// and the three rating answers.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Device.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Advertisement.hpp"
#include "engine/platform/LocalClock.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/PlatformSettings.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AdsInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/profile/ProfileFiles.hpp"
#include "game/services/AdManager2.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/rewards/MenuAdReward.hpp"
#include "ui/rewards/MenuAds.hpp"
#include "ui/rewards/MenuDailyRewards.hpp"
#include "ui/rewards/UiDailyRewardItem.hpp"

namespace {

// Builds a wall-clock time with no zone attached; SetLocalNow gives it its meaning in the device's
// zone. The seconds keep their default.
engine::LocalDateTime At(int y, int mo, int d, int h, int mi = 0) {
    engine::LocalDateTime l;
    l.year = y;
    l.month = mo;
    l.day = d;
    l.hour = h;
    l.minute = mi;
    return l;
}

// Shared ground for the reward tests: the main stage with its game logic, a clock that moves only
// when a test sets it, and a fixed time zone, so that day changes fall where the test puts them.
// The daily reward, wheel and advert fixtures build on it.
class RewardScreensTest : public ScreenTest {
protected:
    // The order matters. The platform is reset first so that nothing set by an earlier test
    // remains, the zone is named before SetLocalNow converts with it, and the clock stands at 9:00
    // on 10 March before BuildMain creates anything that may read the time.
    void SetUp() override {
        engine::Platform::ResetForTests();
        engine::DeviceClock::SetTimeZone(engine::TimeZone::Named("Europe/Berlin"));
        clock = std::make_shared<engine::FixedLocalClock>(engine::UtcTime{});
        engine::DeviceClock::SetClock(clock);
        SetLocalNow(At(2026, 3, 10, 9));
        BuildMain();
        AddStandIn(ScreenNames::MenuMain);
        AddStandIn(ScreenNames::MenuMissions);
        engine::GameObject::Create("Time")->AddComponent<ZennTime>();  // the UI clock of the count-ups
        // A rank list that is already there is kept. The daily reward tests need one, since silver
        // is multiplied by the factor of the current rank.
        if (!logic->mRankInfoList)
            logic->mRankInfoList = RanksInfoList::CreateFromResource("Databases/Ranks");
    }
    void TearDown() override {
        engine::Platform::ResetForTests();
        ScreenTest::TearDown();
    }
    // The clock holds UTC, so local time is converted through the current zone. In March before
    // the change to summer time Berlin is one hour ahead: 9:00 local is stored as 8:00 UTC.
    void SetLocalNow(const engine::LocalDateTime& local) {
        clock->Set(engine::DeviceClock::Zone().FromLocal(local));
    }
    Profile& P() { return logic->GetProfile(); }
    // The profile as saved in the save folder.
    Profile Saved() {
        // Reads the file afresh on each call, so a check against it proves what was written and
        // not just what is in memory. A failed load is reported but does not stop the test.
        Profile saved;
        EXPECT_EQ(saved.LoadFromJsonFile(Folder() + ProfileFiles::PROFILE_FILE, true),
                  Profile::FileLoad::LOADED);
        return saved;
    }
    // Days count from 1 here, as in the layout: Card(2, "/Day") gives
    // "MenuDailyReward/Canvas/Cards/Day2/Day". The screen's mRewardId counts from 0.
    static std::string Card(int day, const std::string& rest = "") {
        return "MenuDailyReward/Canvas/Cards/Day" + std::to_string(day) + rest;
    }

    // Shared with DeviceClock, so setting it here moves the time for everything that asks the
    // device.
    std::shared_ptr<engine::FixedLocalClock> clock;
};

// ---- daily reward ----

class DailyRewardTest : public RewardScreensTest {
protected:
    // The main menu's route: the pending day from the calendar, then the reward screen in its place.
    MenuDailyRewards* OpenFromMainMenu() {
        P().mLastSyncDate =
            Profile::FormatDateTime(Profile::DateTime{2099, 1, 1, 0, 0, 0});  // no sync screen
        logic->mNeedsProfileSync = false;
        manager->Push(ScreenNames::MenuMain);
        driver.Wait(30);
        // Has to run before the tap: the missions button chooses between the reward screen and the
        // campaign list by the day found pending here.
        logic->CheckDailyReward();
        EXPECT_TRUE(driver.Tap("MenuMain/Canvas/Buttons/BtnMissions").ok)
            << driver.CanTouch("MenuMain/Canvas/Buttons/BtnMissions").reason;
        driver.Wait(30);  // past the fade-in: paid
        // Null is a valid outcome and not a failure: the same-day check expects it, with the
        // campaign list on top instead.
        if (TopName() != ScreenNames::MenuDailyReward) return nullptr;
        return ScreenAs<MenuDailyRewards>(manager->Top());
    }
};

// Walks one profile through four moments: 10 March pays day 1 (100 silver), later that day pays
// nothing, 11 March pays day 2 (150 more, 250 in all), and 13 March starts again at day 1.
// Balances are compared with the starting values, so a payment made twice would show.
TEST_F(DailyRewardTest, TheCycleAcrossLocalDaysPaysTheDayOnceAndSavesOnce) {
    // Rank factor 1 on a fresh profile: silver is paid at the day's value.
    ASSERT_FLOAT_EQ(logic->GetCurrentRankFactor(), 1.0f);
    const int32_t silver0 = P().mSilver;
    const int32_t gold0 = P().mGold;

    // The first claim ever is day 1.
    MenuDailyRewards* screen = OpenFromMainMenu();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mRewardId, 0);
    EXPECT_EQ(P().mSilver, silver0 + 100);
    // Zero means that no day is pending: the claim has used it up, so opening the menu again
    // cannot pay it a second time.
    EXPECT_EQ(logic->mNeedAward, 0);
    EXPECT_EQ(engine::UiDriver::GetText(Card(1, "/Day")), "Today");
    EXPECT_EQ(engine::UiDriver::GetText(Card(2, "/Day")), "Day 2");
    EXPECT_EQ(engine::UiDriver::GetText(Card(5, "/Day")), "Day 5");
    Profile saved = Saved();
    EXPECT_EQ(saved.mSilver, P().mSilver) << "the payment is in the save";
    EXPECT_FALSE(saved.mLastBonusDate.empty()) << "the claim is in the save";
    // Equal versions show that the file holds the latest state, with no newer save existing only
    // in memory.
    EXPECT_EQ(saved.mVersion, P().mVersion);

    // OK goes on to the campaign list.
    ASSERT_TRUE(driver.Tap("MenuDailyReward/Canvas/BtnOk").ok);
    driver.Wait(30);
    EXPECT_EQ(TopName(), ScreenNames::MenuMissions);
    // OpenFromMainMenu pushes a new MenuMain on each call, so the screen left on top is taken off
    // first.
    manager->Pop();

    // The same day later: nothing pending, the main menu goes straight to the campaign list.
    SetLocalNow(At(2026, 3, 10, 23, 59));
    EXPECT_EQ(OpenFromMainMenu(), nullptr);
    EXPECT_EQ(TopName(), ScreenNames::MenuMissions);
    manager->Pop();

    // After midnight: day 2, day 1 marked claimed; the profile saved exactly once for it.
    SetLocalNow(At(2026, 3, 11, 0, 5));
    // Read before the menu opens, because the payment and its save happen while the screen comes
    // up.
    const int32_t version = P().mVersion;
    screen = OpenFromMainMenu();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mRewardId, 1);
    EXPECT_EQ(P().mSilver, silver0 + 100 + 150);
    EXPECT_EQ(P().mVersion, version + 1) << "paid and claimed in one save";
    EXPECT_TRUE(engine::UiDriver::IsActive(Card(1, "/Claimed")));
    EXPECT_FALSE(engine::UiDriver::IsActive(Card(2, "/Claimed")));
    EXPECT_FALSE(engine::UiDriver::IsActive(Card(3, "/Claimed")));
    ASSERT_TRUE(driver.Tap("MenuDailyReward/Canvas/BtnOk").ok);
    driver.Wait(30);
    manager->Pop();

    // A missed day restarts the cycle at day 1.
    SetLocalNow(At(2026, 3, 13, 12));
    screen = OpenFromMainMenu();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mRewardId, 0);
    // Days 1 and 2 pay silver only, so the gold has not moved through the whole walk.
    EXPECT_EQ(P().mGold, gold0);
}

TEST_F(DailyRewardTest, RankFactorMultipliesSilverButNotDayFiveGold) {
    // Enough stars for a rank whose factor is above 1.
    for (int m = 0; m < 300 && logic->GetCurrentRankFactor() <= 1.0f; ++m)
        for (int s = 0; s < 4; ++s)
            P().mMission[static_cast<size_t>(m)].mStars[static_cast<size_t>(s)] = true;
    const float factor = logic->GetCurrentRankFactor();
    ASSERT_GT(factor, 1.0f);
    struct Case {
        int day;    // pending day 1..5
        bool gold;  // paid in gold
    };
    for (const Case c : {Case{3, false}, Case{5, true}}) {
        SCOPED_TRACE(c.day);
        manager->Push(ScreenNames::MenuMain);
        // Sets the pending day directly instead of going through the calendar. It must be in place
        // before the reward screen opens, as must the balances noted below, since the screen pays
        // by itself.
        logic->mNeedAward = c.day;
        const int32_t silver = P().mSilver;
        const int32_t gold = P().mGold;
        MenuDailyRewards* screen = ReplaceScreenAs<MenuDailyRewards>(ScreenNames::MenuDailyReward);
        ASSERT_NE(screen, nullptr);
        driver.Wait(200);  // the whole count-up
        // The table counts from 0, so day 3 is found at index 2.
        const int32_t value = screen->mRewardValues[static_cast<size_t>(c.day - 1)];
        if (c.gold) {
            EXPECT_EQ(P().mGold, gold + value);
            EXPECT_EQ(P().mSilver, silver);
            EXPECT_TRUE(engine::UiDriver::IsActive(Card(5, "/Gold")));
            EXPECT_FALSE(engine::UiDriver::IsActive(Card(5, "/Silver")));
            EXPECT_EQ(engine::UiDriver::GetText(Card(5, "/Reward")), std::to_string(value));
        } else {
            // The greater-than check makes sure that the factor really changes this value;
            // otherwise a screen that ignored the rank would pass too.
            const int32_t paid = logic->CalcMultipliedValue(static_cast<float>(value));
            EXPECT_GT(paid, value);
            EXPECT_EQ(P().mSilver, silver + paid);
            EXPECT_EQ(P().mGold, gold);
            EXPECT_EQ(engine::UiDriver::GetText(Card(c.day, "/Reward")), std::to_string(paid))
                << "the card counts up to the rank value";
            EXPECT_TRUE(engine::UiDriver::IsActive(Card(1, "/Claimed")));
            EXPECT_TRUE(engine::UiDriver::IsActive(Card(2, "/Claimed")));
        }
        ASSERT_TRUE(driver.Tap("MenuDailyReward/Canvas/BtnOk").ok);
        driver.Wait(30);
        manager->Pop();
    }
}

// ---- the prize wheel ----

class PrizeWheelTest : public RewardScreensTest {
protected:
    // Finds the wheel even while it is closed, so a test can set it up before opening. It is an
    // overlay, shown with Open and Close and not with Push and Pop.
    MenuAdReward* Wheel() { return ScreenAs<MenuAdReward>(manager->FindMenu(ScreenNames::MenuAdReward)); }
    // The spot is set before Open because the draw is made on opening. Tests that do not care
    // where the wheel stops pass -1.
    MenuAdReward* OpenWheel(int forceSpot) {
        MenuAdReward* wheel = Wheel();
        if (!wheel) return nullptr;
        wheel->mForceSpot = forceSpot;
        manager->Open(ScreenNames::MenuAdReward);
        driver.Wait(2);
        return wheel;
    }
    // Holds the spin button for frames, releases it, then lets the wheel come to rest.
    void Spin(int holdFrames) {
        ASSERT_TRUE(driver.Press("MenuAdReward/Canvas/BtnSpin").ok);
        driver.Wait(holdFrames);
        ASSERT_TRUE(driver.Release().ok);
        // Waits one frame at a time until the prize panel appears. The limit of 2000 frames turns
        // a wheel that never stops into a failed check in the caller instead of an endless loop.
        for (int i = 0; i < 2000 && !engine::UiDriver::IsActive("MenuAdReward/Canvas/Prize"); ++i)
            driver.Wait(1);
    }
    // Tiles count from 0 and are named with two digits: Tile(3, "/Name") ends in "Tile03/Name".
    static std::string Tile(int i, const std::string& rest) {
        char name[8];
        std::snprintf(name, sizeof name, "%02d", i);
        return "MenuAdReward/Canvas/Wheel/Spinner/Tile" + std::string(name) + rest;
    }
};

TEST_F(PrizeWheelTest, AForcedSpotStopsThereAndPaysItsPrize) {
    P().mLanguage = Profile::GERMAN;
    // The expected prizes come from the same table that the wheel reads, and their order is the
    // tile order: entry 5 is the prize on tile 5. The size check guards the indexing below.
    const std::vector<const PurchasablesInfo*> prizes =
        PurchasablesInfoList::CreateFromResource("Databases/Purchasable")
            ->FindItemsByCat(MenuAdReward::kCategory);
    ASSERT_EQ(prizes.size(), 12u);
    struct Case {
        int spot;
        int holdFrames;  // a short hold releases during the spin-up: the wheel stops by itself
    };
    for (const Case c : {Case{2, 150}, Case{1, 10}, Case{5, 150}}) {
        SCOPED_TRACE(c.spot);
        const PurchasablesInfo& prize = *prizes[static_cast<size_t>(c.spot)];
        MenuAdReward* wheel = OpenWheel(c.spot);
        ASSERT_NE(wheel, nullptr);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(engine::UiDriver::GetText(Tile(i, "/Name")),
                      prizes[static_cast<size_t>(i)]->mShortNameG);
        EXPECT_FALSE(engine::UiDriver::IsActive("MenuAdReward/Canvas/Prize"));
        Spin(c.holdFrames);
        ASSERT_TRUE(engine::UiDriver::IsActive("MenuAdReward/Canvas/Prize"));
        EXPECT_EQ(wheel->mSpinState, MenuAdReward::SPINNER_STATE::IDLE);
        // Checks the angle at which the wheel came to rest, so the tile the player sees under the
        // pointer agrees with the prize paid.
        EXPECT_EQ(MenuAdReward::TileAt(wheel->CurrentAngle()), c.spot);
        EXPECT_TRUE(engine::UiDriver::IsActive(Tile(c.spot, "/Highlight")));
        EXPECT_EQ(engine::UiDriver::GetText("MenuAdReward/Canvas/Prize/Name"), prize.mNameG);

        // Noted after the spin and before OK, because the prize is paid by the button. The bonus
        // is cleared so that its new value can come only from this prize and not from the case
        // before.
        const int32_t silver = P().mSilver, gold = P().mGold, drops = P().mDrops;
        P().mPctBonus = 0;
        ASSERT_TRUE(driver.Tap("MenuAdReward/Canvas/Prize/BtnOk").ok);
        driver.Wait(2);
        EXPECT_EQ(P().mSilver, silver + prize.mAwardSilver);
        EXPECT_EQ(P().mGold, gold + prize.mAwardGold);
        EXPECT_EQ(P().mDrops, drops + prize.mAwardDrops);
        EXPECT_EQ(P().mPctBonus, static_cast<int32_t>(prize.mFloat1));
        EXPECT_FALSE(P().mLastAdForGold.empty());
        EXPECT_EQ(Saved().mSilver, P().mSilver);
        EXPECT_EQ(wheel->state, MenuBase::State::CLOSED) << "OK closes the overlay";
    }
}

// The weights add up to 100, so 600 draws should give about 300, 180 and 120 wins. The standard
// deviation for the first tile is about 12, which puts the limits of 240 and 360 nearly five
// deviations away: chance alone will hardly ever fail the test.
TEST_F(PrizeWheelTest, TheDrawFollowsTheWeights) {
    // Weights 50, 30, 20 and zeros: a zero never wins, the first tile about half of the time.
    std::string json = "[";
    const int weights[12] = {50, 30, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i)
        json += std::string(i ? "," : "") + "{\"uuid\":" + std::to_string(30001000 + i * 1000) +
                ",\"cat\":30,\"enabled\":true,\"namee\":\"P" + std::to_string(i) +
                "\",\"dropcontribution\":" + std::to_string(weights[i]) + ",\"awardsilver\":1}";
    json += "]";
    ASSERT_NE(PurchasablesInfoList::CreateFromJson(json), nullptr);
    MenuAdReward* wheel = Wheel();
    ASSERT_NE(wheel, nullptr);
    int counts[12] = {};
    // Each opening makes a new draw and mSpot holds it at once, so no spin and no frames are
    // needed.
    for (int n = 0; n < 600; ++n) {
        manager->Open(ScreenNames::MenuAdReward);
        ++counts[wheel->mSpot];
        manager->Close(ScreenNames::MenuAdReward);
    }
    EXPECT_GT(counts[0], 240);
    EXPECT_LT(counts[0], 360);
    EXPECT_GT(counts[2], 60);
    for (int i = 3; i < 12; ++i)
        EXPECT_EQ(counts[i], 0) << i;
}

// Two tables are refused: twelve prizes whose weights add up to 0, which leaves nothing to draw
// from, and thirteen prizes for twelve tiles. In both cases the wheel stays usable with the prizes
// it had.
TEST_F(PrizeWheelTest, ABadPrizeTableIsRefusedAndTheLastGoodOneKept) {
    MenuAdReward* wheel = OpenWheel(-1);
    ASSERT_NE(wheel, nullptr);
    // A copy of the pointer list. The comparison below is by pointer, so it proves that the same
    // records are still in use, not merely equal ones.
    const std::vector<const PurchasablesInfo*> good = wheel->mPurchInfos;
    ASSERT_EQ(good.size(), 12u);
    manager->Close(ScreenNames::MenuAdReward);
    driver.Wait(2);

    auto table = [](int count, int weight) {
        std::string json = "[";
        for (int i = 0; i < count; ++i)
            json += std::string(i ? "," : "") + "{\"uuid\":" + std::to_string(30001000 + i * 1000) +
                    ",\"cat\":30,\"enabled\":true,\"namee\":\"Bad\",\"dropcontribution\":" +
                    std::to_string(weight) + ",\"awardgold\":1000}";
        return json + "]";
    };
    for (const std::string& bad : {table(12, 0), table(13, 5)}) {
        ASSERT_NE(PurchasablesInfoList::CreateFromJson(bad), nullptr);
        // Cleared for each table, so that the refusal found below belongs to this one.
        log.Clear();
        wheel = OpenWheel(-1);
        EXPECT_TRUE(log.Contains("wheel prize table refused"));
        ASSERT_EQ(wheel->mPurchInfos.size(), good.size());
        for (size_t i = 0; i < good.size(); ++i)
            EXPECT_EQ(wheel->mPurchInfos[i], good[i]);
        EXPECT_NE(engine::UiDriver::GetText(Tile(0, "/Name")), "Bad");
        EXPECT_TRUE(engine::UiDriver::IsActive("MenuAdReward/Canvas/BtnSpin"));
        manager->Close(ScreenNames::MenuAdReward);
        driver.Wait(2);
    }
}

// ---- the advert screen ----

class AdvertScreenTest : public RewardScreensTest {
protected:
    // The game id is set after the base set-up, which resets the platform, and before the advert
    // manager is created; the two frames give the new component time to start.
    void SetUp() override {
        RewardScreensTest::SetUp();
        engine::PlatformSettings::Current().adsGameId = "test-game";
        ads = engine::GameObject::Create("Ads")->AddComponent<AdManager2>();
        driver.Wait(2);
        gWatched = 0;
        MsgPlayerWatchedAd::Add(&OnWatched);
        AddStandIn(ScreenNames::MenuScramble);
    }
    void TearDown() override {
        MsgPlayerWatchedAd::Remove(&OnWatched);
        RewardScreensTest::TearDown();
    }
    static void OnWatched(const engine::Message&) { ++gWatched; }
    // Static because the handler is a plain function without an object. It outlives a test, so
    // SetUp sets it back to 0.
    static inline int gWatched = 0;
    // Puts the scramble list underneath, so that the advert screen has somewhere to return to when
    // it pops itself.
    MenuAds* PushAds() {
        manager->Push(ScreenNames::MenuScramble);
        driver.Wait(2);
        return PushScreenAs<MenuAds>(ScreenNames::MenuAds);
    }
    AdManager2* ads = nullptr;
};

TEST_F(AdvertScreenTest, RewardedVideoFinishedSkippedFailedOrNotReady) {
    const AdsInfo* award = ads->GetAdInfo("rewardedVideo");
    ASSERT_NE(award, nullptr);
    // A script says whether the placement is ready, how the advert ends and after how many
    // seconds. Only an advert that was ready and ran to its end pays.
    struct Case {
        const char* name;
        engine::PlacementScript script;
        bool paid;
    };
    const Case cases[] = {
        {"finished", {true, engine::ShowResult::Finished, 0.5}, true},
        {"skipped", {true, engine::ShowResult::Skipped, 0.5}, false},
        {"failed", {true, engine::ShowResult::Failed, 0.5}, false},
        {"not ready", {false, engine::ShowResult::Finished, 0.5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Advertisement::ScriptPlacement("rewardedVideo", c.script);
        // The bonus is cleared for each case; otherwise the one paid by the finished advert would
        // still be there and look like a payment for a skipped one.
        P().mPctBonus = 0;
        logic->mHasStartedMissionForAd = true;
        gWatched = 0;
        MenuAds* screen = PushAds();
        ASSERT_NE(screen, nullptr);
        screen->ShowRewardVideo();
        driver.Wait(60);
        EXPECT_EQ(TopName(), ScreenNames::MenuScramble) << "the advert screen popped itself";
        EXPECT_TRUE(manager->Top()->Menu()->IsInputActive()) << "input back on the screen below";
        EXPECT_EQ(P().mPctBonus, c.paid ? award->mPctBonus : 0);
        EXPECT_EQ(gWatched, c.paid ? 1 : 0);
        // The flag is checked only where an advert could start. With a placement that is not
        // ready, the test leaves its value open.
        if (c.script.ready) {
            EXPECT_FALSE(logic->mHasStartedMissionForAd);
        }
        if (c.paid) {
            EXPECT_EQ(Saved().mPctBonus, award->mPctBonus);
        }
        manager->Pop();
    }
}

// The advert is scripted to last ten million seconds, so no answer arrives during the test. The
// screen has to be left by its own time limit or by the button.
TEST_F(AdvertScreenTest, AnAdvertThatNeverAnswersTimesOutOrIsLeftWithBack) {
    engine::Advertisement::ScriptPlacement("rewardedVideo", {true, engine::ShowResult::Finished, 1e7});
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Back" : "time-out");
        MenuAds* screen = PushAds();
        ASSERT_NE(screen, nullptr);
        // Five seconds instead of the screen's own limit, set before the advert starts. After 30
        // frames the screen must still be open; the 360 frames waited later are six seconds at 60
        // frames a second, just past the limit.
        screen->mAnswerTimeout = 5;
        screen->ShowRewardVideo();
        driver.Wait(30);
        EXPECT_EQ(TopName(), ScreenNames::MenuAds);
        if (back) {
            ASSERT_TRUE(driver.Tap("MenuAds/Canvas/BtnOk").ok);
            driver.Wait(2);
        } else {
            driver.Wait(6 * 60);
        }
        EXPECT_EQ(TopName(), ScreenNames::MenuScramble);
        EXPECT_TRUE(manager->Top()->Menu()->IsInputActive());
        // The callback belongs to the screen that has just gone, so the manager must have let go
        // of it before an answer can arrive.
        EXPECT_EQ(ads->mOnAdComplete, nullptr) << "a late answer reaches no closed screen";
        manager->Pop();
        // The advert of this pass is still unanswered, so the next pass starts afresh in the order
        // used by SetUp: platform, game id, manager. The script is placed again after the reset,
        // and the ads member must point to the new manager because the old one is destroyed.
        engine::Platform::ResetForTests();
        engine::PlatformSettings::Current().adsGameId = "test-game";
        engine::DestroyImmediate(ads->GetGameObject());
        ads = engine::GameObject::Create("Ads")->AddComponent<AdManager2>();
        engine::Advertisement::ScriptPlacement("rewardedVideo", {true, engine::ShowResult::Finished, 1e7});
        driver.Wait(2);
    }
}

// ---- rating ----

TEST_F(RewardScreensTest, EachRatingAnswerPopsTheDialogAndIsSent) {
    // Routes the dialog's answer to the game logic. The registration holds a pointer to logic, so
    // it is taken back at the end of the test.
    MsgRateResponse::Add(logic, &GameLogic::OnRateResponse);
    // Later leaves the question open for another time, while the other two answers end it; only
    // BtnRate opens a page.
    struct Case {
        const char* button;
        bool keepsAsking;
        bool opensStore;
    };
    for (const Case c :
         {Case{"BtnLater", true, false}, Case{"BtnRate", false, true}, Case{"BtnNoThanks", false, false}}) {
        SCOPED_TRACE(c.button);
        // Set again for each button, since an earlier answer may have cleared it. The recorded
        // pages are emptied for the same reason, so the count below is for this button alone.
        P().mCanShowRateUs = true;
        engine::UrlOpener::ClearRecorded();
        manager->Push(ScreenNames::MenuMain);
        manager->Push(ScreenNames::MenuRateUs);
        driver.Wait(2);
        ASSERT_TRUE(driver.Tap(std::string("MenuRateUs/Canvas/Panel/") + c.button).ok);
        driver.Wait(2);
        EXPECT_EQ(TopName(), ScreenNames::MenuMain);
        EXPECT_EQ(P().mCanShowRateUs, c.keepsAsking);
        EXPECT_EQ(engine::UrlOpener::Recorded().size(), c.opensStore ? 1u : 0u);
        manager->Pop();
    }
    MsgRateResponse::Remove(logic, &GameLogic::OnRateResponse);
}

}  // namespace
