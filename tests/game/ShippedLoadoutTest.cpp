// The controller on the shipped catalogues and templates: a first start shows its last aircraft in
// the hangar, and every shipped aircraft, fully upgraded, spawns on the range with the top package
// of each weapon kind it offers, its top engine and armour, and its record's hit points.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Resources.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "tests/game/support/ControllerHarness.hpp"

namespace {

using Cat = PurchasablesInfo::CATEGORIES;

// Set in the constructor, the flag already holds when gtest calls SetUp on the fixture.
class ShippedLoadout : public MissionTest {
protected:
    ShippedLoadout() { mShippedCatalogues = true; }
};

TEST_F(ShippedLoadout, AFirstStartShowsTheLastAircraftInTheHangar) {
    mLogic->GivePlayerUnlocks();
    std::vector<bool> calls;
    EXPECT_TRUE(mLogic->LoadHangarAircraftAsync(mLogic->GetProfile().mLastAircraft,
                                                [&](bool success) { calls.push_back(success); }));
    EXPECT_EQ(calls, std::vector<bool>{true});
    mLogic->mCurAircraftInfo = mLogic->mAircraftInfoList->GetItemFromUuid(mLogic->GetProfile().mLastAircraft);
    mLogic->ShowHangarAircraftLoaded();
    ASSERT_NE(mLogic->HangarAircraft(), nullptr);
    const AircraftWeaponSystem* weapons = mLogic->HangarAircraft()->GetWeaponSystem();
    // An ASSERT, because package 0 is dereferenced next.
    ASSERT_GE(weapons->GetNumWeaponPackages(), 1);
    EXPECT_EQ(weapons->GetWeaponPackage(0)->GetCategory(), Cat::GUNS) << "its owned-from-the-start guns";
}

TEST_F(ShippedLoadout, EveryAircraftFullyUpgradedSpawnsWithTheTopOfEachChain) {
    const PurchasablesInfoList* shop = mLogic->mPurchaseableInfoList;
    for (const AircraftInfo& a : mLogic->mAircraftInfoList->Items()) {
        SCOPED_TRACE(a.mName);
        // The top item of each category of the aircraft's upgrades, and everything owned.
        std::map<int, const PurchasablesInfo*> top;
        for (const PurchasablesInfo& item : shop->Items()) {
            if (item.mParentUUID != a.mUUID) continue;
            // Every item of the chain is owned, not just the best one, so the controller itself
            // has to pick the top.
            mLogic->GetProfile().AddPurchasable(item.mUUID, true);
            // A reference into the map: a category seen for the first time starts as null and
            // takes its first item. Sort orders 1, 3, 2 leave the item with 3; on a tie the
            // earlier item stays.
            const PurchasablesInfo*& best = top[item.mCategory];
            if (!best || best->mSortOrder < item.mSortOrder) best = &item;
        }
        Select(a.mUUID);
        mLogic->SpawnAndSetupPlayerAircraft();
        AircraftBase* spawned = mLogic->PlayerAircraft();
        ASSERT_NE(spawned, nullptr);
        std::vector<std::string> expected, fitted;
        for (const auto& [category, item] : top) {
            if (category != Cat::ENGINES && category != Cat::ARMOR)
                expected.push_back(engine::Resources::LoadTemplate(item->mResource)->GetName() + "(Clone)");
        }
        const AircraftWeaponSystem* weapons = spawned->GetWeaponSystem();
        for (int i = 0; i < weapons->GetNumWeaponPackages(); ++i)
            fitted.push_back(weapons->GetWeaponPackage(i)->GetGameObject()->GetName());
        // Compares order and count too, so a lower package fitted beside the top one fails.
        EXPECT_EQ(fitted, expected);
        EXPECT_EQ(weapons->GetActiveWeaponPackage()->GetCategory(), Cat::GUNS);

        const auto* model = spawned->GetComponent<NimboFlightModel>();
        // Without this guard, operator[] below would insert a null item for an absent category and
        // the test would dereference it.
        ASSERT_TRUE(top.count(Cat::ENGINES) && top.count(Cat::ARMOR));
        EXPECT_FLOAT_EQ(model->mAsdThrust, top[Cat::ENGINES]->mFloat1);
        EXPECT_EQ(model->mAsdMaxArmorHP, static_cast<int>(top[Cat::ARMOR]->mFloat1));
        // Compares pointers: it must be the very record in the shop list.
        EXPECT_EQ(mLogic->MaxArmor(), top[Cat::ARMOR]);
        const DamageTaker* taker = spawned->GetComponent<DamageTaker>();
        EXPECT_FLOAT_EQ(taker->HitPointsBase(), static_cast<float>(a.mHitPoints));
        EXPECT_FLOAT_EQ(taker->Armor(), static_cast<float>(a.mArmor));

        // Ends this aircraft's round before the next spawn; the pointers taken from it above
        // dangle from here on.
        engine::DestroyImmediate(spawned->GetGameObject());
        mLogic->NullPlayerAircraft();
        // Otherwise this aircraft's items would still be owned in the next round.
        mLogic->GetProfile().mOwnedUUID.clear();
    }
}

}  // namespace
