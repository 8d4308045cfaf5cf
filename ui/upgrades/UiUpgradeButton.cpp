/*
 * Draws one upgrade button: a row of stars for the steps of a chain, a short name, and either
 * prices or the maxed sign. It makes no decisions about upgrades; the caller passes in plain
 * values. HideGoldSilver has to come before ShowSilver and ShowGold, because it sets the maxed
 * state that they undo. Links that are not set are skipped.
 */
#include "ui/upgrades/UiUpgradeButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "ui/frame/LayoutCheck.hpp"

ENGINE_REGISTER_COMPONENT(UiUpgradeButton) {
    type.ENGINE_FIELD(mTxtSilverPrice)
        .ENGINE_FIELD(mTxtGoldPrice)
        .ENGINE_FIELD(mShortName)
        .ENGINE_FIELD(mStarSlots)
        .ENGINE_FIELD(mStarsUnseen)
        .ENGINE_FIELD(mStarsOwned)
        .ENGINE_FIELD(mStarsOpened)
        .ENGINE_FIELD(mGoCost)
        .ENGINE_FIELD(mGoMaxed)
        .ENGINE_FIELD(mGrpGold)
        .ENGINE_FIELD(mGrpSilver)
        .ENGINE_FIELD(mId);
}

// mShortName and the star lists are left out; the code below copes with their absence.
static const bool kUpgradeButtonLinks = LayoutCheck::RequireLinks(
    "UiUpgradeButton", {"mTxtSilverPrice", "mTxtGoldPrice", "mGoCost", "mGoMaxed", "mGrpGold", "mGrpSilver"});

namespace {

// Gives null for an index outside the list, such as -1 for nothing owned, so the star lists may be
// shorter than mStarSlots.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].Get() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* object = ref.Get()) object->SetActive(active);
}

void SetLabelEnabled(const engine::Ref<engine::TextLabel>& ref, bool enabled) {
    if (engine::TextLabel* label = ref.Get()) label->SetEnabled(enabled);
}

void SetLabel(const engine::Ref<engine::TextLabel>& ref, const std::string& text) {
    if (engine::TextLabel* label = ref.Get()) label->SetText(text);
}

}  // namespace

void UiUpgradeButton::Awake() {
    // Before this has run, or without a Toggle on the object, AddListener drops its callback and
    // SetOn does nothing.
    mTgl = GetComponent<engine::Toggle>();
}

void UiUpgradeButton::AddListener(std::function<void(bool)> callback) {
    if (engine::Toggle* toggle = mTgl.Get()) toggle->onValueChanged.AddListener(std::move(callback));
}

void UiUpgradeButton::SetOn(bool on) {
    if (engine::Toggle* toggle = mTgl.Get()) toggle->SetIsOn(on);
}

// numOwned and numAvail are step indexes, not counts, and -1 means nothing owned. With numOwned 1
// and numAvail 3, slots 0 to 3 show, stars 0 and 1 are owned and star 2 is marked as opened.
void UiUpgradeButton::SetupStarDisplay(int32_t numOwned, int32_t numAvail, bool seen) {
    for (int32_t i = 0; i < static_cast<int32_t>(mStarSlots.size()); ++i) {
        if (engine::Image* opened = At(mStarsOpened, i)) opened->SetEnabled(false);
        if (engine::GameObject* slot = At(mStarSlots, i)) slot->SetActive(numAvail >= i);
        if (engine::Image* owned = At(mStarsOwned, i)) owned->SetEnabled(numOwned >= i);
        if (engine::GameObject* unseen = At(mStarsUnseen, i)) unseen->SetActive(false);
    }
    // Only the highest owned star swaps its owned image for the unseen mark.
    if (!seen) {
        if (engine::GameObject* unseen = At(mStarsUnseen, numOwned)) unseen->SetActive(true);
        if (engine::Image* owned = At(mStarsOwned, numOwned)) owned->SetEnabled(false);
    }
    if (numOwned < numAvail)
        if (engine::Image* opened = At(mStarsOpened, numOwned + 1)) opened->SetEnabled(true);
}

void UiUpgradeButton::SetShortName(const std::string& text) {
    SetLabel(mShortName, text);
}

void UiUpgradeButton::HideGoldSilver() {
    SetActive(mGrpGold, false);
    SetActive(mGrpSilver, false);
    SetLabelEnabled(mTxtGoldPrice, false);
    SetLabelEnabled(mTxtSilverPrice, false);
    SetActive(mGoCost, false);
    SetActive(mGoMaxed, true);
}

// Leaves the gold group alone, so both prices can show together.
void UiUpgradeButton::ShowSilver() {
    SetActive(mGrpSilver, true);
    SetLabelEnabled(mTxtSilverPrice, true);
    SetActive(mGoCost, true);
    SetActive(mGoMaxed, false);
}

void UiUpgradeButton::ShowGold() {
    SetActive(mGrpGold, true);
    SetLabelEnabled(mTxtGoldPrice, true);
    SetActive(mGoCost, true);
    SetActive(mGoMaxed, false);
}

void UiUpgradeButton::SetSilverPrice(const std::string& text) {
    SetLabel(mTxtSilverPrice, text);
}

void UiUpgradeButton::SetGoldPrice(const std::string& text) {
    SetLabel(mTxtGoldPrice, text);
}
