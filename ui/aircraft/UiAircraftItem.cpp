/*
 * Keeps one carousel entry's visuals in step with values pushed in from outside; it looks up no
 * aircraft data itself. Selection lives in the toggle that Awake finds, and the selected
 * decorations are redrawn from that toggle's state rather than from a copy. Setters check their
 * link first, so an entry with a missing label, image or toggle skips that part.
 */
#include "ui/aircraft/UiAircraftItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "ui/frame/LayoutCheck.hpp"

ENGINE_REGISTER_COMPONENT(UiAircraftItem) {
    type.ENGINE_FIELD(mGoSeen)
        .ENGINE_FIELD(mTxtName)
        .ENGINE_FIELD(mTxtDesc)
        .ENGINE_FIELD(mTxtStars)
        .ENGINE_FIELD(mImgThumbnail)
        .ENGINE_FIELD(mColorNotOwned)
        .ENGINE_FIELD(mOwnedFx)
        .ENGINE_FIELD(mNotOwnedFx)
        .ENGINE_FIELD(mJustPurchasedFx)
        .ENGINE_FIELD(mSelectedFx)
        .ENGINE_FIELD(mId)
        .ENGINE_FIELD(mUUID)
        .ENGINE_FIELD(mFlag)
        .ENGINE_FIELD(mSpriteFlags)
        .ENGINE_FIELD(mHandle)
        .ENGINE_FIELD(mSpeed)
        .ENGINE_FIELD(mArmor)
        .ENGINE_FIELD(mA2A)
        .ENGINE_FIELD(mA2G);
    type.Method("OnValueChanged", &UiAircraftItem::OnValueChanged);
}

static const bool kAircraftItemLinks = LayoutCheck::RequireLinks(
    "UiAircraftItem", {"mGoSeen", "mTxtName", "mTxtStars", "mImgThumbnail", "mFlag"});

namespace {

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool show) {
    for (const auto& ref : objects)
        if (engine::GameObject* object = ref.Get()) object->SetActive(show);
}

}  // namespace

// Until this has run mTgl is empty, so the toggle setters do nothing and GetIsOn answers false.
void UiAircraftItem::Awake() {
    mTgl = GetComponent<engine::Toggle>();
}

void UiAircraftItem::SetThumbnail(const engine::Sprite& sprite) {
    if (engine::Image* image = mImgThumbnail.Get()) image->sprite = sprite;
}

void UiAircraftItem::SetName(const std::string& text) {
    if (engine::TextLabel* label = mTxtName.Get()) label->SetText(text);
}

void UiAircraftItem::SetDesc(const std::string& text) {
    if (engine::TextLabel* label = mTxtDesc.Get()) label->SetText(text);
}

void UiAircraftItem::SetToggleGroup(engine::ToggleGroup* group) {
    if (engine::Toggle* toggle = mTgl.Get()) toggle->SetGroup(group);
}

// With no toggle the callback is dropped, not kept for later.
void UiAircraftItem::AddListener(std::function<void(bool)> callback) {
    if (engine::Toggle* toggle = mTgl.Get()) toggle->onValueChanged.AddListener(std::move(callback));
}

// The argument is ignored because UpdateSelected reads the toggle itself.
void UiAircraftItem::OnValueChanged(bool) {
    UpdateSelected();
}

void UiAircraftItem::UpdateSelected() {
    ShowAll(mSelectedFx, GetIsOn());
}

bool UiAircraftItem::GetIsOn() const {
    const engine::Toggle* toggle = mTgl.Get();
    return toggle && toggle->GetIsOn();
}

void UiAircraftItem::SetSelected(bool flag) {
    if (engine::Toggle* toggle = mTgl.Get()) toggle->SetIsOn(flag);
    // Redrawn here as well, so the decorations match even if the toggle did not call its listener.
    UpdateSelected();
}

// The entry always ends enabled, even if its toggle was disabled before the call.
void UiAircraftItem::Refresh() {
    if (engine::Toggle* toggle = mTgl.Get()) {
        toggle->SetEnabled(false);
        toggle->SetEnabled(true);
    }
}

void UiAircraftItem::SetOwned(bool owned) {
    ShowAll(mOwnedFx, owned);
    ShowAll(mNotOwnedFx, !owned);
    if (engine::Image* image = mImgThumbnail.Get())
        image->color = owned ? engine::Color::white() : mColorNotOwned;
}

void UiAircraftItem::SetEnable(bool flag) {
    if (engine::Toggle* toggle = mTgl.Get()) toggle->SetInteractable(flag);
}

// Owned comes first: 3 of 8 upgrades reads "3 / 8".
void UiAircraftItem::SetStars(int32_t numStarsOwned, int32_t numStarsAvail) {
    if (engine::TextLabel* label = mTxtStars.Get())
        label->SetText(std::to_string(numStarsOwned) + " / " + std::to_string(numStarsAvail));
}

// Only switches the decorations on; SetOwned leaves them as they are.
void UiAircraftItem::Purchased() {
    ShowAll(mJustPurchasedFx, true);
}

// The flag is inverted: the marker shows while something is unseen, so true hides it.
void UiAircraftItem::SetSeen(bool flag) {
    if (engine::GameObject* marker = mGoSeen.Get()) marker->SetActive(!flag);
}

// A type outside the flag list keeps the sprite already there. With three flags, 0 to 2 select
// one, while -1 and 3 change nothing.
void UiAircraftItem::SetAircraftBackground(int32_t type) {
    engine::Image* flag = mFlag.Get();
    if (!flag || type < 0 || static_cast<size_t>(type) >= mSpriteFlags.size()) return;
    flag->sprite = mSpriteFlags[static_cast<size_t>(type)];
}
