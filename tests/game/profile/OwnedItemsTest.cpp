// The controller's grants over the purchasables catalogue (owned-from-start items and the unlock
// tree), the current aircraft in the profile, and downloaded catalogues.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "tests/game/support/ControllerTest.hpp"

namespace {

namespace fs = std::filesystem;

// A small catalogue: the default aircraft owned from the start, a second aircraft, two gun
// packages, a pack whose children are the gun category and the second aircraft, a chain ending in
// a consumable, and two items that name each other.
const char* const kPurchasables = R"([
  {"enabled":true,"uuid":13001000,"cat":13,"owned":true},
  {"uuid":13005000,"cat":13,"awardgold":5},
  {"uuid":14001000,"cat":14,"awardsilver":10},
  {"uuid":14002000,"cat":14,"awardsilver":20,"childuuids":"14"},
  {"uuid":12001000,"cat":12,"awardsilver":100,"childuuids":" 14 , 13005000,abc,-3,99000000"},
  {"uuid":26001000,"cat":26,"childuuids":"26002000"},
  {"uuid":26002000,"cat":26,"childuuids":"26003000"},
  {"uuid":16001000,"cat":16,"consumable":true,"awarddrops":1},
  {"uuid":26003000,"cat":26,"childuuids":"16001000"},
  {"uuid":28001000,"cat":28,"childuuids":"28002000"},
  {"uuid":28002000,"cat":28,"childuuids":"28001000","awardsilver":7},
  {"uuid":27000000,"cat":27,"owned":true,"consumable":false}
])";

const char* const kAircraft = R"([{"uuid":13005000,"name":"Skytrain","sortorder":2},
                                  {"uuid":13001000,"name":"Texan","sortorder":1}])";

class OwnedItemsTest : public ControllerTest {
protected:
    OwnedItemsTest() {
        mItems = PurchasablesInfoList::CreateFromJson(kPurchasables);
        mAircraft = AircraftInfoList::CreateFromJson(kAircraft);
        mLogic = MakeLogic();
        mLogic->mPurchaseableInfoList = mItems;
        mLogic->mAircraftInfoList = mAircraft;
    }
    Profile& P() { return mLogic->GetProfile(); }

    PurchasablesInfoList* mItems = nullptr;
    AircraftInfoList* mAircraft = nullptr;
    GameLogic* mLogic = nullptr;
};

TEST_F(OwnedItemsTest, OwnedFromTheStartItemsAreGrantedOnce) {
    P().mOwnedUUID = {{27000000, 3, false}};
    mLogic->GivePlayerOwnedItems();
    mLogic->GivePlayerOwnedItems();
    const std::vector<Purchaseable> expected = {{27000000, 3, false}, {13001000, 1, true}};
    EXPECT_EQ(P().mOwnedUUID, expected);
}

TEST_F(OwnedItemsTest, TheUnlockTreePaysEachAwardOnceAndVisitsGrownRecords) {
    P().mOwnedUUID = {{12001000, 1, true}, {26001000, 1, true}};
    const int32_t silver = P().mSilver;
    const int32_t gold = P().mGold;
    mLogic->GivePlayerUnlocks();
    // The pack: its category-14 children and the second aircraft, each paid once although
    // 14002000 names its own category; the pack itself was owned, so it pays nothing.
    for (uint32_t uuid : {14001000u, 14002000u, 13005000u})
        EXPECT_TRUE(P().HasPurchasable(uuid)) << uuid;
    EXPECT_EQ(P().mSilver, silver + 10 + 20);
    EXPECT_EQ(P().mGold, gold + 5);
    // The chain 26001000 -> 26002000 -> 26003000 -> consumable: the consumable pays on every
    // visit and is never owned; the records appended during the run are visited too.
    EXPECT_FALSE(P().HasPurchasable(16001000));
    EXPECT_TRUE(P().HasPurchasable(26003000));
    // One from the walk below 26001000, then one each from the appended 26003000 and 26002000.
    EXPECT_EQ(P().mDrops, 3);
    const size_t owned = P().mOwnedUUID.size();

    // A second run pays only the consumable again.
    const int32_t drops = P().mDrops;
    mLogic->GivePlayerUnlocks();
    EXPECT_EQ(P().mSilver, silver + 30);
    EXPECT_EQ(P().mOwnedUUID.size(), owned);
    EXPECT_GT(P().mDrops, drops);
}

TEST_F(OwnedItemsTest, ALinkBackToAnItemBeingUnlockedIsSkipped) {
    const int32_t silver = P().mSilver;
    mLogic->UnlockItems(*mItems->FindItemByUuid(28001000));
    EXPECT_TRUE(P().HasPurchasable(28001000));
    EXPECT_TRUE(P().HasPurchasable(28002000));
    EXPECT_EQ(P().mSilver, silver + 7);
    EXPECT_TRUE(log.Contains("links back", engine::LogLevel::Warning));
}

TEST_F(OwnedItemsTest, LoadGrantsTheItemsAndSaveRecordsTheOwnedAircraft) {
    Profile stored;
    stored.mLastAircraft = 13005000;
    stored.mOwnedUUID = {{12001000, 1, true}};
    WriteFile(Folder() + "profiles.json", Profile::Scramble(stored.ToJsonString()));
    mLogic->LoadProfile();
    ASSERT_NE(mLogic->mCurAircraftInfo, nullptr);
    EXPECT_EQ(mLogic->mCurAircraftInfo->mUUID, 13005000u);
    EXPECT_TRUE(P().HasPurchasable(13001000));  // owned from the start
    EXPECT_TRUE(P().HasPurchasable(13005000));  // through the pack

    // Selecting an aircraft that is not owned does not record it.
    mLogic->mCurAircraftInfo = mAircraft->GetItemFromUuid(13001000);
    mLogic->SaveProfile(false);
    EXPECT_EQ(P().mLastAircraft, 13001000u);
    std::erase_if(P().mOwnedUUID, [](const Purchaseable& p) { return p.uuid == 13001000; });
    ASSERT_FALSE(P().HasPurchasable(13001000));
    P().mLastAircraft = 13005000;
    mLogic->SaveProfile(false);
    EXPECT_EQ(P().mLastAircraft, 13005000u);
}

TEST_F(OwnedItemsTest, ClearProfileKeepsTheRecordAndGrantsTheOwnedItems) {
    Profile& held = P();
    held.mSilver = 1;
    held.mOwnedUUID = {{12001000, 1, true}};
    mLogic->ClearProfile();
    EXPECT_EQ(&P(), &held);  // references held by screens stay valid
    EXPECT_EQ(held.mSilver, 1000);
    const std::vector<Purchaseable> expected = {{13001000, 1, true}, {27000000, 1, true}};
    EXPECT_EQ(held.mOwnedUUID, expected);  // no unlock tree
}

TEST_F(OwnedItemsTest, ADownloadIsCheckedBeforeItIsCachedOrApplied) {
    const std::string cache = Folder() + "Purchasable2.1.0.json";
    const std::string bad[] = {"", "[]", "not json", R"([{"enabled":true,"uuid":true}])", R"({"uuid":1})"};
    for (const std::string& text : bad) {
        mLogic->OnReceivePurchaseableDatabase(text);
        mLogic->OnReceiveAircraftDatabase(text);
        mLogic->OnReceiveMissionsDatabase(text);
        EXPECT_FALSE(fs::exists(cache)) << text;
        EXPECT_FALSE(fs::exists(Folder() + "Aircraft2.1.0.json")) << text;
        EXPECT_FALSE(fs::exists(Folder() + "Missions2.1.0.json")) << text;
        EXPECT_EQ(mLogic->mPurchaseableInfoList, mItems);
        EXPECT_EQ(mItems->GetNumItems(), 12) << text;
        EXPECT_EQ(mAircraft->GetNumItems(), 2) << text;
    }

    // A sound download is cached scrambled, replaces the records in the same list and grants
    // its owned-from-start items.
    const std::string good = R"([{"enabled":true,"uuid":13001000,"cat":13,"owned":true},
                                  {"uuid":15001000,"cat":15,"owned":true}])";
    mLogic->OnReceivePurchaseableDatabase(good);
    EXPECT_EQ(GameLogic::LoadDatabaseFromFile("Purchasable.json"), good);
    EXPECT_EQ(mLogic->mPurchaseableInfoList, mItems);
    EXPECT_EQ(mItems->GetNumItems(), 2);
    EXPECT_TRUE(P().HasPurchasable(15001000));

    const std::string missions = R"([{"enabled":true,"uuid":"m0101"}])";
    mLogic->OnReceiveMissionsDatabase(missions);
    EXPECT_EQ(GameLogic::LoadDatabaseFromFile("Missions.json"), missions);
    ASSERT_NE(mLogic->mMissionInfoList, nullptr);
    EXPECT_EQ(mLogic->mMissionInfoList->GetNumItems(), 1);
}

}  // namespace

// The shipped catalogues: a first start owns the default aircraft and every item marked owned, and
// the unlock tree over every shipped item ends without a loop and owns every non-consumable.
using ShippedCataloguesTest = ControllerTest;

TEST_F(ShippedCataloguesTest, AFirstStartOwnsTheDefaultsAndTheWholeTreeUnlocks) {
    PurchasablesInfoList* items = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    AircraftInfoList* aircraft = AircraftInfoList::CreateFromResource("Databases/Aircraft");
    ASSERT_NE(items, nullptr);
    ASSERT_NE(aircraft, nullptr);
    GameLogic* logic = MakeLogic();
    logic->LoadProfile();
    Profile& p = logic->GetProfile();
    ASSERT_NE(logic->mCurAircraftInfo, nullptr);
    EXPECT_EQ(logic->mCurAircraftInfo->mUUID, GameLogic::TEXAN_UUID);
    EXPECT_TRUE(p.HasPurchasable(GameLogic::TEXAN_UUID));
    for (const PurchasablesInfo& item : items->Items())
        EXPECT_EQ(p.HasPurchasable(item.mUUID), item.mOwned) << item.mUUID;

    for (const PurchasablesInfo& item : items->Items())
        logic->UnlockItems(item);
    EXPECT_FALSE(log.Contains("links back"));
    for (const PurchasablesInfo& item : items->Items())
        EXPECT_EQ(p.HasPurchasable(item.mUUID), !item.mConsumable) << item.mUUID;

    // Saved and read back by the next start, nothing is lost.
    logic->SaveProfile(false);
    const std::vector<Purchaseable> owned = p.mOwnedUUID;
    rt.DestroyImmediate(logic->GetGameObject());
    GameLogic* next = MakeLogic();
    next->LoadProfile();
    EXPECT_EQ(next->GetProfile().mOwnedUUID, owned);
}
