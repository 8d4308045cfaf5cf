// The scramble list on its shipped layout and the shipped shop, over a missions table of scrambles
// (the shipped missions hold none that can be flown yet; the tiles a test taps come first, on the
// first page): locks from stars and owned items, gold
// prices, buying from a locked tile, and the way to the scramble briefing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Device.hpp"
#include "engine/platform/Advertisement.hpp"
#include "engine/platform/PlatformSettings.hpp"
#include "framework/world/WorldManager.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/AdManager2.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/scramble/MenuScramble.hpp"

namespace {

// sc01 open to all; sc02 and sc03 opened by stars or their shop items (silver 1000 and 2000);
// sc04 by an item priced in gold; sc05 by stars only; sc06 by an item the shop does not hold.
constexpr const char* kMissions = R"([
  {"enabled":true,"uuid":"sc01","type":3,"reg":50,"seq":1,"starreq":0,"name":"Patrol","namef":"Patrouille",
   "scene0":"MissionScramble01","scene1":"World01","spritesheet":"UI/Scrambles"},
  {"enabled":true,"uuid":"sc02","type":3,"reg":50,"seq":2,"starreq":8,"purchasableuuid":27002000,"name":"Ring Run",
   "scene0":"ScrambleRingsEasy"},
  {"enabled":true,"uuid":"sc05","type":3,"reg":50,"seq":5,"starreq":40,"name":"Ground Attack"},
  {"enabled":true,"uuid":"sc06","type":3,"reg":50,"seq":6,"starreq":60,"purchasableuuid":27099000,"name":"Surface Patrol"},
  {"enabled":true,"uuid":"m0101","type":0,"reg":1,"seq":1,"name":"First Flight","scene0":"Mission0101"},
  {"enabled":true,"uuid":"sc03","type":3,"reg":50,"seq":3,"starreq":16,"purchasableuuid":27003000,"name":"Touch and Go",
   "scene0":"ScrambleTakeoffsLandings","scene1":"World04"},
  {"enabled":true,"uuid":"sc04","type":3,"reg":50,"seq":4,"starreq":25,"purchasableuuid":13006000,"name":"Blimp Pop"}
])";

class MenuScrambleTest : public ScreenTest {
protected:
    void SetUp() override {
        BuildMain();
        AddStandIn(ScreenNames::MenuMain);
        AddStandIn(ScreenNames::MenuScrambleObjectives);
        ASSERT_NE(MissionInfoList::CreateFromJson(kMissions), nullptr);
        ASSERT_NE(PurchasablesInfoList::CreateFromResource(MenuScramble::kPurchasables), nullptr);
    }
    void Open() {
        ASSERT_NE(manager->Push(ScreenNames::MenuScramble), nullptr);
        driver.Wait(30);
        screen = ScreenAs<MenuScramble>(manager->FindMenu(ScreenNames::MenuScramble));
        ASSERT_NE(screen, nullptr);
    }
    static std::string Tile(int seq, const std::string& rest = "") {
        return "MenuScramble/Canvas/View/Content/Scramble0" + std::to_string(seq) + rest;
    }
    static bool Locked(int seq) {
        return engine::UiDriver::Find(Tile(seq, "/Content/StarLock"))->ActiveSelf();
    }
    static bool Priced(int seq) {
        return engine::UiDriver::Find(Tile(seq, "/Content/BuyGroup"))->ActiveSelf();
    }
    // Selects a tile as a player does (the view's cached tiles are all in reach of the driver).
    void Select(int seq) { ASSERT_TRUE(driver.Tap(Tile(seq)).ok) << driver.CanTouch(Tile(seq)).reason; }
    static bool Owns(const Profile& p, uint32_t uuid) { return p.HasPurchasable(uuid); }

    MenuScramble* screen = nullptr;
};

TEST_F(MenuScrambleTest, TilesAreLockedByStarsAndOwnedItems) {
    Profile& profile = logic->GetProfile();
    profile.mLanguage = Profile::FRENCH;
    for (size_t m = 0; m < 2; ++m)  // 8 stars: sc02 opens by stars
        for (size_t star = 0; star < 4; ++star)
            profile.mMission[m].mStars[star] = true;
    profile.AddPurchasable(27003000, true);  // sc03 bought
    Open();

    ASSERT_EQ(screen->mButtons.size(), 6u) << "only the scramble records";
    EXPECT_EQ(engine::UiDriver::GetText(Tile(1, "/Content/Name")), "Patrouille");
    EXPECT_EQ(engine::UiDriver::GetSpriteName(Tile(1, "/Content/Thumbnail")), "Scramble01");
    struct Case {
        int seq;
        bool locked;
        bool priced;
    };
    for (const Case& c : {Case{1, false, false}, Case{2, false, false}, Case{3, false, false},
                          Case{4, true, true}, Case{5, true, false}, Case{6, true, false}}) {
        SCOPED_TRACE(c.seq);
        EXPECT_EQ(Locked(c.seq), c.locked);
        EXPECT_EQ(Priced(c.seq), c.priced);
    }
    EXPECT_EQ(engine::UiDriver::GetText(Tile(4, "/Content/StarLock/Stars")), "25");
    EXPECT_EQ(engine::UiDriver::GetText(Tile(4, "/Content/BuyGroup/Amount")), "90");
}

TEST_F(MenuScrambleTest, APlayableTileGoesToTheBriefingWithItsScenesQueued) {
    logic->GetProfile().mAppNavigation.mMenuScrambleVisits = 3;
    Open();
    EXPECT_FALSE(engine::UiDriver::IsActive("MenuScramble/Canvas/Help"))
        << "a scramble is open, not a first visit";
    Select(1);
    EXPECT_EQ(TopName(), ScreenNames::MenuScrambleObjectives);
    ASSERT_NE(logic->CurMissionInfo(), nullptr);
    EXPECT_EQ(logic->CurMissionInfo()->mUUID, "sc01");
    if (Zenn::WorldManager* worlds = Zenn::WorldManager::Instance()) {
        const std::vector<std::string> queued = {"MissionScramble01", "World01"};
        EXPECT_EQ(worlds->ScenesToLoad(), queued);
    }
}

TEST_F(MenuScrambleTest, ALockedTileBuysItsMissionAndUnlocksWithoutStartingIt) {
    Profile& profile = logic->GetProfile();
    profile.mSilver = 500;
    profile.mAppNavigation.mMenuScrambleVisits = 1;  // no first-visit help over the tiles
    Open();

    Select(2);  // 1000 silver: 500 short
    EXPECT_EQ(TopName(), ScreenNames::MenuDialogNotification);
    EXPECT_FALSE(Owns(profile, 27002000));
    ASSERT_TRUE(driver.Tap("MenuDialogNotification/Canvas/Panel/BtnOK").ok);
    driver.Wait(30);
    EXPECT_EQ(TopName(), ScreenNames::MenuScramble) << "the notice leads back to the list";

    profile.mSilver = 1500;
    Select(2);
    EXPECT_TRUE(Owns(profile, 27002000));
    EXPECT_EQ(profile.mSilver, 500);
    EXPECT_FALSE(Locked(2));
    EXPECT_EQ(TopName(), ScreenNames::MenuScramble) << "bought, not started";

    Select(5);  // no unlock item: nothing happens
    EXPECT_EQ(TopName(), ScreenNames::MenuScramble);
    EXPECT_TRUE(Locked(5));

    Select(6);  // the shop lacks the item: the purchase fails and nothing unlocks
    EXPECT_EQ(TopName(), ScreenNames::MenuScramble);
    EXPECT_TRUE(Locked(6));
    EXPECT_FALSE(Owns(profile, 27099000));

    Select(2);
    EXPECT_EQ(TopName(), ScreenNames::MenuScrambleObjectives);
    EXPECT_EQ(logic->CurMissionInfo()->mUUID, "sc02");
}

TEST_F(MenuScrambleTest, WithNoScrambleOpenTheHelpShowsAndLeadsToTheMainMenu) {
    ASSERT_NE(
        MissionInfoList::CreateFromJson(
            R"([{"enabled":true,"uuid":"sc05","type":3,"reg":50,"seq":5,"starreq":40,"name":"Ground Attack"}])"),
        nullptr);
    logic->GetProfile().mAppNavigation.mMenuScrambleVisits = 3;
    Open();
    EXPECT_TRUE(engine::UiDriver::IsActive("MenuScramble/Canvas/Help"));
    driver.Wait(40);
    ASSERT_TRUE(driver.Tap("MenuScramble/Canvas/Help/Panel/BtnOk").ok);
    EXPECT_EQ(TopName(), ScreenNames::MenuMain);
}

// An interstitial that is due shows over the list on opening and hands back to it when it ends.
TEST_F(MenuScrambleTest, OpeningShowsADueInterstitial) {
    engine::Device::OverrideSystemMemoryMB(2048);
    engine::PlatformSettings::Current().adsGameId = "test-game";
    engine::GameObject::Create("Ads")->AddComponent<AdManager2>();
    driver.Wait(2);
    logic->GetProfile().mAppNavigation.mMenuScrambleVisits = 1;
    logic->GetProfile().mMissionsStarted = 3;
    logic->GetProfile().mMissionsCompleted = 2;
    logic->mHasStartedMissionForAd = true;
    logic->mAdFrequency = 0;
    engine::Advertisement::ScriptPlacement("interstitialA", {true, engine::ShowResult::Finished, 0.2});
    const int shows = engine::Advertisement::ShowCount("interstitialA");
    Open();
    EXPECT_EQ(engine::Advertisement::ShowCount("interstitialA"), shows + 1);
    driver.Wait(60);
    EXPECT_EQ(TopName(), ScreenNames::MenuScramble);
    EXPECT_FALSE(logic->mHasStartedMissionForAd);
    EXPECT_EQ(logic->GetProfile().mAppNavigation.mMenuScrambleVisits, 2);
}

TEST_F(MenuScrambleTest, AMissionBundleThatFailsToLoadShowsTheErrorBox) {
    ASSERT_NE(MissionInfoList::CreateFromJson(R"([{"enabled":true,"uuid":"sc01","type":3,"reg":50,"seq":1,
        "starreq":0,"name":"Patrol","bundle":"scrambles","scene0":"MissionScramble01"}])"),
              nullptr);
    logic->GetProfile().mAppNavigation.mMenuScrambleVisits = 1;
    Open();
    Select(1);
    driver.Wait(3);
    EXPECT_TRUE(engine::UiDriver::IsActive("MenuScramble/Canvas/ErrorBox"));
    EXPECT_FALSE(engine::UiDriver::IsActive("MenuScramble/Canvas/LoadingBox"));
    ASSERT_TRUE(driver.Tap("MenuScramble/Canvas/ErrorBox/Panel/BtnOk").ok);
    EXPECT_FALSE(engine::UiDriver::IsActive("MenuScramble/Canvas/ErrorBox"));
    EXPECT_EQ(TopName(), ScreenNames::MenuScramble) << "the box's button only hides it";
}

}  // namespace
