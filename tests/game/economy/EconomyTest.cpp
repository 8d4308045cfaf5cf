// The shop, the unlock entry points, the scramble earning boost and banking, and the developer
// unlocks, on the shipped purchasables catalogue (and small fixtures where the shipped one has no
// such item).
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/math/Random.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/stats/PlayerStat.hpp"
#include "tests/game/support/ControllerTest.hpp"

namespace {

namespace fs = std::filesystem;
using Result = GameLogic::PURCHASE_RESULT;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// One GameObject carries both the logic and the stat component, and points added through stat are
// read back through logic, so a test can drive the two as one player. The profile starts at 1000
// silver and 250 gold, which the sums in these tests rely on.
class EconomyTest : public ControllerTest {
protected:
    EconomyTest() {
        engine::GameObject* go = engine::GameObject::Create("GameLogic");
        logic = go->AddComponent<GameLogic>();
        stat = go->AddComponent<PlayerStat>();
        // The count keeps growing over a whole test, so a test that wants the messages of one step
        // sets it to 0 first.
        engine::MessageDispatcher::Instance().AddListener(MsgProfileChanged::gMsg, go, 1,
                                                          [this](const engine::Message&) { ++changed; });
    }
    // Returns void because a failing ASSERT_NE leaves with a plain return.
    void UseShipped() {
        items = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
        ASSERT_NE(items, nullptr);
        logic->mPurchaseableInfoList = items;
    }
    void UseFixture(const char* json) {
        items = PurchasablesInfoList::CreateFromJson(json);
        ASSERT_NE(items, nullptr);
        logic->mPurchaseableInfoList = items;
    }
    // A reference to the held profile, so tests change balances and ownership in place, and
    // assigning a new Profile resets the very record the logic works on.
    Profile& P() { return logic->GetProfile(); }
    // Tells only that a file exists, not when it was written. To prove that one particular call
    // saved, the file must be removed before that call.
    bool Saved() const { return fs::exists(Folder() + "profiles.json"); }

    GameLogic* logic = nullptr;
    PlayerStat* stat = nullptr;
    PurchasablesInfoList* items = nullptr;
    int changed = 0;
};

// ---- purchases ----

enum class Pay { BOTH, SILVER, GOLD };

// One purchase attempt with the state before and after it. A result of 1 means bought, 0 no such
// item, -1 short of silver and -2 short of gold.
struct Purchase {
    const char* what;
    Pay pay;
    uint32_t uuid;
    int32_t silver, gold;  // balances before
    bool ownedBefore;
    // The shortfall is in the currency the result names: 240 silver asked with 100 held gives -1
    // and 140. It is 0 for a purchase and for an unknown item.
    int32_t result, shortfall;
    int32_t silverAfter, goldAfter;
};

// Shipped prices: 14002000 costs 240 silver and 3 gold, 13003000 1500 silver, 13002000 40 gold.
const Purchase kPurchases[] = {
    {"short of both: only the silver is reported", Pay::BOTH, 14002000, 100, 0, false, -1, 140, 100, 0},
    {"enough silver, short of gold", Pay::BOTH, 14002000, 500, 2, false, -2, 1, 500, 2},
    {"both prices paid", Pay::BOTH, 14002000, 500, 5, false, 1, 0, 260, 2},
    {"exactly the prices", Pay::BOTH, 14002000, 240, 3, false, 1, 0, 0, 0},
    {"owned already: paid again, still one", Pay::BOTH, 14002000, 500, 5, true, 1, 0, 260, 2},
    {"no such item", Pay::BOTH, 14999000, 500, 5, false, 0, 0, 500, 5},
    {"silver only takes no gold", Pay::SILVER, 14002000, 240, 0, false, 1, 0, 0, 0},
    {"silver only, short", Pay::SILVER, 13003000, 1000, 100, false, -1, 500, 1000, 100},
    {"gold only takes no silver", Pay::GOLD, 14002000, 0, 3, false, 1, 0, 0, 0},
    {"gold only, short", Pay::GOLD, 13002000, 5000, 39, false, -2, 1, 5000, 39},
    {"gold only, no such item", Pay::GOLD, 1, 5000, 39, false, 0, 0, 5000, 39},
};

TEST_F(EconomyTest, PurchasesPayOrReportTheShortfall) {
    UseShipped();
    for (const Purchase& c : kPurchases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a default profile, so neither balances nor items bought by an
        // earlier row reach it.
        P() = Profile();
        P().mSilver = c.silver;
        P().mGold = c.gold;
        if (c.ownedBefore) P().AddPurchasable(c.uuid, false);
        const size_t owned = P().mOwnedUUID.size();
        // The file of an earlier successful row would otherwise make a refused purchase look
        // saved.
        fs::remove(Folder() + "profiles.json");
        changed = 0;
        // A value no row expects, so the rows with a shortfall of 0 prove that the call writes it
        // even when nothing is missing.
        int32_t shortfall = 12345;
        int32_t result = 0;
        switch (c.pay) {
            case Pay::BOTH:
                result = logic->TryPurchaseItem(c.uuid, shortfall);
                break;
            case Pay::SILVER:
                result = logic->TryPurchaseItemWithSilver(c.uuid, shortfall);
                break;
            case Pay::GOLD:
                result = logic->TryPurchaseItemWithGold(c.uuid, shortfall);
                break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(shortfall, c.shortfall);
        EXPECT_EQ(P().mSilver, c.silverAfter);
        EXPECT_EQ(P().mGold, c.goldAfter);
        const bool success = result == static_cast<int32_t>(Result::SUCCESS);
        EXPECT_EQ(P().HasPurchasable(c.uuid), success || c.ownedBefore);
        // Buying an item already owned takes the price again but adds no second record, so the
        // list grows by one only for a first purchase.
        EXPECT_EQ(P().mOwnedUUID.size(), owned + (success && !c.ownedBefore ? 1 : 0));
        if (const Purchaseable* record = P().GetPurchasable(c.uuid)) {
            EXPECT_EQ(record->qty, 1);
        }
        // Only a purchase saves and tells the screens.
        EXPECT_EQ(Saved(), success);
        EXPECT_EQ(changed, success ? 1 : 0);
    }
}

TEST_F(EconomyTest, APurchaseRunsNoUnlockTreeAndANegativePriceNeverPays) {
    // The first item has an award and a child, which an unlock would grant. The second has
    // negative prices, which would raise the balances if they were simply subtracted.
    UseFixture(
        R"([{"enabled":true,"uuid":12005000,"cat":12,"silver":10,"awardsilver":500,"childuuids":"12006000"},
                   {"uuid":12006000,"cat":12,"silver":-300,"gold":-4}])");
    int32_t shortfall = 0;
    EXPECT_EQ(logic->TryPurchaseItem(12005000, shortfall), 1);
    // 1000 less the price of 10. With the award of 500 it would be 1490.
    EXPECT_EQ(P().mSilver, 990);  // no award
    EXPECT_FALSE(P().HasPurchasable(12006000));
    EXPECT_EQ(logic->TryPurchaseItem(12006000, shortfall), 1);
    // The purchase succeeds, yet a price of -300 leaves 990 silver rather than 1290, and -4 gold
    // leaves 250 rather than 254.
    EXPECT_EQ(P().mSilver, 990);
    EXPECT_EQ(P().mGold, 250);
}

// ---- the unlock tree ----

TEST_F(EconomyTest, UnlockingAShippedItemPaysItsAwardsSavesAndTellsTheScreens) {
    UseShipped();
    const int32_t drops = P().mDrops;
    const int32_t silver = P().mSilver;
    // A consumable pays on every unlock and is never recorded as owned, so two calls give 3 + 3
    // drops.
    logic->UnlockItem(*items->FindItemByUuid(16002000));  // 3 supply drops, consumable
    logic->UnlockItem(*items->FindItemByUuid(16002000));
    EXPECT_EQ(P().mDrops, drops + 6);
    EXPECT_FALSE(P().HasPurchasable(16002000));
    // Spaces around the number are accepted. The second call finds the item owned and pays
    // nothing.
    logic->UnlockItemByUuid(" 99003000 ");  // 500 silver and 10 gold, once
    logic->UnlockItemByUuid("99003000");
    EXPECT_EQ(P().mSilver, silver + 500);
    EXPECT_TRUE(P().HasPurchasable(99003000));
    // Two calls by item and two by text send one message each, including the repeat that paid
    // nothing.
    EXPECT_EQ(changed, 4);
    EXPECT_TRUE(Saved());

    // Not a number: nothing at all. A number the catalogue lacks still saves and tells.
    changed = 0;
    // In order: empty, letters, digits with a trailing letter, a sign, and a number above
    // 4294967295, the largest a 32-bit uuid can hold.
    for (const char* text : {"", "abc", "12x", "-5", "99999999999"})
        logic->UnlockItemByUuid(text);
    EXPECT_EQ(changed, 0);
    logic->UnlockItemByUuid("42000000");
    EXPECT_EQ(changed, 1);
}

// A category whose every item names the category again: each item is walked once per tree, so the
// consumables pay once each (a walk that only avoided the items in progress would visit every order
// of them: 1 + 3 + 6 + 6 payments for four items, and factorially more for a longer list).
TEST_F(EconomyTest, ASelfLinkedCategoryIsWalkedOnce) {
    UseFixture(
        R"([{"enabled":true,"uuid":16001000,"cat":16,"consumable":true,"awarddrops":1,"childuuids":"16"},
                   {"uuid":16002000,"cat":16,"consumable":true,"awarddrops":1,"childuuids":"16"},
                   {"uuid":16003000,"cat":16,"consumable":true,"awarddrops":1,"childuuids":"16"},
                   {"uuid":16004000,"cat":16,"consumable":true,"awarddrops":1,"childuuids":"16, 16004000"},
                   {"uuid":28001000,"cat":28,"awardsilver":5,"childuuids":"16,28001000"}])");
    // The child entry 16 stands for the whole category, which includes the starting item. Four
    // consumables at one drop each give 4.
    logic->UnlockItems(*items->FindItemByUuid(16001000));
    EXPECT_EQ(P().mDrops, 4);
    // What was walked is remembered for one tree only, so a new call pays the four consumables
    // again, 4 + 4. The starting item names itself too but pays its 5 silver once.
    logic->UnlockItems(*items->FindItemByUuid(28001000));
    EXPECT_EQ(P().mDrops, 8);
    EXPECT_EQ(P().mSilver, 1005);
    EXPECT_TRUE(P().HasPurchasable(28001000));
    EXPECT_TRUE(log.Contains("links back", engine::LogLevel::Warning));
}

TEST_F(EconomyTest, AwardsAndAdditionsStopAtTheTopOfTheRange) {
    UseShipped();
    // Adding 500 here would overflow int32_t by 400. The award has to stop at the maximum instead
    // of wrapping to a negative balance.
    P().mSilver = kMax - 100;
    P().mGold = kMax - 1;
    logic->UnlockItem(*items->FindItemByUuid(99004000));  // 500 silver, 10 gold
    EXPECT_EQ(P().mSilver, kMax);
    EXPECT_EQ(P().mGold, kMax);
    // From here all three balances sit at the top, so any further addition must leave them
    // unchanged.
    P().mDrops = kMax;
    logic->IncDrops(5);
    logic->IncSilver(5);
    logic->IncGold(5);
    EXPECT_EQ(P().mDrops, kMax);
    EXPECT_EQ(P().mSilver, kMax);
    EXPECT_EQ(P().mGold, kMax);
    logic->BankScrambleSilver(1000);
    EXPECT_EQ(P().mSilver, kMax);
}

// ---- scramble earnings ----

TEST_F(EconomyTest, TheScrambleBoostCountsTheBoughtBoostsUntilSpent) {
    UseFixture(R"([{"enabled":true,"uuid":27000000,"cat":27,"float1":12.5}])");
    EXPECT_EQ(logic->GetScrambleReward(), 0);
    P().mOwnedUUID.push_back({GameLogic::SCRAMBLE_REWARD, 3, true});
    // 3 x 12.5 is 37.5, and the fraction is dropped. Rounding each boost down first would give 36.
    EXPECT_EQ(logic->GetScrambleReward(), 37);
    P().IncPurchasable(GameLogic::SCRAMBLE_REWARD);
    EXPECT_EQ(logic->GetScrambleReward(), 50);
    logic->ClearScrambleReward();
    EXPECT_EQ(logic->GetScrambleReward(), 0);
    // Spending the boost does not remove the item: the record stays in the profile and only its
    // effect goes to 0.
    EXPECT_TRUE(P().HasPurchasable(GameLogic::SCRAMBLE_REWARD));
    EXPECT_TRUE(Saved());

    // Owned but missing from the catalogue: no boost, and said so.
    UseFixture(R"([{"enabled":true,"uuid":13001000,"cat":13}])");
    // The quantity is put back above 0, so the 0 that follows comes from the missing catalogue
    // entry and not from the spent boost.
    P().SetPurchasableQty(GameLogic::SCRAMBLE_REWARD, 2);
    EXPECT_EQ(logic->GetScrambleReward(), 0);
    EXPECT_TRUE(log.Contains("not in the catalogue", engine::LogLevel::Error));
}

TEST_F(EconomyTest, BankingAScrambleKeepsTheSilverAndEndsThePoints) {
    UseShipped();
    P().IncPurchasable(GameLogic::SCRAMBLE_REWARD);
    P().IncPurchasable(GameLogic::SCRAMBLE_REWARD);
    EXPECT_EQ(logic->GetScrambleReward(), 20);  // the shipped boost: 10 % each
    stat->IncScramblePoints(700);
    EXPECT_EQ(logic->GetScramblePoints(), 700);
    EXPECT_FALSE(logic->HasBankedScramble());
    // The amount is banked as given: 1000 + 770 is 1770, and the 20 % boost is not applied on top.
    logic->BankScrambleSilver(770);
    EXPECT_EQ(P().mSilver, 1770);
    EXPECT_EQ(logic->GetScramblePoints(), 0);
    EXPECT_TRUE(logic->HasBankedScramble());
    Profile saved;
    // Reading the file back shows that the save holds the new balance, not the one from before
    // banking.
    ASSERT_EQ(saved.LoadFromJsonFile(Folder() + "profiles.json", true), Profile::FileLoad::LOADED);
    EXPECT_EQ(saved.mSilver, 1770);
}

TEST_F(EconomyTest, EveryScrambleEnvironmentIsDrawn) {
    // A fixed seed makes the 200 draws the same on every run. Comparing whole sets then catches
    // both a name that is never drawn and one that should not exist.
    engine::Random::InitState(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(logic->GetRandomScrambleEnv());
    EXPECT_EQ(drawn, (std::set<std::string>{"Env01-1", "Env01-2", "Env01-3", "Env01-4", "Env01-5"}));
}

// ---- developer unlocks ----

const char* const kDevMissions = R"([
 {"enabled":true,"uuid":"m0101","type":0,"reg":1,"seq":1},
 {"uuid":"m0102","type":0,"reg":1,"seq":2,"unlockableuuid":"m0101"},
 {"uuid":"m0103","type":1,"reg":1,"seq":3,"unlockableuuid":"m0102"},
 {"uuid":"m0201","type":2,"reg":2,"seq":1,"unlockableuuid":"nope"},
 {"uuid":"so01","type":6,"reg":17,"seq":1,"unlockableuuid":"x"},
 {"uuid":"sc01","type":3,"reg":20,"seq":1}
])";

TEST_F(EconomyTest, DeveloperUnlocksRunOnlyInDeveloperMode) {
    UseShipped();
    logic->mMissionInfoList = MissionInfoList::CreateFromJson(kDevMissions);
    ASSERT_NE(logic->mMissionInfoList, nullptr);
    // A full copy by value, so the comparison after the four calls covers every field that
    // Profile's equality looks at.
    const Profile before = P();
    logic->UnlockAllItems();
    logic->UnlockNextMissions();
    logic->UnlockNextStar();
    logic->UnlockAllStars();
    EXPECT_EQ(P(), before);
    EXPECT_TRUE(log.Contains("developer unlock", engine::LogLevel::Warning));

    // The mode belongs to the device and not to the logic object, so the test switches it off
    // again at its end.
    engine::Device::SetDeveloperMode(true);
    // The next mission: the first named mission without its first star.
    logic->UnlockNextMissions();
    EXPECT_TRUE(P().HasStar(1, 1, 0));
    logic->UnlockNextMissions();
    EXPECT_TRUE(P().HasStar(1, 2, 0));
    logic->UnlockNextMissions();
    logic->UnlockNextMissions();  // nothing left: the unnamed and unknown links are skipped
    // Only m0101 and m0102 are named by another mission's unlockableuuid, so two stars is the most
    // these calls can give. m0103 is named by none and gets nothing.
    EXPECT_EQ(P().CalcTotalStars(), 2);
    // The next star: the lowest missing star of the first named mission lacking one.
    logic->UnlockNextStar();
    EXPECT_TRUE(P().HasStar(1, 1, 1));
    // Stars 2, 3 and 4 follow star 1. The second mission gets its next star only once the first
    // holds all five.
    for (int i = 0; i < 3; ++i)
        logic->UnlockNextStar();
    EXPECT_TRUE(P().HasStar(1, 1, 4));
    EXPECT_FALSE(P().HasStar(1, 2, 1));
    logic->UnlockNextStar();
    EXPECT_TRUE(P().HasStar(1, 2, 1));

    P() = Profile();
    logic->UnlockAllStars();  // stars 0 to 3 of the campaign, special and gold missions
    // Four missions have type 0, 1 or 2, and each gets four stars. The missions of type 6 and 3,
    // in regions 17 and 20, get none.
    EXPECT_EQ(P().CalcTotalStars(), 16);
    EXPECT_TRUE(P().HasStar(2, 1, 3));
    EXPECT_FALSE(P().HasStar(2, 1, 4));
    EXPECT_FALSE(P().HasStar(17, 1, 0));
    EXPECT_FALSE(P().HasStar(20, 1, 0));

    logic->UnlockAllItems();
    for (const PurchasablesInfo& item : items->Items())
        EXPECT_EQ(P().HasPurchasable(item.mUUID), !item.mConsumable) << item.mUUID;
    // Unlocking all items also fills every star slot of the profile, not just those of the six
    // missions in the list.
    EXPECT_EQ(P().CalcTotalStars(), Profile::MAX_MISSIONS * ProfileMission::MAX_STARS);
    engine::Device::SetDeveloperMode(false);
}

}  // namespace
