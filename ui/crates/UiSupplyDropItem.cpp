/*
 * Presents one supply-drop prize on a card by switching between three faces and filling the one
 * shown. Each public Show method first selects its face, then sets or hides the shared name label,
 * and finally fills in the picture and texts of that face. Cards are reused between drops, so what
 * a call does not overwrite stays from the previous one.
 */
#include "ui/crates/UiSupplyDropItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/tween/TweenPlayer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/widgets/TickerText.hpp"
#include "ui/frame/LayoutCheck.hpp"

ENGINE_REGISTER_COMPONENT(UiSupplyDropItem) {
    type.ENGINE_FIELD(mTxtRewardName)
        .ENGINE_FIELD(mRewardPlane)
        .ENGINE_FIELD(mRewardSilver)
        .ENGINE_FIELD(mRewardUpgrade)
        .ENGINE_FIELD(mImgPlane)
        .ENGINE_FIELD(mImgSilver)
        .ENGINE_FIELD(mTxtSilver)
        .ENGINE_FIELD(mImgUpgrade)
        .ENGINE_FIELD(mTxtUpgrade)
        .ENGINE_FIELD(mStarSlots)
        .ENGINE_FIELD(mStarsOwned);
}

// The two star vectors are not in the list; with no slots linked, ShowUpgrade simply draws no
// stars.
static const bool kSupplyDropItemLinks = LayoutCheck::RequireLinks(
    "UiSupplyDropItem", {"mTxtRewardName", "mRewardPlane", "mRewardSilver", "mRewardUpgrade", "mImgPlane",
                         "mImgSilver", "mTxtSilver", "mImgUpgrade", "mTxtUpgrade"});

namespace {

// The sprite is copied into the image, so the caller's pointer need only last for the call. A null
// sprite keeps the previous picture.
void SetSprite(engine::Image* image, const engine::Sprite* sprite) {
    if (image && sprite) image->sprite = *sprite;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool flag) {
    if (engine::GameObject* o = object.Get()) o->SetActive(flag);
}

}  // namespace

void UiSupplyDropItem::ShowFace(Face face) {
    SetActive(mRewardPlane, face == Face::PLANE);
    SetActive(mRewardSilver, face == Face::SILVER);
    SetActive(mRewardUpgrade, face == Face::UPGRADE);
}

// A hidden label keeps its old text, which is harmless because showing it again always sets a new
// one.
void UiSupplyDropItem::SetName(bool shown, const std::string& name) {
    engine::TextLabel* label = mTxtRewardName.Get();
    if (!label) return;
    label->GetGameObject()->SetActive(shown);
    if (shown) label->SetText(name);
}

void UiSupplyDropItem::ShowPlane(const std::string& name, const engine::Sprite* sprite) {
    ShowFace(Face::PLANE);
    SetName(true, name);
    SetSprite(mImgPlane.Get(), sprite);
}

// The name is ignored, as the silver face hides the name label.
void UiSupplyDropItem::ShowSilverWin(const std::string&, int32_t baseSilver, int32_t totalSilver,
                                     const engine::Sprite* sprite) {
    ShowFace(Face::SILVER);
    SetName(false, "");
    if (engine::TextLabel* label = mTxtSilver.Get()) {
        if (TickerText* ticker = label->GetComponent<TickerText>()) {
            // The base is set first so the roll has its starting figure on screen: base 500 and
            // total 750 show 500, then climb to 750. Without a ticker the total appears at once.
            ticker->SetValue(baseSilver);
            ticker->RollTo(totalSilver, baseSilver, 1.0f);
        } else {
            label->SetText(std::to_string(totalSilver));
        }
        if (engine::TweenPlayer* tween = label->GetComponent<engine::TweenPlayer>()) {
            // Rewinding for a zero total returns the tween to its start, so a reused card does not
            // keep the end pose of an earlier win.
            if (totalSilver > 0)
                tween->Restart();
            else
                tween->Rewind();
        }
    }
    SetSprite(mImgSilver.Get(), sprite);
}

void UiSupplyDropItem::ShowSilverLose(const std::string&, int32_t amt, const engine::Sprite* sprite) {
    ShowFace(Face::SILVER);
    SetName(false, "");
    // Shows the final amount without rolling and leaves the tween alone, so a losing card does not
    // celebrate.
    if (engine::TextLabel* label = mTxtSilver.Get()) {
        if (TickerText* ticker = label->GetComponent<TickerText>())
            ticker->SetValue(amt);
        else
            label->SetText(std::to_string(amt));
    }
    SetSprite(mImgSilver.Get(), sprite);
}

void UiSupplyDropItem::ShowUpgrade(const std::string& name, const std::string& group, int32_t avail,
                                   int32_t num, const engine::Sprite* sprite) {
    ShowFace(Face::UPGRADE);
    SetName(true, name);
    if (engine::TextLabel* label = mTxtUpgrade.Get()) label->SetText(group);
    SetSprite(mImgUpgrade.Get(), sprite);
    // With avail 4 and num 1, slots 0 to 3 are visible and stars 0 and 1 are filled, since num is
    // a level counted from 0. The index is cast to signed so that a negative avail or num compares
    // correctly instead of becoming a huge unsigned number.
    for (size_t i = 0; i < mStarSlots.size(); ++i) {
        SetActive(mStarSlots[i], static_cast<int32_t>(i) < avail);
        if (i < mStarsOwned.size()) SetActive(mStarsOwned[i], num >= static_cast<int32_t>(i));
    }
}
