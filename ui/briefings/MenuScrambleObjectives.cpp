/*
 * Shows the briefing of a scramble or free-flight mission and sells earning boosts that add up.
 * RefreshDisplay draws the screen from the current mission, the catalogue taken in Awake and the
 * profile. A purchase does not write the labels itself: it changes the profile and sends
 * MsgProfileChanged, whose handler redraws the screen while it is active. Free flight has no
 * boosts, so its layout is reduced to the plain accept button.
 */
#include "ui/briefings/MenuScrambleObjectives.hpp"

#include <sstream>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/MenuDialogNotification.hpp"
#include "ui/frame/ScreenNames.hpp"

ENGINE_REGISTER_COMPONENT(MenuScrambleObjectives) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mRewardAnimation)
        .ENGINE_FIELD(mBtnIncreaseBonus)
        .ENGINE_FIELD(mBtnAcceptWithBonus)
        .ENGINE_FIELD(mBtnAccept)
        .ENGINE_FIELD(mTxtScramblePct)
        .ENGINE_FIELD(mTxtPurchaseHeader)
        .ENGINE_FIELD(mTxtPurchaseAmt)
        .ENGINE_FIELD(mTitle)
        .ENGINE_FIELD(mDescription)
        .ENGINE_FIELD(mBtnBonus);
    type.Method("OnIncreaseBonus", &MenuScrambleObjectives::OnIncreaseBonus)
        .Method("OnBack", &MenuScrambleObjectives::OnBack)
        .Method("OnAccept", &MenuScrambleObjectives::OnAccept);
}

// mRewardAnimation and mBtnBonus are left out of this list; the code tests both links before it
// uses them.
static const bool kScrambleObjectivesLinks = LayoutCheck::RequireLinks(
    "MenuScrambleObjectives", {"mBtnIncreaseBonus", "mBtnAcceptWithBonus", "mBtnAccept", "mTxtScramblePct",
                               "mTxtPurchaseHeader", "mTxtPurchaseAmt", "mTitle", "mDescription"});

namespace {

void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.Get()) l->SetText(text);
}

void Show(const engine::Ref<engine::GameObject>& object, bool flag) {
    if (engine::GameObject* o = object.Get()) o->SetActive(flag);
}

// Default stream formatting drops trailing zeros: 25.0 gives "25" and 12.5 gives "12.5", where
// std::to_string would give "25.000000".
std::string General(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

void MenuScrambleObjectives::Awake() {
    MenuBaseGame::Awake();
    mPurchasableList = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
}

void MenuScrambleObjectives::Start() {
    MenuBase::Start();
    MsgProfileChanged::Add(this, &MenuScrambleObjectives::OnPlayerProfileChanged);
}

void MenuScrambleObjectives::OnDestroy() {
    MsgProfileChanged::Remove(this, &MenuScrambleObjectives::OnPlayerProfileChanged);
    MenuBaseGame::OnDestroy();
}

void MenuScrambleObjectives::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    // Hidden at each opening, so an animation left on by an earlier purchase does not show before
    // a new one is made.
    Show(mRewardAnimation, false);
    RefreshDisplay();
    if (engine::Button* bonus = mBtnBonus.Get())
        if (!GameLogic::EnoughMemForAds()) bonus->GetGameObject()->SetActive(false);
}

void MenuScrambleObjectives::OpenComplete() {
    MenuBaseGame::OpenComplete();
    if (GameLogic* logic = Game()) logic->EnableBackgroundScene(false);
}

void MenuScrambleObjectives::RefreshDisplay() {
    GameLogic* logic = Game();
    const MissionInfo* m = logic ? logic->mCurMissionInfo : nullptr;
    if (!m) return;
    Profile& profile = logic->GetProfile();
    if (const std::string* t =
            TextForLanguage(profile.mLanguage, m->mName, m->mNameF, m->mNameI, m->mNameG, m->mNameS))
        Write(mTitle, *t);
    if (const std::string* t = TextForLanguage(profile.mLanguage, m->mDescription, m->mDescriptionF,
                                               m->mDescriptionI, m->mDescriptionG, m->mDescriptionS))
        Write(mDescription, *t);
    engine::Button* increase = mBtnIncreaseBonus.Get();
    // Both branches set all three buttons, because the same screen may have shown the other kind
    // of mission before. Free flight returns here, ahead of the boost labels.
    if (m->mType == MissionInfo::FREEFLIGHT) {
        if (increase) increase->GetGameObject()->SetActive(false);
        Show(mBtnAcceptWithBonus, false);
        Show(mBtnAccept, true);
        return;
    }
    if (increase) increase->GetGameObject()->SetActive(true);
    Show(mBtnAcceptWithBonus, true);
    Show(mBtnAccept, false);
    const PurchasablesInfo* boost =
        mPurchasableList ? mPurchasableList->FindItemByUuid(SCRAMBLE_REWARD) : nullptr;
    // The percentage that one boost adds. Without the catalogue entry it is 0, and the header and
    // price keep their old text.
    const float per = boost ? boost->mFloat1 : 0;
    if (boost) {
        Write(mTxtPurchaseHeader, General(per) + "% " + engine::Localization::Get("Earning Boost"));
        Write(mTxtPurchaseAmt, std::to_string(boost->mGold));
    }
    const Purchaseable* owned = profile.GetPurchasable(SCRAMBLE_REWARD);
    if (owned) {
        // The total is the percentage times the number owned: 25 per boost with two owned reads
        // 50%. Buying is locked once the limit is reached.
        if (increase) increase->interactable = owned->qty < MAX_BOOSTS;
        Write(mTxtScramblePct,
              General(per * static_cast<float>(owned->qty)) + "% " + engine::Localization::Get("Boost"));
    } else {
        if (increase) increase->interactable = true;
        Write(mTxtScramblePct, "0% " + engine::Localization::Get("Boost"));
    }
}

// The steps depend on their order: check the limit, pay, raise the count, then report, notify and
// save. A failed payment returns before the profile count is touched here.
void MenuScrambleObjectives::OnIncreaseBonus() {
    GameLogic* logic = Game();
    if (!logic) return;
    Profile& profile = logic->GetProfile();
    const Purchaseable* before = profile.GetPurchasable(SCRAMBLE_REWARD);
    if (before && before->qty >= MAX_BOOSTS) return;  // three boosts at most
    // Taken before the purchase, because afterwards a first boost could not be told from a further
    // one. As a plain bool it also does not rely on `before` staying valid across the call.
    const bool owned = before != nullptr;
    int32_t shortfall = 0;
    const int32_t result = logic->TryPurchaseItem(SCRAMBLE_REWARD, shortfall);
    if (result == static_cast<int32_t>(GameLogic::PURCHASE_RESULT::SHORT_SILVER)) {
        MenuDialogNotification::ShowSilverShort(shortfall);
        return;
    }
    if (result != static_cast<int32_t>(GameLogic::PURCHASE_RESULT::SUCCESS)) {
        // A result of -2 leaves without an error line; other failures are logged.
        if (result != -2)
            engine::Log::Error("MenuScrambleObjectives: the boost purchase failed; no boost added");
        return;
    }
    // Only a further boost is counted here. After a first purchase, the count read below is
    // whatever TryPurchaseItem left in the profile.
    if (owned) profile.IncPurchasable(SCRAMBLE_REWARD);
    // Switched off and on again, since activating an object that is already active changes nothing
    // and a second purchase would not restart the animation.
    Show(mRewardAnimation, false);
    Show(mRewardAnimation, true);
    // Looked up again after the increment, so the report carries the new count.
    const Purchaseable* now = profile.GetPurchasable(SCRAMBLE_REWARD);
    if (GameServices* services = GameServices::Instance())
        services->StoreBuyScrambleBonus(now ? now->qty : 0, profile.mSilver, profile.mGold,
                                        profile.CalcTotalStars());
    // Sent once the count is final, so that listeners read the new total.
    MsgProfileChanged::Send();
    logic->SaveProfile(true);
}

void MenuScrambleObjectives::OnPlayerProfileChanged(const engine::Message&) {
    // While the screen is hidden nothing is drawn; OpenInitiate refreshes it when it next opens.
    if (GetGameObject()->ActiveInHierarchy()) RefreshDisplay();
}

void MenuScrambleObjectives::OnBack() {
    GameLogic* logic = Game();
    const MissionInfo* m = logic ? logic->mCurMissionInfo : nullptr;
    // Free flight is started from the main menu, so back returns there. With no mission set, the
    // scramble list is the fallback.
    ReplaceScreen(m && m->mType == MissionInfo::FREEFLIGHT ? ScreenNames::MenuMain
                                                           : ScreenNames::MenuScramble);
}

void MenuScrambleObjectives::OnAccept() {
    ReplaceScreen(ScreenNames::MenuAircraftSelect);
}
