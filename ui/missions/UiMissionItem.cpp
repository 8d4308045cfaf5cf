/*
 * Draws one entry of a mission list by switching its parts on and off and writing its labels; the
 * caller decides about locks, prices and stars. Awake finds the toggle, so SetToggleGroup and
 * AddListener have an effect only once it has run. A part that is not linked is skipped, so a
 * layout may leave out optional panels. A press of the buy button goes out as a message carrying
 * the item itself, which lets a list tell its own items from another's.
 */
#include "ui/missions/UiMissionItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/text/Localization.hpp"
#include "engine/tween/TweenPlayer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/util/FloatExtension.hpp"
#include "ui/frame/LayoutCheck.hpp"

ENGINE_REGISTER_COMPONENT(UiMissionItem) {
    type.ENGINE_FIELD(mTxtName)
        .ENGINE_FIELD(mTxtMissionNumber)
        .ENGINE_FIELD(mTxtGoldAmount)
        .ENGINE_FIELD(mTxtLockedReq)
        .ENGINE_FIELD(mLock)
        .ENGINE_FIELD(mGoldPanel)
        .ENGINE_FIELD(mSpecialPanel)
        .ENGINE_FIELD(mLocked)
        .ENGINE_FIELD(mLockedLock)
        .ENGINE_FIELD(mLockedOpeningAnim)
        .ENGINE_FIELD(mLockedPurchaseButton)
        .ENGINE_FIELD(mImgThumbnail)
        .ENGINE_FIELD(mImgStar)
        .ENGINE_FIELD(mComingSoonSprite)
        .ENGINE_FIELD(mMissionComplete)
        .ENGINE_FIELD(mId);
    type.Method("OnBuyMission", &UiMissionItem::OnBuyMission);
}

// The initialiser hands these names to the layout check during static initialisation. They are
// plain strings, so a renamed field must be renamed here as well. mTgl is absent because Awake
// finds it on the item's own object.
static const bool kMissionItemLinks = LayoutCheck::RequireLinks(
    "UiMissionItem", {"mTxtName", "mTxtMissionNumber", "mTxtGoldAmount", "mTxtLockedReq", "mLock", "mLocked",
                      "mLockedPurchaseButton", "mImgThumbnail", "mMissionComplete"});

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool flag) {
    if (engine::GameObject* o = object.Get()) o->SetActive(flag);
}

void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.Get()) l->SetText(text);
}

}  // namespace

void UiMissionItem::Awake() {
    mTgl.Reset(GetComponent<engine::Toggle>());
}

void UiMissionItem::SetThumbnail(const engine::Sprite& sprite) {
    if (engine::Image* image = mImgThumbnail.Get()) image->sprite = sprite;
}

void UiMissionItem::SetName(const std::string& name) {
    Write(mTxtName, name);
}

void UiMissionItem::SetNumber(int region, int mission) {
    Write(mTxtMissionNumber, std::to_string(region) + "-" + std::to_string(mission));
}

void UiMissionItem::SetNumber(int mission) {
    Write(mTxtMissionNumber, std::to_string(mission));
}

void UiMissionItem::SetToggleGroup(engine::ToggleGroup* group) {
    if (engine::Toggle* toggle = mTgl.Get()) toggle->SetGroup(group);
}

void UiMissionItem::AddListener(std::function<void(bool)> callback) {
    if (engine::Toggle* toggle = mTgl.Get()) toggle->onValueChanged.AddListener(std::move(callback));
}

// Ids count from 0: id 0 is the first star and id 3 the fourth. An id outside mImgStar, such as
// -1, is ignored.
void UiMissionItem::EnableStar(int id, bool flag) {
    if (id < 0 || static_cast<size_t>(id) >= mImgStar.size()) return;
    if (engine::Image* star = mImgStar[static_cast<size_t>(id)].Get()) star->GetGameObject()->SetActive(flag);
}

void UiMissionItem::ShowGoldReq(int goldAmt) {
    ShowPurchaseButton(true);
    Write(mTxtGoldAmount, FloatExtension::ToStrCommas(goldAmt));
}

void UiMissionItem::ShowPurchaseButton(bool flag) {
    Show(mLockedPurchaseButton, flag);
}

// For region 2, mission 5 the label gets three lines: the localized "Complete", then 2-5, then the
// localized "to unlock".
void UiMissionItem::ShowLockedReq(int region, int mission) {
    Write(mTxtLockedReq, engine::Localization::Get("Complete") + "\n" + std::to_string(region) + "-" +
                             std::to_string(mission) + "\n" + engine::Localization::Get("to unlock"));
}

// mLock goes on even when the flag is false, so a caller that wants the whole group gone calls
// ShowLock(false) after this, not before.
void UiMissionItem::ShowLocked(bool flag) {
    Show(mLocked, flag);
    Show(mLockedLock, flag);
    Show(mLock, true);
}

void UiMissionItem::ShowLock(bool flag) {
    Show(mLock, flag);
}

void UiMissionItem::HidePanels() {
    Show(mGoldPanel, false);
    Show(mSpecialPanel, false);
}

// Hiding both panels first keeps gold and special exclusive; ShowSpecialPanel does the same.
void UiMissionItem::ShowGoldPanel() {
    HidePanels();
    Show(mGoldPanel, true);
}

void UiMissionItem::ShowSpecialPanel() {
    HidePanels();
    Show(mSpecialPanel, true);
}

void UiMissionItem::ShowComingSoon() {
    HidePanels();
    SetThumbnail(mComingSoonSprite);
}

void UiMissionItem::OnBuyMission() {
    MsgBuyMission::Send(this);
}

void UiMissionItem::PlayUnlockAnim() {
    if (engine::TweenPlayer* anim = mLockedOpeningAnim.Get()) anim->Restart();
}

void UiMissionItem::ShowMissionComplete(bool flag) {
    Show(mMissionComplete, flag);
}
