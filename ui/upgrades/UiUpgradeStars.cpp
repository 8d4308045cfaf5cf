/*
 * Shows a row up to one index and fills it up to another, both zero-based and inclusive, so
 * numOwned 1 and numAvail 3 give four stars with two filled, and -1 fills none.
 */
#include "ui/upgrades/UiUpgradeStars.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"

ENGINE_REGISTER_COMPONENT(UiUpgradeStars) {
    type.ENGINE_FIELD(mStarsOwned).ENGINE_FIELD(mStarsAvail);
}

void UiUpgradeStars::ClearStarDisplay() {
    for (const auto& ref : mStarsAvail)
        if (engine::Image* star = ref.Get()) star->GetGameObject()->SetActive(false);
}

void UiUpgradeStars::SetupStarDisplay(int32_t numOwned, int32_t numAvail) {
    for (size_t i = 0; i < mStarsAvail.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        if (engine::Image* star = mStarsAvail[i].Get()) star->GetGameObject()->SetActive(numAvail >= index);
        // Guards the index, since the two lists may differ in length.
        if (i < mStarsOwned.size())
            if (engine::Image* owned = mStarsOwned[i].Get()) owned->SetEnabled(numOwned >= index);
    }
}
