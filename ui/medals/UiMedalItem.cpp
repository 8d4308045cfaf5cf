/*
 * Writes the values MenuMedals hands over into the tile's linked widgets; a setter whose link is
 * empty does nothing, so a partly linked tile still works.
 */
#include "ui/medals/UiMedalItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "ui/frame/LayoutCheck.hpp"

ENGINE_REGISTER_COMPONENT(UiMedalItem) {
    type.ENGINE_FIELD(mSelected)
        .ENGINE_FIELD(mLocked)
        .ENGINE_FIELD(mTxtName)
        .ENGINE_FIELD(mImgMedal)
        .ENGINE_FIELD(mId);
    // These two are registered by name as well, so renaming them also changes what the type
    // registry offers.
    type.Method("SetSelected", &UiMedalItem::SetSelected).Method("SetLocked", &UiMedalItem::SetLocked);
}

static const bool kMedalItemLinks =
    LayoutCheck::RequireLinks("UiMedalItem", {"mSelected", "mLocked", "mTxtName", "mImgMedal"});

void UiMedalItem::SetMedal(const engine::Sprite& sprite) {
    if (engine::Image* image = mImgMedal.Get()) image->sprite = sprite;
}

void UiMedalItem::SetName(const std::string& text) {
    if (engine::TextLabel* label = mTxtName.Get()) label->SetText(text);
}

void UiMedalItem::SetSelected(bool flag) {
    if (engine::GameObject* frame = mSelected.Get()) frame->SetActive(flag);
}

// True shows the lock, so callers pass the negated result of HasAchievement.
void UiMedalItem::SetLocked(bool flag) {
    if (engine::GameObject* lock = mLocked.Get()) lock->SetActive(flag);
}
