// The campaign and special-operations lists on their shipped layouts over the shipped missions and
// shop catalogues, with the mission types the catalogue carries once every mission scene ships
// (campaign NORMAL, special operations SPECIALOPS) and a few missions put up for sale: the lock
// rules and prices over a profile table, choosing missions, paging by the arrows and dots, buying
// with enough and too little currency, a failed purchase, and each list answering only its items.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Device.hpp"
#include "engine/core/Resources.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/json/Json.hpp"
#include "engine/platform/Advertisement.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/PlatformSettings.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/Button.hpp"
#include "framework/carousel/ZennScrollRect2.hpp"
#include "framework/core/ZennTime.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/AdManager2.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/missions/MenuMissions.hpp"
#include "ui/missions/UiMissionItem.hpp"

namespace {

constexpr uint32_t kForSale = 28016000;     // a shop item, 95 gold in the shipped catalogue
constexpr uint32_t kSilverSale = 28015000;  // given a silver price below
constexpr uint32_t kNotInShop = 28999000;   // no such shop item

class MissionListsTest : public ScreenTest {
protected:
    void SetUp() override {
        engine::Platform::ResetForTests();
        BuildMain();
        AddStandIn(ScreenNames::MenuMain);
        AddStandIn(ScreenNames::MenuMissionObjectives);
        engine::GameObject::Create("Time")->AddComponent<ZennTime>();
        // Missions: the types of shipped scenes; m0301 (after 2-5) and m0401 (no prerequisite) for sale.
        engine::JsonParseResult missions =
            engine::Json::Parse(*engine::Resources::LoadText("Databases/Missions"));
        ASSERT_TRUE(missions.ok);
        for (auto& m : missions.value.Raw()) {
            const std::string uuid = m["uuid"].get<std::string>();
            const int type = uuid.rfind("so", 0) == 0   ? 6
                             : uuid.rfind("sc", 0) == 0 ? 3
                             : uuid.rfind("ff", 0) == 0 ? 5
                                                        : 0;
            m["type"] = type;
            if (uuid == "m0301") m["purchasableuuid"] = kForSale;
            if (uuid == "m0401") {
                m["purchasableuuid"] = kSilverSale;
                m.erase("unlockableuuid");
            }
            if (uuid == "m0501") {
                m["purchasableuuid"] = kNotInShop;
                m.erase("unlockableuuid");
            }
        }
        ASSERT_NE(MissionInfoList::CreateFromJson(missions.value.Dump()), nullptr);
        engine::JsonParseResult shop =
            engine::Json::Parse(*engine::Resources::LoadText("Databases/Purchasable"));
        ASSERT_TRUE(shop.ok);
        for (auto& item : shop.value.Raw())
            if (item["uuid"].get<uint32_t>() == kSilverSale) {
                item["silver"] = 5000;
                item["gold"] = 0;
            }
        ASSERT_NE(PurchasablesInfoList::CreateFromJson(shop.value.Dump()), nullptr);
        MenuMissions::gCurPageId = 0;
        MenuSpecialOps::gCurPageId = 0;
        P().mAppNavigation.mMenuMissionsVisits = 1;  // past the first-visit hint
        P().mAppNavigation.mMenuSpecialOpsVisits = 1;
        P().mCanShowRateUs = false;
    }
    void TearDown() override {
        engine::Platform::ResetForTests();
        ScreenTest::TearDown();
    }
    Profile& P() { return logic->GetProfile(); }
    MenuMissions* Open(const char* name) {
        manager->Push(ScreenNames::MenuMain);
        Zenn::MenuRoot* root = ReplaceScreen(name);
        driver.Wait(30);
        return ScreenAs<MenuMissions>(root);
    }
    static std::string Item(const std::string& list, const std::string& uuid, const std::string& rest = "") {
        return list + "/Canvas/View/Content/" + uuid + (rest.empty() ? "" : "/Content" + rest);
    }
    static std::string Campaign(const std::string& uuid, const std::string& rest = "") {
        return Item("MenuMissions", uuid, rest);
    }
    // A part of an item as set (items outside the view have their content culled).
    static bool Shown(const std::string& path) {
        const engine::GameObject* object = engine::UiDriver::Find(path);
        return object && object->ActiveSelf();
    }
    void Complete(int region, int seq, int stars) {
        for (int s = 0; s < stars; ++s)
            P().AwardStar(region, seq, s);
    }
};

TEST_F(MissionListsTest, TheCampaignListOverAProfileTable) {
    Complete(1, 1, 4);  // every star: badge
    Complete(1, 2, 1);
    P().mLanguage = Profile::FRENCH;
    engine::Localization::SetLanguage("French");
    MenuMissions* list = Open(ScreenNames::MenuMissions);
    ASSERT_NE(list, nullptr);
    // 80 campaign missions and 5 coming-soon items, each page closed by a spacer; 17 pages of dots.
    EXPECT_EQ(list->mButtons.size(), 85u + 17u);
    EXPECT_EQ(list->mSelectionIcons.size(), 17u);
    EXPECT_EQ(engine::UiDriver::GetText("MenuMissions/Canvas/Heading"), "École de pilotage");

    struct Row {
        const char* uuid;
        bool locked;
        const char* requirement;  // "" for none
        const char* price;        // the buy button's price, nullptr for no button
        const char* number;
    };
    const Row rows[] = {
        {"m0101", false, "", nullptr, "1-1"},  // free and open
        {"m0102", false, "", nullptr, "1-2"},  // prerequisite flown
        {"m0103", false, "", nullptr, "1-3"},  // prerequisite 1-2 flown
        {"m0104", true, "", nullptr, "1-4"},   // prerequisite not flown, not for sale
        {"m0301", true, "Terminée\n2-5\npour débloquer", "95", "3-1"},  // or bought for gold
        {"m0401", true, "", nullptr, "4-1"},  // for sale for silver only: no buy button
        {"m0501", true, "", nullptr, "5-1"},  // for sale, item missing from the shop
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.uuid);
        EXPECT_EQ(Shown(Campaign(r.uuid, "/Locked")), r.locked);
        EXPECT_EQ(engine::UiDriver::GetText(Campaign(r.uuid, "/Locked/Requirement")), r.requirement);
        EXPECT_EQ(Shown(Campaign(r.uuid, "/Locked/BtnBuy")), r.price != nullptr);
        if (r.price) {
            EXPECT_EQ(engine::UiDriver::GetText(Campaign(r.uuid, "/Locked/BtnBuy/Amount")), r.price);
        }
        EXPECT_EQ(engine::UiDriver::GetText(Campaign(r.uuid, "/Number")), r.number);
    }
    EXPECT_EQ(engine::UiDriver::GetText(Campaign("m0101", "/Name")), "Premier vol");
    EXPECT_TRUE(Shown(Campaign("m0101", "/Complete")));
    EXPECT_FALSE(Shown(Campaign("m0102", "/Complete")));
    EXPECT_TRUE(Shown(Campaign("m0102", "/Stars/Star1")));
    EXPECT_FALSE(Shown(Campaign("m0102", "/Stars/Star2")));
    EXPECT_EQ(engine::UiDriver::GetText(Campaign("ComingSoon1", "/Number")), "17-1");
}

TEST_F(MissionListsTest, ChoosingAMissionOpensOnlyPlayableOnes) {
    Open(ScreenNames::MenuMissions);
    const MissionInfoList* missions = MissionInfoList::CreateFromResource("Databases/Missions");
    // A locked mission becomes the current one but opens nothing.
    ASSERT_TRUE(driver.Tap(Campaign("m0102")).ok) << driver.CanTouch(Campaign("m0102")).reason;
    driver.Wait(2);
    EXPECT_EQ(logic->mCurMissionInfo, missions->FindMissionInfoByUuid("m0102"));
    EXPECT_EQ(TopName(), ScreenNames::MenuMissions);
    // A playable one opens the briefing.
    ASSERT_TRUE(driver.Tap(Campaign("m0101")).ok);
    driver.Wait(30);
    EXPECT_EQ(logic->mCurMissionInfo, missions->FindMissionInfoByUuid("m0101"));
    EXPECT_EQ(TopName(), ScreenNames::MenuMissionObjectives);
    // Back from the list goes to the main menu.
    Open(ScreenNames::MenuMissions);
    ASSERT_TRUE(driver.Tap("MenuMissions/Canvas/TopBar/BtnBack").ok)
        << driver.CanTouch("MenuMissions/Canvas/TopBar/BtnBack").reason;
    driver.Wait(30);
    EXPECT_EQ(TopName(), ScreenNames::MenuMain);
}

TEST_F(MissionListsTest, PagingByArrowsSwipeAndDots) {
    MenuMissions* list = Open(ScreenNames::MenuMissions);
    ASSERT_NE(list, nullptr);
    auto interactable = [](const char* path) {
        return engine::UiDriver::Find(path)->GetComponent<engine::Button>()->interactable;
    };
    EXPECT_FALSE(interactable("MenuMissions/Canvas/BtnPrev")) << "no page before the first";
    ASSERT_TRUE(driver.Tap("MenuMissions/Canvas/BtnNext").ok);
    driver.Wait(60);
    EXPECT_EQ(MenuMissions::gCurPageId, 1);
    EXPECT_EQ(engine::UiDriver::GetText("MenuMissions/Canvas/Heading"), list->GetPageHeader(1))
        << "the first change shows the header at once";
    EXPECT_NE(list->GetPageHeader(1), list->GetPageHeader(0));
    EXPECT_TRUE(driver.CanTouch(Campaign("m0201")).ok) << "page 2 in view";
    // Next again: the heading cross-fades to the new page's region.
    ASSERT_TRUE(driver.Tap("MenuMissions/Canvas/BtnNext").ok);
    driver.Wait(60);
    EXPECT_EQ(MenuMissions::gCurPageId, 2);
    EXPECT_EQ(engine::UiDriver::GetText("MenuMissions/Canvas/Heading"), list->GetPageHeader(2));
    EXPECT_TRUE(driver.CanTouch(Campaign("m0301")).ok);
    // A dot goes to its page; the last page's Next stays.
    ASSERT_TRUE(driver.Tap("MenuMissions/Canvas/Dots/Dot16").ok)
        << driver.CanTouch("MenuMissions/Canvas/Dots/Dot16").reason;
    driver.Wait(60);
    EXPECT_EQ(MenuMissions::gCurPageId, 16);
    EXPECT_FALSE(interactable("MenuMissions/Canvas/BtnNext"));
    list->NextMissions();
    EXPECT_EQ(MenuMissions::gCurPageId, 16);
    ASSERT_TRUE(driver.Tap("MenuMissions/Canvas/BtnPrev").ok);
    driver.Wait(60);
    EXPECT_EQ(MenuMissions::gCurPageId, 15);
    // The list reopens on the page shown last.
    manager->Pop();
    Open(ScreenNames::MenuMissions);
    EXPECT_EQ(MenuMissions::gCurPageId, 15);
    EXPECT_EQ(engine::UiDriver::GetText("MenuMissions/Canvas/Heading"), list->GetPageHeader(15));
}

// The paged view follows the finger on the device (touches), as on the phone: a drag past the
// threshold turns one page its way.
TEST_F(MissionListsTest, SwipesTurnThePages) {
    engine::ScriptedInput touch;
    engine::Input::Install(rt);
    engine::Input::SetSource(&touch);
    ASSERT_NE(Open(ScreenNames::MenuMissions), nullptr);
    ASSERT_EQ(MenuMissions::gCurPageId, 0);
    // Moves the finger by dx over frames frames, holds it still for hold frames, lets go (held
    // still, the finger leaves no speed to coast on).
    auto swipe = [&](float dx, int frames, int hold) {
        engine::Vector2 finger{640 - dx / 2, 400};  // across the middle of the view
        touch.At(0).TouchDown(0, finger);
        driver.Wait(1);
        for (int i = 0; i < frames + hold; ++i) {
            if (i < frames) finger.x += dx / static_cast<float>(frames);
            touch.At(0).TouchMove(0, finger);
            driver.Wait(1);
        }
        touch.At(0).TouchUp(0, finger);
        driver.Wait(400);  // coasting, then the snap
    };
    swipe(-600, 60, 20);  // drag past the threshold and hold: one page
    EXPECT_EQ(MenuMissions::gCurPageId, 1);
    EXPECT_TRUE(driver.CanTouch(Campaign("m0201")).ok) << "page 2 in view";
    swipe(600, 60, 20);
    EXPECT_EQ(MenuMissions::gCurPageId, 0);
    EXPECT_TRUE(driver.CanTouch(Campaign("m0101")).ok) << "page 1 in view";
    engine::Input::SetSource(nullptr);
}

TEST_F(MissionListsTest, BuyingAMissionWithEnoughOrTooLittleCurrencyAndAFailedPurchase) {
    const int gold = 95;
    struct Case {
        const char* name;
        const char* uuid;
        int page;
        int32_t gold;
        int32_t silver;
        bool owned;
        const char* top;
    };
    const Case cases[] = {
        {"too little gold", "m0301", 2, gold - 1, 0, false, ScreenNames::MenuMissions},
        {"enough gold", "m0301", 2, gold, 0, true, ScreenNames::MenuMissions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P().mGold = c.gold;
        P().mSilver = c.silver;
        MenuMissions::gCurPageId = c.page;
        Open(ScreenNames::MenuMissions);
        ASSERT_TRUE(driver.Tap(Campaign(c.uuid, "/Locked/BtnBuy")).ok)
            << driver.CanTouch(Campaign(c.uuid, "/Locked/BtnBuy")).reason;
        driver.Wait(2);
        EXPECT_EQ(P().HasPurchasable(kForSale), c.owned);
        EXPECT_EQ(P().mGold, c.owned ? 0 : c.gold);
        EXPECT_EQ(TopName(), c.top);
        EXPECT_EQ(Shown(Campaign(c.uuid, "/Locked/BtnBuy")), !c.owned);
        manager->Pop();
    }
    // Bought: the next opening shows it open, and it plays.
    Open(ScreenNames::MenuMissions);
    EXPECT_FALSE(Shown(Campaign("m0301", "/Locked")));
    manager->Pop();

    // Silver short: the notice. A shop item the catalogue lacks: an error, nothing unlocked.
    MenuMissions* list = Open(ScreenNames::MenuMissions);
    ASSERT_NE(list, nullptr);
    P().mSilver = 100;
    P().mGold = 1000;
    const MissionInfoList* missions = MissionInfoList::CreateFromResource("Databases/Missions");
    list->mCurrentSelection.Reset();
    list->OnConfirmationPurchase(*missions->FindMissionInfoByUuid("m0401"));
    driver.Wait(2);
    EXPECT_EQ(TopName(), ScreenNames::MenuDialogNotification);
    EXPECT_FALSE(P().HasPurchasable(kSilverSale));
    EXPECT_EQ(P().mGold, 1000);
    manager->Pop();
    list->OnConfirmationPurchase(*missions->FindMissionInfoByUuid("m0501"));
    EXPECT_FALSE(P().HasPurchasable(kNotInShop)) << "an error result unlocks nothing";
    EXPECT_EQ(P().mGold, 1000);
    EXPECT_TRUE(log.Contains("failed; nothing unlocked"));
}

TEST_F(MissionListsTest, TheSpecialOpsListAndPurchasesHandledOnlyByTheirOwnList) {
    MenuMissions* campaign = ScreenAs<MenuMissions>(manager->FindMenu(ScreenNames::MenuMissions));
    ASSERT_NE(campaign, nullptr);
    MenuMissions* ops = Open(ScreenNames::MenuSpecialOps);
    ASSERT_NE(ops, nullptr);
    EXPECT_EQ(ops->mButtons.size(), 16u + 16u / 5u) << "16 items, a spacer after every page of 5";
    EXPECT_EQ(engine::UiDriver::GetText(Item("MenuSpecialOps", "so02", "/Number")), "2");
    EXPECT_TRUE(Shown(Item("MenuSpecialOps", "so02", "/Locked/BtnBuy")));
    const std::string header = ops->GetPageHeader(0);
    EXPECT_EQ(engine::UiDriver::GetText("MenuSpecialOps/Canvas/Heading"), header);

    P().mGold = 1000;
    ASSERT_TRUE(driver.Tap(Item("MenuSpecialOps", "so02", "/Locked/BtnBuy")).ok)
        << driver.CanTouch(Item("MenuSpecialOps", "so02", "/Locked/BtnBuy")).reason;
    driver.Wait(2);
    EXPECT_TRUE(P().HasPurchasable(28002000));
    EXPECT_EQ(P().mGold, 1000 - 25);
    EXPECT_FALSE(Shown(Item("MenuSpecialOps", "so02", "/Locked/BtnBuy")));
    EXPECT_EQ(campaign->mCurrentSelection.Get(), nullptr)
        << "the campaign list ignored the other list's item";

    // Paging keeps the header of page 0; a bought operation plays.
    ops->OnPageChanged(1);
    driver.Wait(60);
    EXPECT_EQ(MenuSpecialOps::gCurPageId, 1);
    EXPECT_EQ(MenuMissions::gCurPageId, 0) << "each list has its own last page";
    EXPECT_EQ(engine::UiDriver::GetText("MenuSpecialOps/Canvas/Heading"), header);
    ops->OnPageChanged(0);
    driver.Wait(60);
    ASSERT_TRUE(driver.Tap(Item("MenuSpecialOps", "so02")).ok);
    driver.Wait(30);
    EXPECT_EQ(TopName(), ScreenNames::MenuMissionObjectives);
}

}  // namespace

namespace {

TEST_F(MissionListsTest, OpeningShowsTheHintOrAsksForARatingOrShowsAnInterstitial) {
    engine::Device::OverrideSystemMemoryMB(2048);
    engine::PlatformSettings::Current().adsGameId = "test-game";
    engine::GameObject::Create("Ads")->AddComponent<AdManager2>();
    driver.Wait(2);
    auto ready = [this] {
        P().mMissionsStarted = 3;
        P().mMissionsCompleted = 2;
        logic->mHasStartedMissionForAd = true;
        logic->mAdFrequency = 0;
    };
    // First visit: the hint only.
    P().mAppNavigation.mMenuMissionsVisits = 0;
    ready();
    Open(ScreenNames::MenuMissions);
    EXPECT_EQ(TopName(), ScreenNames::MenuMissions);
    EXPECT_TRUE(engine::UiDriver::IsActive("MenuMissions/Canvas/Help"));
    EXPECT_EQ(P().mAppNavigation.mMenuMissionsVisits, 1);
    manager->Pop();
    // A requested and allowed rating comes before any advert.
    P().mCanShowRateUs = true;
    logic->RequestShowRateUs(true);
    Open(ScreenNames::MenuMissions);
    EXPECT_EQ(TopName(), ScreenNames::MenuRateUs);
    EXPECT_FALSE(logic->mRequestShowRateUs);
    ASSERT_TRUE(driver.Tap("MenuRateUs/Canvas/Panel/BtnLater").ok);
    driver.Wait(2);
    manager->Pop();
    // Then the interstitial, which closes itself when it ends.
    engine::Advertisement::ScriptPlacement("interstitialA", {true, engine::ShowResult::Finished, 0.2});
    const int shows = engine::Advertisement::ShowCount("interstitialA");
    Open(ScreenNames::MenuMissions);
    EXPECT_EQ(engine::Advertisement::ShowCount("interstitialA"), shows + 1);
    driver.Wait(60);
    EXPECT_EQ(TopName(), ScreenNames::MenuMissions);
    EXPECT_FALSE(logic->mHasStartedMissionForAd);
    manager->Pop();
    // Region 2's last mission just completed: the list opens on region 3 with the banner, paging
    // locked for the reveal, and no interstitial.
    Complete(2, 5, 1);
    P().mLastCompletedRegion = 2;
    P().mLastCompletedSeq = 5;
    MenuMissions::gCurPageId = 0;
    ready();
    MenuMissions* list = Open(ScreenNames::MenuMissions);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(MenuMissions::gCurPageId, 2);
    EXPECT_TRUE(engine::UiDriver::IsActive("MenuMissions/Canvas/NewRegion"));
    EXPECT_EQ(engine::Advertisement::ShowCount("interstitialA"), shows + 1) << "no advert during the reveal";
    EXPECT_FALSE(list->mScrollRect2->mActive);
    EXPECT_EQ(P().mLastCompletedRegion, -1) << "the reveal runs once";
    driver.Wait(300);  // past the 4 s
    EXPECT_TRUE(list->mScrollRect2->mActive);
}

}  // namespace
