/*
 * Finds, for one plane, the highest upgrade listed and the highest one owned in each category, and
 * turns these pairs into star rows and radar and radio icons. Awake fetches the purchasables list,
 * which RefreshInterface scans once per call before handing the pairs to ShowStarGroup and the two
 * icon methods. The Setup...Stars methods are a second way in: they take plain numbers and go
 * through TurnOnStars, using neither the list nor a profile.
 */
#include "ui/upgrades/UiUpgradePanel.hpp"

#include <array>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "ui/upgrades/UiUpgradeStars.hpp"

ENGINE_REGISTER_COMPONENT(UiUpgradePanel) {
    type.ENGINE_FIELD(mRadioSlot)
        .ENGINE_FIELD(mRadarSlot)
        .ENGINE_FIELD(mRadioOwned)
        .ENGINE_FIELD(mRadarOwned)
        .ENGINE_FIELD(mUiUpgradeEngine)
        .ENGINE_FIELD(mUiUpgradeArmor)
        .ENGINE_FIELD(mUiUpgradeGuns)
        .ENGINE_FIELD(mUiUpgradeBombs)
        .ENGINE_FIELD(mUiUpgradeRockets)
        .ENGINE_FIELD(mUiUpgradeTorpedos)
        .ENGINE_FIELD(mUiUpgradeDepthCharges);
}

namespace {

using CAT = PurchasablesInfo::CATEGORIES;

void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* object = ref.Get()) object->SetActive(active);
}

}  // namespace

void UiUpgradePanel::Awake() {
    mPurchasableInfoList = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
}

void UiUpgradePanel::RefreshInterface(const Profile& profile, uint32_t planeUuid) {
    // The empty braces set every entry to null, which the code below reads as no upgrade in that
    // category.
    std::array<const PurchasablesInfo*, CAT::MAX> highest{};
    std::array<const PurchasablesInfo*, CAT::MAX> best{};
    // Without a list both arrays stay null, so the calls below clear the star rows and hide the
    // icons rather than keep the previous plane's state.
    if (mPurchasableInfoList)
        for (const PurchasablesInfo& item : mPurchasableInfoList->Items()) {
            // The range check has to come before the cast, because a negative category turned into
            // size_t would index far outside the arrays.
            if (item.mParentUUID != planeUuid || item.mCategory < 0 || item.mCategory >= CAT::MAX) continue;
            const auto c = static_cast<size_t>(item.mCategory);
            if (!highest[c] || item.mSortOrder > highest[c]->mSortOrder) highest[c] = &item;
            // With sort orders 0, 1 and 2 of which 0 and 2 are owned, best ends at order 2; the
            // row then fills star 1 too, as it is filled up to the best step.
            if (profile.HasPurchasable(item.mUUID) && (!best[c] || item.mSortOrder > best[c]->mSortOrder))
                best[c] = &item;
        }
    const auto at = [](const auto& list, int c) { return list[static_cast<size_t>(c)]; };
    ShowStarGroup(at(best, CAT::ENGINES), at(highest, CAT::ENGINES), mUiUpgradeEngine.Get());
    ShowStarGroup(at(best, CAT::ARMOR), at(highest, CAT::ARMOR), mUiUpgradeArmor.Get());
    ShowStarGroup(at(best, CAT::GUNS), at(highest, CAT::GUNS), mUiUpgradeGuns.Get());
    ShowStarGroup(at(best, CAT::BOMBS), at(highest, CAT::BOMBS), mUiUpgradeBombs.Get());
    ShowStarGroup(at(best, CAT::ROCKETS), at(highest, CAT::ROCKETS), mUiUpgradeRockets.Get());
    ShowStarGroup(at(best, CAT::TORPEDOS), at(highest, CAT::TORPEDOS), mUiUpgradeTorpedos.Get());
    ShowStarGroup(at(best, CAT::DEPTHCHARGES), at(highest, CAT::DEPTHCHARGES), mUiUpgradeDepthCharges.Get());
    ShowRadarIcon(at(highest, CAT::RADAR) != nullptr, at(best, CAT::RADAR) != nullptr);
    ShowRadioIcon(at(highest, CAT::RADIO) != nullptr, at(best, CAT::RADIO) != nullptr);
}

void UiUpgradePanel::ShowStarGroup(const PurchasablesInfo* bestOwned, const PurchasablesInfo* maxAvail,
                                   UiUpgradeStars* panelStars) {
    if (!panelStars) return;
    // Cleared first so that a category without upgrades for this plane does not keep the stars of
    // the plane shown before.
    panelStars->ClearStarDisplay();
    // Sort orders serve directly as zero-based star indexes: best order 1 and highest order 3 show
    // stars 0 to 3 and fill 0 and 1.
    if (maxAvail) panelStars->SetupStarDisplay(bestOwned ? bestOwned->mSortOrder : -1, maxAvail->mSortOrder);
}

void UiUpgradePanel::ShowRadarIcon(bool available, bool owned) {
    SetActive(mRadarSlot, available);
    // Requiring both flags keeps the owned mark off whenever the slot itself is hidden.
    SetActive(mRadarOwned, available && owned);
}

void UiUpgradePanel::ShowRadioIcon(bool available, bool owned) {
    SetActive(mRadioSlot, available);
    SetActive(mRadioOwned, available && owned);
}

void UiUpgradePanel::SetupEngineStars(int32_t numOwned, int32_t numAvail) {
    TurnOnStars(mUiUpgradeEngine.Get(), numOwned, numAvail);
}
void UiUpgradePanel::SetupArmorStars(int32_t numOwned, int32_t numAvail) {
    TurnOnStars(mUiUpgradeArmor.Get(), numOwned, numAvail);
}
void UiUpgradePanel::SetupGunStars(int32_t numOwned, int32_t numAvail) {
    TurnOnStars(mUiUpgradeGuns.Get(), numOwned, numAvail);
}
void UiUpgradePanel::SetupBombStars(int32_t numOwned, int32_t numAvail) {
    TurnOnStars(mUiUpgradeBombs.Get(), numOwned, numAvail);
}
void UiUpgradePanel::SetupRocketStars(int32_t numOwned, int32_t numAvail) {
    TurnOnStars(mUiUpgradeRockets.Get(), numOwned, numAvail);
}
void UiUpgradePanel::SetupTorpedosStars(int32_t numOwned, int32_t numAvail) {
    TurnOnStars(mUiUpgradeTorpedos.Get(), numOwned, numAvail);
}
void UiUpgradePanel::SetupDepthChargesStars(int32_t numOwned, int32_t numAvail) {
    TurnOnStars(mUiUpgradeDepthCharges.Get(), numOwned, numAvail);
}

// Here numAvail is a count while numOwned is an index: numOwned 1 and numAvail 3 enable stars 0 to
// 2 and mark 0 and 1 as owned, and -1 marks none. It switches the image components and leaves the
// active state of their game objects, which ShowStarGroup's path sets, as it is.
void UiUpgradePanel::TurnOnStars(UiUpgradeStars* row, int32_t numOwned, int32_t numAvail) {
    if (!row) return;
    for (size_t i = 0; i < row->mStarsAvail.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        const bool shown = index < numAvail;
        if (engine::Image* star = row->mStarsAvail[i].Get()) star->SetEnabled(shown);
        // The owned list may be shorter than the available one; stars past its end have no owned
        // image to switch.
        if (i < row->mStarsOwned.size())
            if (engine::Image* owned = row->mStarsOwned[i].Get())
                owned->SetEnabled(shown && index <= numOwned);
    }
}
