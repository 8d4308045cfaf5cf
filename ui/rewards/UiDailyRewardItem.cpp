/*
 * Drives one reward card through optional links, so a card without a given picture, label or
 * ticker simply skips that step. The claimed state has no field of its own: it is the active flag
 * of the mark, which RewardClaimed sets and IsClaimed reads.
 */
#include "ui/rewards/UiDailyRewardItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/tween/TweenPlayer.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/widgets/TickerText.hpp"
#include "ui/frame/LayoutCheck.hpp"

ENGINE_REGISTER_COMPONENT(UiDailyRewardItem) {
    type.ENGINE_FIELD(mTxtDay)
        .ENGINE_FIELD(mTxtReward)
        .ENGINE_FIELD(mTicker)
        .ENGINE_FIELD(mImgSilver)
        .ENGINE_FIELD(mImgGold)
        .ENGINE_FIELD(mImgRewardClaim)
        .ENGINE_FIELD(mSilverAnim)
        .ENGINE_FIELD(mGoldAnim);
}

static const bool kDailyRewardItemLinks = LayoutCheck::RequireLinks(
    "UiDailyRewardItem", {"mTxtDay", "mTxtReward", "mTicker", "mImgSilver", "mImgRewardClaim"});

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool flag) {
    if (engine::GameObject* o = object.Get()) o->SetActive(flag);
}

}  // namespace

void UiDailyRewardItem::Awake() {
    // Waking clears the mark, so RewardClaimed has to come after the card has woken.
    Show(mImgRewardClaim, false);
}

void UiDailyRewardItem::SetDay(const std::string& text) {
    if (engine::TextLabel* label = mTxtDay.Get()) label->SetText(text);
}

void UiDailyRewardItem::ShowGold(bool flag) {
    // A card without a gold picture returns here and keeps its silver picture and animation
    // untouched, even for flag true.
    if (!mImgGold.Get()) return;
    Show(mImgGold, flag);
    Show(mGoldAnim, flag);
    Show(mImgSilver, !flag);
    Show(mSilverAnim, !flag);
}

void UiDailyRewardItem::RewardClaimed() {
    Show(mImgRewardClaim, true);
}

bool UiDailyRewardItem::IsClaimed() const {
    const engine::GameObject* mark = mImgRewardClaim.Get();
    // A missing mark reads as not claimed.
    return mark && mark->ActiveSelf();
}

void UiDailyRewardItem::SetValue(int v) {
    if (TickerText* ticker = mTicker.Get()) ticker->SetValue(v);
}

void UiDailyRewardItem::RollTo(int v) {
    if (TickerText* ticker = mTicker.Get()) ticker->RollTo(v);
}

void UiDailyRewardItem::Flash() {
    engine::TextLabel* label = mTxtReward.Get();
    if (!label) return;
    // Restart lets a second flash begin from the start even if the first is still running.
    for (engine::TweenPlayer* tween : label->GetGameObject()->GetComponents<engine::TweenPlayer>())
        tween->Restart();
}
