/*
 * Writes a mission's data into the widgets of one tile and passes the tile's toggle on to the
 * owning screen. The toggle is looked up when the tile wakes, so the group and the listener can be
 * attached only after that; the remaining setters use links from the layout.
 */
#include "ui/scramble/UiScrambleItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "ui/frame/LayoutCheck.hpp"

ENGINE_REGISTER_COMPONENT(UiScrambleItem) {
    type.ENGINE_FIELD(mTxtName)
        .ENGINE_FIELD(mTxtMissionNumber)
        .ENGINE_FIELD(mTxtAmount)
        .ENGINE_FIELD(mGoBuyGroup)
        .ENGINE_FIELD(mImgThumbnail)
        .ENGINE_FIELD(mId)
        .ENGINE_FIELD(mRegionName);
}

static const bool kScrambleItemLinks = LayoutCheck::RequireLinks(
    "UiScrambleItem", {"mTxtName", "mTxtMissionNumber", "mTxtAmount", "mGoBuyGroup", "mImgThumbnail"});

void UiScrambleItem::Awake() {
    mTgl = GetComponent<engine::Toggle>();
}

void UiScrambleItem::SetThumbnail(const engine::Sprite& sprite) {
    if (engine::Image* image = mImgThumbnail.Get()) image->sprite = sprite;
}

void UiScrambleItem::SetName(const std::string& name) {
    if (engine::TextLabel* label = mTxtName.Get()) label->SetText(name);
}

// Region 3 and mission 7 show as "3-7"; the overload below shows the mission number alone.
void UiScrambleItem::SetNumber(int32_t region, int32_t mission) {
    if (engine::TextLabel* label = mTxtMissionNumber.Get())
        label->SetText(std::to_string(region) + "-" + std::to_string(mission));
}

void UiScrambleItem::SetNumber(int32_t mission) {
    if (engine::TextLabel* label = mTxtMissionNumber.Get()) label->SetText(std::to_string(mission));
}

void UiScrambleItem::SetToggleGroup(engine::ToggleGroup* group) {
    if (engine::Toggle* toggle = mTgl.Get()) toggle->SetGroup(group);
}

void UiScrambleItem::AddListener(std::function<void(bool)> callback) {
    // The callback is moved into the toggle's event. Without a toggle it is dropped and selections
    // go unreported.
    if (engine::Toggle* toggle = mTgl.Get()) toggle->onValueChanged.AddListener(std::move(callback));
}

void UiScrambleItem::ShowGoldReq(int32_t goldAmt) {
    if (engine::GameObject* group = mGoBuyGroup.Get()) group->SetActive(true);
    if (engine::TextLabel* label = mTxtAmount.Get()) {
        // The label is switched on by itself as well, since activating the group does not change a
        // child's own flag.
        label->GetGameObject()->SetActive(true);
        label->SetText(std::to_string(goldAmt));
    }
}

void UiScrambleItem::HideGoldButton() {
    // Hides the group only; the price label keeps its text and its own active flag.
    if (engine::GameObject* group = mGoBuyGroup.Get()) group->SetActive(false);
}
