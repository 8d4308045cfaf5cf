// The top bar as the medals screen carries it, against the shipped ranks and missions catalogues:
// rank texts and emblem for the profile's star total, currencies rolled after a profile change
// (set at once while the bar is hidden), the back key, the return address handed to the supply
// screen, the video countdown, and the developer silver button that only developer mode has.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/Device.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/Advertisement.hpp"
#include "engine/platform/LocalClock.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/Sprite.hpp"
#include "framework/messages/Messages.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/AdManager2.hpp"
#include "game/services/GameServices.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/crates/MenuSupplyDrop.hpp"
#include "ui/frame/MenuDialogNotification.hpp"
#include "ui/frame/MenuTopBar.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/options/MenuOptions.hpp"

namespace {

const std::string kBar = "MenuMedals/Canvas/TopBar";

class MenuTopBarTest : public ScreenTest {
protected:
    void SetUp() override {
        BuildMain();
        AddClock();
        ASSERT_NE(RanksInfoList::CreateFromResource("Databases/Ranks"), nullptr);
        ASSERT_NE(MissionInfoList::CreateFromResource("Databases/Missions"), nullptr);
        logic->mRankSprites = engine::SpriteSheets::LoadAll("UI/Ranks");
        AddStandIn(ScreenNames::MenuMain);
    }
    // The time override and the platform state are not owned by the fixture's objects, so they are
    // cleared by hand before the base teardown.
    void TearDown() override {
        GameServices::ClearDeviceTimeOverride();
        engine::Platform::ResetForTests();
        ScreenTest::TearDown();
    }
    // Waits until the opening is over and then stores the bar. An ASSERT that fails here leaves
    // only this helper, not the test that called it.
    void Open() {
        ASSERT_NE(manager->Push(ScreenNames::MenuMedals), nullptr);
        driver.Wait(30);
        bar = engine::UiDriver::Find(kBar)->GetComponent<MenuTopBar>();
    }
    // Returns the text without its style markup; use GetText where the tags themselves matter.
    static std::string Text(const std::string& node) {
        return engine::UiDriver::GetParsedText(kBar + "/" + node);
    }
    // Stars 0..3 of missions in order until the profile holds `stars`.
    void GiveStars(int stars) {
        // Four stars fill a mission, and five missions move the first index on. For i = 27 the
        // call is AwardStar(1, 1, 3): 27 / 20 = 1, 6 % 5 = 1, 27 % 4 = 3. The profile must hold no
        // stars beforehand, or the total checked at the end is too high.
        Profile& profile = logic->GetProfile();
        for (int i = 0; i < stars; ++i)
            profile.AwardStar(i / 20, (i / 4) % 5, i % 4);
        ASSERT_EQ(profile.CalcTotalStars(), stars);
    }

    // Null until Open has run; the rank test uses that to open the bar only once.
    MenuTopBar* bar = nullptr;
};

TEST_F(MenuTopBarTest, RankTextsAndEmblemFollowTheStarTotal) {
    // Taken from the controller rather than written as a number, so the test still holds when
    // missions are added.
    const int avail = logic->GetTotalStarsAvail();
    struct Case {
        int stars;
        Profile::LANGUAGE language;
        const char* table;  // the same language's term table
        size_t emblems;     // rank sprites given to the controller
        const char* name;
        const char* rank;
        const char* bonus;
        const char* next;
        const char* emblem;
    };
    // Promotion texts count the stars still missing: 5 stars plus 5 reach the next rank at 10, and
    // 20 plus 12 reach it at 32. The emblem index is the rank minus one, so rank 4 shows Rank03.
    // The last case has only three sprites for rank 15, and the index stops at the last of them,
    // Rank02.
    const Case cases[] = {
        {0, Profile::ENGLISH, "English", 15, "Cadet", "Rank 1", "Rank bonus 0%", "Promotion in 4 stars",
         "Rank00"},
        {5, Profile::FRENCH, "French", 15, "Aviateur", "Grade 2", "Bonus de grade 5%",
         "Promotion dans 5 étoiles", "Rank01"},
        {20, Profile::GERMAN, "German", 15, "Feldwebel", "Rang 4", "Rangbonus 15%",
         "Beförderung in 12 Sternen", "Rank03"},
        {400, Profile::ENGLISH, "English", 3, "General", "Rank 15", "Rank bonus 100%", "Highest rank reached",
         "Rank02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Drops the stars of the case before, because GiveStars expects to start from none.
        logic->GetProfile().mMission = {};
        GiveStars(c.stars);
        logic->GetProfile().mLanguage = c.language;
        engine::Localization::SetLanguage(c.table);
        // Loaded anew for each case, since resize may have cut the list in an earlier one.
        logic->mRankSprites = engine::SpriteSheets::LoadAll("UI/Ranks");
        logic->mRankSprites.resize(c.emblems);
        // Only the first case opens the bar. The later ones must reach the texts through the
        // message alone, which shows that an open bar follows the profile and the language.
        if (!bar) Open();
        MsgProfileChanged::Send();
        EXPECT_EQ(Text("RankName"), c.name);
        EXPECT_EQ(Text("Rank"), c.rank);
        EXPECT_EQ(Text("RankBonus"), c.bonus);
        EXPECT_EQ(Text("NextRank"), c.next);
        EXPECT_EQ(Text("Stars"), std::to_string(c.stars) + " / " + std::to_string(avail));
        EXPECT_EQ(engine::UiDriver::GetSpriteName(kBar + "/RankImage"), c.emblem);
    }
    // The bonus keeps the "RANK" style of the text style sheet.
    EXPECT_NE(engine::UiDriver::GetText(kBar + "/RankBonus").find("<style=\"RANK\">100%</style>"),
              std::string::npos);
}

// A factor of 1.125 is a bonus of 12.5, which goes to the even 12, while 1.375 gives 37.5 and goes
// to 38. Both factors are exact in a float, so these are true halves.
TEST(MenuTopBarRounding, TheRankBonusRoundsHalvesToEven) {
    const std::pair<float, int> cases[] = {{1.0f, 0}, {1.05f, 5}, {1.125f, 12}, {1.375f, 38}, {2.0f, 100}};
    for (const auto& [factor, percent] : cases)
        EXPECT_EQ(MenuTopBar::RankBonusPercent(factor), percent) << factor;
}

TEST_F(MenuTopBarTest, CurrenciesRollAfterAProfileChangeAndAreSetWhileHidden) {
    Open();
    Profile& profile = logic->GetProfile();
    EXPECT_EQ(Text("Silver"), "1,000");
    EXPECT_EQ(Text("Gold"), "250");
    // With no drops waiting the plain crate shows; the two drops set below swap it for the full
    // one.
    EXPECT_TRUE(engine::UiDriver::IsActive(kBar + "/BtnCrate/Crate"));
    EXPECT_FALSE(engine::UiDriver::IsActive(kBar + "/BtnCrate/CrateFull"));

    profile.mSilver = 12345;
    profile.mGold = 300;
    profile.mDrops = 2;
    MsgProfileChanged::Send();
    // Read straight after the message, before any time passes: the old number is still there
    // because the roll has yet to run.
    EXPECT_EQ(Text("Silver"), "1,000") << "an active bar rolls to the new value";
    driver.Wait(30);
    EXPECT_EQ(Text("Silver"), "12,345");
    EXPECT_EQ(Text("Gold"), "300");
    EXPECT_EQ(Text("BtnCrate/Drops"), "2");
    EXPECT_FALSE(engine::UiDriver::IsActive(kBar + "/BtnCrate/Crate"));
    EXPECT_TRUE(engine::UiDriver::IsActive(kBar + "/BtnCrate/CrateFull"));

    // Closing hides the bar but keeps its object, which still receives the next message.
    ASSERT_TRUE(driver.Tap("MenuMedals/Canvas/BtnOk").ok);  // the bar's screen closes
    profile.mSilver = 50;
    MsgProfileChanged::Send();
    // No Wait comes before this check, so a value that rolled would fail it.
    EXPECT_EQ(Text("Silver"), "50") << "a hidden bar shows the new value at once";
}

TEST_F(MenuTopBarTest, TheBackKeyActsOnlyWhileTheBarsScreenHasInput) {
    engine::ScriptedInput keys;
    // The input system is given a pointer to a local object, so the source is set back to null
    // before the test returns.
    engine::Input::SetSource(&keys);
    Open();
    ASSERT_NE(PushScreenAs<MenuDialogNotification>(ScreenNames::MenuDialogNotification), nullptr);
    // The dialog now lies over the medals screen, which is still visible but has no input.
    keys.At(0).Tap(engine::KeyCode::Escape);
    driver.Wait(3);
    EXPECT_EQ(TopName(), ScreenNames::MenuDialogNotification) << "a covered screen ignores the back key";

    // With the dialog gone the medals screen has input again, and the same key now closes it.
    manager->Pop();
    keys.At(0).Tap(engine::KeyCode::Escape);
    driver.Wait(3);
    EXPECT_EQ(TopName(), ScreenNames::MenuMain) << "the back key presses the bar's Back button";
    engine::Input::SetSource(nullptr);
}

TEST_F(MenuTopBarTest, SupplyAndOptionsScreensAreGivenTheirReturnAddress) {
    Open();

    ASSERT_TRUE(driver.Tap(kBar + "/BtnCrate").ok);
    EXPECT_EQ(TopName(), ScreenNames::MenuSupplyDrop);
    auto* supply = ScreenAs<MenuSupplyDrop>(manager->FindMenu(ScreenNames::MenuSupplyDrop));
    ASSERT_NE(supply, nullptr);
    // The supply screen keeps its return address in the instance, whereas the options screen below
    // keeps it in a static member.
    EXPECT_EQ(supply->mNextMenu, ScreenNames::MenuMedals);
    EXPECT_FALSE(engine::UiDriver::IsActive("MenuMedals/Canvas"));

    manager->Pop();
    // Tapping the crate closed the medals screen, so it has to be pushed again for the second
    // button.
    manager->Push(ScreenNames::MenuMedals);
    driver.Wait(30);
    ASSERT_TRUE(driver.Tap(kBar + "/BtnOptions").ok);
    EXPECT_EQ(TopName(), ScreenNames::MenuOptions);
    EXPECT_EQ(MenuOptions::gNextMenu, ScreenNames::MenuMedals) << "the options screen comes back here";
    // A count of one shows that the options screen replaced the medals screen and was not stacked
    // on top of it.
    EXPECT_EQ(manager->menuRootStack.Count(), 1);
}

TEST_F(MenuTopBarTest, TheVideoCountdownShowsTheTimeLeftUntilTheNextVideo) {
    // A fixed time keeps the countdown from moving between setting a case and reading its text.
    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1'780'000'000));
    GameServices::OverrideDeviceTime(now);
    logic->mAdRewardTime = 600;
    Open();
    // Builds the profile's date text for a moment some seconds before the fixed time. It is
    // converted to the device's local zone first, because the profile's text carries local date
    // and time fields and no zone.
    const auto claimedAt = [&](int secondsAgo) {
        const engine::LocalDateTime local = engine::DeviceClock::Zone().ToLocal(
            std::chrono::time_point_cast<std::chrono::milliseconds>(now - std::chrono::seconds(secondsAgo)));
        Profile::DateTime when;
        when.year = local.year;
        when.month = local.month;
        when.day = local.day;
        when.hour = local.hour;
        when.minute = local.minute;
        when.second = local.second;
        return Profile::FormatDateTime(when);
    };
    struct Case {
        std::string last;
        const char* shown;
    };
    // With an interval of 600 seconds, a video 100 seconds ago leaves 500, shown as 00:08:20, and
    // one 599 seconds ago leaves 1. At exactly 600 nothing is left, and the text turns to
    // availability, as it does for an empty date. No video is ready in this test, hence NOT READY.
    const Case cases[] = {{claimedAt(100), "00:08:20"},
                          {claimedAt(599), "00:00:01"},
                          {claimedAt(600), "NOT READY"},
                          {"", "NOT READY"}};
    for (const Case& c : cases) {
        logic->GetProfile().mLastAdForGold = c.last;
        // No message is sent here: the bar picks up the changed date in its own update.
        driver.Wait();
        EXPECT_EQ(Text("BtnWatchAdForGold/FreeSpinTime"), c.shown) << c.last;
    }
}

TEST_F(MenuTopBarTest, TheSilverButtonExistsOnlyInDeveloperMode) {
    Open();
    // Find gives null, so outside developer mode the button is gone rather than just inactive.
    EXPECT_EQ(engine::UiDriver::Find(kBar + "/BtnSilver"), nullptr);
    manager->Pop();

    engine::Device::SetDeveloperMode(true);
    // A fresh bar (a fresh set of screens) wakes in developer mode.
    engine::DestroyImmediate(menus);
    menus = engine::GameObject::Create("Menus2");
    menus->AddComponent<ScreenRegistry>();
    AddStandIn(ScreenNames::MenuMain);
    Open();
    ASSERT_TRUE(driver.Tap(kBar + "/BtnSilver").ok);
    // The tap takes the silver from the starting 1,000 to 2,000.
    EXPECT_EQ(logic->GetProfile().mSilver, 2000);
    EXPECT_EQ(Text("Silver"), "2,000");
}

}  // namespace

namespace {

TEST_F(MenuTopBarTest, ThePrizeWheelOpensOnlyAfterAFinishedVideo) {
    engine::GameObject* adsObject = engine::GameObject::Create("Ads");
    // Kept inactive until the game id is set, so that the ad manager wakes with it in place.
    adsObject->SetActive(false);
    adsObject->AddComponent<AdManager2>()->mGameId = "test-game";
    adsObject->SetActive(true);
    Zenn::MenuRoot* shipped = manager->FindMenu(ScreenNames::MenuAdReward);
    MenuBase* wheel = shipped ? shipped->Menu() : AddStandIn(ScreenNames::MenuAdReward);
    Open();
    struct Case {
        bool ready;         // a rewarded video is ready
        bool intervalOver;  // the time between videos has passed
        engine::ShowResult result;
        int shows;  // videos shown for the tap
        bool wheelOpens;
        const char* label;  // the availability text before the tap
    };
    // Only a finished video opens the wheel; a skipped or failed one is shown but earns nothing.
    // Without a ready video, or before the interval is over, the tap shows none. The last label is
    // null because that text is a countdown that depends on the current time.
    const Case cases[] = {
        {true, true, engine::ShowResult::Finished, 1, true, "AVAILABLE"},
        {true, true, engine::ShowResult::Skipped, 1, false, "AVAILABLE"},
        {true, true, engine::ShowResult::Failed, 1, false, "AVAILABLE"},
        {false, true, engine::ShowResult::Finished, 0, false, "NOT READY"},
        {true, false, engine::ShowResult::Finished, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ready << c.intervalOver << engine::ShowResultName(c.result));
        // A wheel left open by the case before would make the state check below meaningless. It is
        // closed by name because it is not on the stack that Pop works on.
        if (wheel->state != MenuBase::State::CLOSED) manager->Close(ScreenNames::MenuAdReward);
        engine::Advertisement::ScriptPlacement(AdManager2::REWARD_PLACEMENT, {c.ready, c.result, 0.05});
        // An empty date means no video was watched, so there is nothing to wait for. A date in
        // 2099 lies ahead of the clock and keeps the interval running.
        logic->GetProfile().mLastAdForGold =
            c.intervalOver ? "" : Profile::FormatDateTime(Profile::DateTime{2099, 1, 1, 0, 0, 0});
        driver.Wait();
        if (c.label) {
            EXPECT_EQ(Text("BtnWatchAdForGold/FreeSpinTime"), c.label);
        }
        // The count goes on across cases, so the difference from before the tap is compared.
        const int before = engine::Advertisement::ShowCount(AdManager2::REWARD_PLACEMENT);
        ASSERT_TRUE(driver.Tap(kBar + "/BtnWatchAdForGold").ok);
        driver.Wait(30);  // the video plays and ends
        EXPECT_EQ(engine::Advertisement::ShowCount(AdManager2::REWARD_PLACEMENT) - before, c.shows);
        EXPECT_EQ(wheel->state != MenuBase::State::CLOSED, c.wheelOpens);
        EXPECT_EQ(TopName(), ScreenNames::MenuMedals) << "the wheel opens outside the stack";
        // Holds for the cases without a video too: no callback may be left behind that a later
        // video could call.
        EXPECT_FALSE(static_cast<bool>(AdManager2::Instance()->mOnAdComplete))
            << "the bar's callback is gone";
    }
}

}  // namespace
