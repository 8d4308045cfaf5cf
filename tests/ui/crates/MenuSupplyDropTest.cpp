// The supply-drop screen on its shipped layout, the shipped purchasables catalogue and the shipped
// hangar scene, with scripted random draws: tokens and drop packages, a drop with its hangar crates
// and cameras, the prize drawn and awarded once and saved, and the return to the calling screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

#include "engine/core/SceneLoader.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraManager.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/crates/MenuSupplyDrop.hpp"
#include "ui/frame/ScreenNames.hpp"

namespace {

// Plays the supply-drop screen from buying tokens to collecting a prize, with each random draw
// taken from a queue. SetUp loads the hangar beside the main scene; Open then shows the screen and
// points its mRandomRange at draws. A test fills draws before DropAndPick, which requests a drop,
// waits for the crates and taps one. Results are read from the cards, the crates, the current
// camera and the shared profile, and Saved reloads that profile to check what was stored.
constexpr const char* kScreen = "MenuSupplyDrop/Canvas/";
// The uuid under which the package test finds the record that BtnBronze sells.
constexpr uint32_t kBronze = 16001000;

class MenuSupplyDropTest : public ScreenTest {
protected:
    void SetUp() override {
        BuildMain();
        AddStandIn(ScreenNames::MenuMain);
        // Loaded additively, so the screens built by BuildMain stay; the crates, the plane and the
        // cameras are looked up in this scene by name.
        ASSERT_NE(engine::SceneManager::LoadScene("Hangar", engine::LoadSceneMode::Additive), nullptr);
        catalogue = PurchasablesInfoList::CreateFromResource(MenuSupplyDrop::kCatalogue);
        ASSERT_NE(catalogue, nullptr);
    }
    void Open() {
        ASSERT_NE(manager->Push(ScreenNames::MenuSupplyDrop), nullptr);
        driver.Wait(30);
        screen = ScreenAs<MenuSupplyDrop>(manager->FindMenu(ScreenNames::MenuSupplyDrop));
        ASSERT_NE(screen, nullptr);
        // Ranges are half open: lo may be drawn, hi may not. A scripted value outside the range
        // fails the test, which also catches a script that has slipped out of step with the
        // screen's draws. When the queue is empty the test fails too, but lo is returned so that
        // the screen can carry on.
        screen->mRandomRange = [this](int lo, int hi) {
            EXPECT_FALSE(draws.empty()) << "an unexpected random draw";
            if (draws.empty()) return lo;
            const int v = draws.front();
            draws.pop_front();
            EXPECT_GE(v, lo);
            EXPECT_LT(v, hi);
            return v;
        };
    }
    static bool Active(const std::string& path) { return engine::UiDriver::IsActive(kScreen + path); }
    static std::string Text(const std::string& path) { return engine::UiDriver::GetText(kScreen + path); }
    // Gives an empty name when the manager has no current camera, so a comparison fails instead of
    // crashing.
    static std::string CurrentCamera() {
        const CameraHelper* cam = Zenn::CameraManager::instance()->GetCurCamera();
        return cam ? cam->GetGameObject()->GetName() : "";
    }
    static bool CrateOpened(int slot) {
        const std::string crate = "Hangar/SupplyCrates/CrateDrop/Crate" + std::to_string(slot);
        // Both halves are checked: the broken model must be on and the closed one off. A crate
        // showing both models, or neither, does not count as opened.
        return engine::UiDriver::Find(crate + "/Broken")->ActiveSelf() &&
               !engine::UiDriver::Find(crate + "/Closed")->ActiveSelf();
    }
    // The first item of a drop category (weight limit < 0: none), as a draw of 0 picks it.
    const PurchasablesInfo* First(int32_t category, int32_t limit = -1) const {
        // Catalogue order matters here, because a draw of 0 stops at the first eligible record.
        // The limit is inclusive: an item weighing exactly the limit is still eligible.
        for (const PurchasablesInfo& item : catalogue->Items())
            if (item.mDropCategory == category && (limit < 0 || item.mDropContribution <= limit))
                return &item;
        return nullptr;
    }
    // Request, wait out the drop, and pick the crate of a slot.
    void DropAndPick(int slot) {
        ASSERT_TRUE(driver.Tap(std::string(kScreen) + "BtnRequestDrop").ok);
        EXPECT_FALSE(Active("BtnRequestDrop"));
        EXPECT_TRUE(engine::UiDriver::Find("Hangar/SupplyCrates/CrateDrop")->ActiveSelf());
        EXPECT_TRUE(engine::UiDriver::Find("C-47 Skytrain/CrateEjector")->ActiveSelf());
        // The two waits enclose the moment the crates land: the buttons must still be hidden after
        // the first and shown after the second. A change to the fall time may need both numbers
        // adjusted.
        driver.Wait(60);
        EXPECT_FALSE(Active("GroupCrateButtons")) << "the crates are still falling";
        driver.Wait(100);
        ASSERT_TRUE(Active("GroupCrateButtons"));
        EXPECT_EQ(CurrentCamera(), "CamSupplyDrop");
        // Slots count from 0 but button names from 1, so slot 2 taps BtnCrate3.
        ASSERT_TRUE(
            driver.Tap(std::string(kScreen) + "GroupCrateButtons/BtnCrate" + std::to_string(slot + 1)).ok);
    }
    // Loads the profile from storage into logic and returns it, so callers compare what was
    // written and not what was in memory. Call it after the in-memory checks, because it puts the
    // stored values in their place.
    Profile& Saved() {
        logic->LoadProfile();
        return logic->GetProfile();
    }

    const PurchasablesInfoList* catalogue = nullptr;
    MenuSupplyDrop* screen = nullptr;
    // The values still to be drawn, next one at the front. Tests check that it ends empty, which
    // proves that no expected draw was skipped.
    std::deque<int> draws;
};

TEST_F(MenuSupplyDropTest, PackagesComeFromThePackageRecordsAndTheirTokensAreSavedWithTheGold) {
    logic->GetProfile().mLanguage = Profile::FRENCH;
    Open();
    EXPECT_FALSE(Active("BtnRequestDrop")) << "no token";
    EXPECT_TRUE(Active("BtnGetMoreDrops"));
    EXPECT_EQ(CurrentCamera(), "CamSupplyPlane");

    ASSERT_TRUE(driver.Tap(std::string(kScreen) + "BtnGetMoreDrops").ok);
    EXPECT_TRUE(Active("GroupDrops"));
    EXPECT_FALSE(Active("BtnGetMoreDrops"));
    // Indexed by the package's mSortOrder, so 0 is bronze, 1 silver and 2 gold; a package with
    // another sort order would have no entry here.
    const char* slots[] = {"BtnBronze", "BtnSilver", "BtnGold"};
    for (const PurchasablesInfo* package : catalogue->FindItemsByCat(MenuSupplyDrop::DROPS_CATEGORY)) {
        SCOPED_TRACE(package->mNameE);
        const std::string slot = std::string("GroupDrops/") + slots[package->mSortOrder];
        // The profile was set to French before opening, so the French name is expected.
        EXPECT_EQ(Text(slot + "/Title"), package->mNameF);
        EXPECT_EQ(Text(slot + "/Price"), std::to_string(package->mGold));
    }

    // Too little gold: nothing changes.
    logic->GetProfile().mGold = 0;
    // The button accepts the tap even without gold; the purchase is refused afterwards, and the
    // package list stays open.
    ASSERT_TRUE(driver.Tap(std::string(kScreen) + "GroupDrops/BtnBronze").ok);
    EXPECT_EQ(logic->GetProfile().mDrops, 0);
    EXPECT_TRUE(Active("GroupDrops"));

    const PurchasablesInfo* bronze = catalogue->FindItemByUuid(kBronze);
    ASSERT_NE(bronze, nullptr);
    // Five more than the price, so the saved gold of 5 further down shows that exactly one price
    // was taken.
    logic->GetProfile().mGold = bronze->mGold + 5;
    ASSERT_TRUE(driver.Tap(std::string(kScreen) + "GroupDrops/BtnBronze").ok);
    EXPECT_EQ(logic->GetProfile().mDrops, bronze->mAwardDrops);
    EXPECT_TRUE(Active("BtnRequestDrop"));
    EXPECT_FALSE(Active("BtnGetMoreDrops"));
    EXPECT_FALSE(Active("GroupDrops"));
    EXPECT_EQ(Text("NumDrops"), std::to_string(bronze->mAwardDrops));

    const Profile& saved = Saved();
    EXPECT_EQ(saved.mGold, 5);
    EXPECT_EQ(saved.mDrops, bronze->mAwardDrops) << "the tokens are saved with the gold they cost";
}

TEST_F(MenuSupplyDropTest, APickedCrateDrawsAwardsAndSavesItsPrizeOnce) {
    logic->GetProfile().mDrops = 1;
    logic->GetProfile().mSilver = 100;
    Open();
    const PurchasablesInfo* silver = First(MenuSupplyDrop::SILVER);
    // Looked up with the weight limit, because the scripted coin of 0 applies that limit to the
    // upgrade crate; the aircraft below is looked up without one.
    const PurchasablesInfo* upgrade = First(MenuSupplyDrop::UPGRADE, MenuSupplyDrop::MAX_CONTRIB);
    const PurchasablesInfo* plane = First(MenuSupplyDrop::PLANE);
    ASSERT_TRUE(silver && upgrade && plane);
    // silver prize, its first item; coin 0 limits the upgrade crate; first upgrade, first plane; no swap
    draws = {50, 0, 0, 0, 0, 0};
    // Picking uses the six draws in order: the prize category, the prize item, the coin for the
    // limited crate, the upgrade, the aircraft and the swap of the losing cards.
    DropAndPick(2);
    EXPECT_TRUE(draws.empty());

    EXPECT_TRUE(CrateOpened(2));
    EXPECT_FALSE(CrateOpened(0));
    EXPECT_FALSE(CrateOpened(1));
    // The payout is the catalogue amount passed through the rank multiplier, so it is computed by
    // logic and not written here as a number.
    const int32_t won = logic->CalcMultipliedValue(static_cast<float>(silver->mAwardSilver));
    EXPECT_EQ(logic->GetProfile().mSilver, 100 + won);
    EXPECT_EQ(logic->GetProfile().mDrops, 0);
    EXPECT_EQ(screen->mWinningInfo, silver);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        // Exactly one card of each pair is on: slot 2 shows its winning card, and slots 0 and 1
        // their losing cards.
        EXPECT_EQ(Active("Cards/Win" + std::to_string(slot)), slot == 2);
        EXPECT_EQ(Active("Cards/Lost" + std::to_string(slot)), slot != 2);
    }
    EXPECT_TRUE(Active("Cards/Win2/Silver"));
    EXPECT_FALSE(Active("Cards/Win2/Name"));
    // Must be read before the wait below, while the count has not yet moved.
    EXPECT_EQ(Text("Cards/Win2/Silver/Amount"), std::to_string(silver->mAwardSilver))
        << "the base amount first";
    driver.Wait(120);
    EXPECT_EQ(Text("Cards/Win2/Silver/Amount"), std::to_string(won))
        << "rolled up to the rank-multiplied amount";
    // The two losing crates in ascending slots: the upgrade (lower category), then the aircraft.
    EXPECT_TRUE(Active("Cards/Lost0/Upgrade"));
    EXPECT_EQ(Text("Cards/Lost0/Upgrade/Group"), upgrade->mNameE);
    EXPECT_TRUE(Active("Cards/Lost1/Plane"));
    EXPECT_EQ(Text("Cards/Lost1/Name"), plane->mNameE);
    EXPECT_TRUE(Active("BtnCollect"));

    // Showing the results again neither draws nor pays again.
    screen->ChangeState(MenuSupplyDrop::ST_RESULTS);
    // The queue is empty by now, so a new draw would fail inside the scripted function, and a
    // second payout would show in the silver.
    EXPECT_EQ(logic->GetProfile().mSilver, 100 + won);
    const Profile& saved = Saved();
    EXPECT_EQ(saved.mSilver, 100 + won);
    EXPECT_EQ(saved.mDrops, 0);

    ASSERT_TRUE(driver.Tap(std::string(kScreen) + "BtnCollect").ok);
    EXPECT_EQ(CurrentCamera(), "CamSupplyPlane");
    EXPECT_FALSE(Active("Cards/Win2"));
    // The only token is spent, so the request button gives way to the offer of more drops.
    EXPECT_FALSE(Active("BtnRequestDrop"));
    EXPECT_TRUE(Active("BtnGetMoreDrops"));

    // The next request closes the opened crate again.
    logic->GetProfile().mDrops = 1;
    // The token was written straight into the profile; entering the idle state again makes the
    // screen show the request button for it.
    screen->ChangeState(MenuSupplyDrop::ST_IDLE);
    ASSERT_TRUE(driver.Tap(std::string(kScreen) + "BtnRequestDrop").ok);
    EXPECT_FALSE(CrateOpened(2));
}

TEST_F(MenuSupplyDropTest, AnOwnedUpgradeIsNotAddedTwiceAndShowsItsAircraftAndChain) {
    const PurchasablesInfo* upgrade = First(MenuSupplyDrop::UPGRADE);
    ASSERT_NE(upgrade, nullptr);
    // An upgrade names its aircraft through mParentUUID; the winning card is expected to show that
    // aircraft's name.
    const PurchasablesInfo* aircraft = catalogue->FindItemByUuid(upgrade->mParentUUID);
    ASSERT_NE(aircraft, nullptr);
    Profile& profile = logic->GetProfile();
    profile.mDrops = 1;
    // Owned before the drop, so winning the same upgrade must leave a single record in mOwnedUUID.
    profile.AddPurchasable(upgrade->mUUID, true);
    Open();
    // A first draw of 10 gives an upgrade, where 50 and 99 in the other tests give silver.
    draws = {10, 0, 1, 0, 0, 1};  // upgrade prize; coin 1 limits the aircraft crate; swapped losing cards
    DropAndPick(0);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(std::count_if(profile.mOwnedUUID.begin(), profile.mOwnedUUID.end(),
                            [&](const Purchaseable& p) { return p.uuid == upgrade->mUUID; }),
              1);
    EXPECT_TRUE(Active("Cards/Win0/Upgrade"));
    // The card's name is the aircraft, while the upgrade's own name goes into Group.
    EXPECT_EQ(Text("Cards/Win0/Name"), aircraft->mNameE);
    EXPECT_EQ(Text("Cards/Win0/Upgrade/Group"), upgrade->mNameE);
    EXPECT_TRUE(Active("Cards/Win0/Upgrade/Stars/Slot0"));
    EXPECT_TRUE(Active("Cards/Win0/Upgrade/Stars/Slot0/Owned"));
    // Swapped: the aircraft (higher category) on slot 1, the silver on slot 2.
    EXPECT_TRUE(Active("Cards/Lost1/Plane"));
    // The coin of 1 put the weight limit on the aircraft crate, so its item may weigh at most
    // MAX_CONTRIB.
    EXPECT_LE(screen->mLosingInfos[1]->mDropContribution, MenuSupplyDrop::MAX_CONTRIB);
    EXPECT_TRUE(Active("Cards/Lost2/Silver"));
}

TEST_F(MenuSupplyDropTest, TheWeightedDrawWalksTheTableAndHonoursTheLimit) {
    // Aircraft weighing 0, 60 and 20; a silver item keeps the other categories apart.
    ASSERT_NE(PurchasablesInfoList::CreateFromJson(
                  R"([{"enabled":true,"uuid":13001000,"cat":13,"dropcat":3,"dropcontribution":0},
                      {"enabled":true,"uuid":13003000,"cat":13,"dropcat":3,"dropcontribution":60},
                      {"enabled":true,"uuid":29001000,"cat":29,"dropcat":1,"dropcontribution":5},
                      {"enabled":true,"uuid":13005000,"cat":13,"dropcat":3,"dropcontribution":20}])"),
              nullptr);
    // Opened after the small table is in place, so the draws below run on those four records.
    Open();
    struct Case {
        int32_t limit;
        int draw;
        uint32_t drawn;
    };
    // The walk adds up the weights of the eligible items and stops at the first item whose running
    // total reaches the draw. Without a limit the aircraft totals are 0, 60 and 80: a draw of 60
    // stops at the second and 61 goes on to the third. With the limit the totals are 0 and 20, so
    // draws of 1 and 20 both end at 13005000.
    const Case kCases[] = {
        {-1, 0, 13001000},  // a draw of 0 takes the first item, weight 0 or not
        {-1, 1, 13003000},
        {-1, 60, 13003000},
        {-1, 61, 13005000},
        {-1, 80, 13005000},
        {MenuSupplyDrop::MAX_CONTRIB, 1, 13005000},  // the heavy aircraft is left out
        {MenuSupplyDrop::MAX_CONTRIB, 20, 13005000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.limit) + "/" + std::to_string(c.draw));
        // One value for each call: a second draw would find the queue empty and fail.
        draws = {c.draw};
        const PurchasablesInfo* item = screen->CalcRandomItem(MenuSupplyDrop::PLANE, c.limit);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->mUUID, c.drawn);
    }
    // The table holds no upgrade. The queue is empty here, so the scripted function would report a
    // draw if one were made.
    EXPECT_EQ(screen->CalcRandomItem(MenuSupplyDrop::UPGRADE, -1), nullptr) << "no eligible item, no draw";
}

TEST_F(MenuSupplyDropTest, ACrateTableWeighingNothingIsRefusedAndTheLastGoodOneStays) {
    const int before = catalogue->GetNumItems();
    // Both records are silver items: one has weight 0 and the other gives no weight at all, so
    // nothing in the table could be drawn by weight.
    const std::string zero =
        R"([{"enabled":true,"uuid":29001000,"cat":29,"consumable":true,"dropcat":1,"dropcontribution":0,"awardsilver":9},
            {"enabled":true,"uuid":29002000,"cat":29,"consumable":true,"dropcat":1,"awardsilver":9}])";
    EXPECT_EQ(PurchasablesInfoList::CreateFromJson(zero), nullptr);
    // An unchanged count shows that the refused table did not replace the records already loaded.
    EXPECT_EQ(catalogue->GetNumItems(), before);

    logic->GetProfile().mDrops = 1;
    Open();
    // 99 falls to silver as 50 does, and the zeros again take the first item of each category.
    draws = {99, 0, 0, 0, 0, 0};
    DropAndPick(1);
    ASSERT_NE(screen->mWinningInfo, nullptr);
    EXPECT_EQ(screen->mWinningInfo, First(MenuSupplyDrop::SILVER));
    // Both items in the refused table award 9, so a larger award cannot have come from it.
    EXPECT_GT(screen->mWinningInfo->mAwardSilver, 9) << "drawn from the shipped table";
}

TEST_F(MenuSupplyDropTest, BackReturnsToTheScreenTheTopBarCameFrom) {
    // The top bar's crate button opens the screen in place of the current one.
    manager->Push(ScreenNames::MenuMedals);
    driver.Wait(30);
    ASSERT_TRUE(driver.Tap("MenuMedals/Canvas/TopBar/BtnCrate").ok);
    driver.Wait(30);
    EXPECT_EQ(TopName(), ScreenNames::MenuSupplyDrop);
    ASSERT_TRUE(driver.Tap(std::string(kScreen) + "TopBar/BtnBack").ok);
    driver.Wait(30);
    // The drop screen took the place of MenuMedals, so Back has to push that screen again from a
    // remembered name.
    EXPECT_EQ(TopName(), ScreenNames::MenuMedals);
    // Leaving also has to hand the view back from the supply-drop cameras to the hangar.
    EXPECT_EQ(CurrentCamera(), "CamHangar1");

    // Without a return address nothing is pushed.
    manager->Pop();
    // This time the screen is opened by a direct push and not through a top bar button.
    Open();
    screen->SetNextMenu("");
    ASSERT_TRUE(driver.Tap(std::string(kScreen) + "TopBar/BtnBack").ok);
    driver.Wait(30);
    EXPECT_EQ(TopName(), "");
}

}  // namespace
