/*
 * Pays the pending daily reward and shows it on a row of day cards. OpenInitiate fixes the day in
 * mRewardId and builds the cards; OpenComplete pays first and only then starts the counting
 * animation. The animation is therefore only for show: leaving early loses nothing, and OnOk
 * merely moves on to the missions. The cards live in mUiItem and are destroyed on closing and
 * before each rebuild.
 */
#include "ui/rewards/MenuDailyRewards.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/text/Localization.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/rewards/UiDailyRewardItem.hpp"

ENGINE_REGISTER_COMPONENT(MenuDailyRewards) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mRoot)
        .ENGINE_FIELD(mDailyReward)
        .ENGINE_FIELD(mDailyRewardToday)
        .ENGINE_FIELD(mDailyRewardFinal)
        .ENGINE_FIELD(mBtnClaimReward)
        .ENGINE_FIELD(mAniInitialize)
        .ENGINE_FIELD(mInitializeDelay)
        .ENGINE_FIELD(mAniBaseValue)
        .ENGINE_FIELD(mBaseValueDelay)
        .ENGINE_FIELD(mAniRankBonus)
        .ENGINE_FIELD(mRankBonusDelay)
        .ENGINE_FIELD(mAniCleanup)
        .ENGINE_FIELD(mRewardValues);
    type.Method("OnOk", &MenuDailyRewards::OnOk);
}

static const bool kDailyRewardsLinks = LayoutCheck::RequireLinks(
    "MenuDailyRewards",
    {"mRoot", "mDailyReward", "mDailyRewardToday", "mDailyRewardFinal", "mBtnClaimReward"});

void MenuDailyRewards::OnOk() {
    ReplaceScreen(ScreenNames::MenuMissions);
}

void MenuDailyRewards::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    GameLogic* logic = Game();
    // mNeedAward counts from 1, with 0 for nothing pending. A value of 3 gives index 2: the third
    // card is today's and the first two are marked claimed. Anything out of range shows the first
    // day.
    mRewardId = logic ? logic->mNeedAward - 1 : 0;
    if (mRewardId < 0 || mRewardId >= kDays) mRewardId = 0;
    if (engine::GameObject* ok = mBtnClaimReward.Get()) ok->SetActive(true);
    DestroyCards();
    engine::GameObject* root = mRoot.Get();
    for (int i = 0; i < kDays && root; ++i) {
        // Today's card takes precedence, so on the last day the today prototype is used instead of
        // the final one.
        const UiDailyRewardItem* prototype = i == mRewardId   ? mDailyRewardToday.Get()
                                             : i == kDays - 1 ? mDailyRewardFinal.Get()
                                                              : mDailyReward.Get();
        if (!prototype) continue;
        UiDailyRewardItem* card = engine::Instantiate(prototype, root->GetTransform());
        if (!card) continue;
        card->GetGameObject()->SetName("Day" + std::to_string(i + 1));
        if (i == mRewardId) {
            card->SetDay(engine::Localization::Get("Today"));
            // The last day pays gold, and the today prototype has to be switched to show it.
            if (i == kDays - 1) card->ShowGold(true);
        } else {
            card->SetDay(engine::Localization::Get("Day") + " " + std::to_string(i + 1));
            if (i < mRewardId) card->RewardClaimed();
        }
        mUiItem[static_cast<size_t>(i)] = card;
    }
    MenuBaseGame::Start();
}

void MenuDailyRewards::OpenComplete() {
    MenuBaseGame::OpenComplete();
    if (GameLogic* logic = Game()) logic->EnableBackgroundScene(false);
    ProcessDailyReward();
    StartupAnimation();
}

void MenuDailyRewards::CloseInitiate() {
    MenuBaseGame::CloseInitiate();
    // The animation works on the cards, so it is stopped before they go.
    StopCoroutine(mAnimationRoutine);
    mAnimationRoutine = {};
    DestroyCards();
}

// Uses the index stored by OpenInitiate, so the payment matches the card marked as today's. The
// last day pays its base value in gold without the rank multiplier; every other day pays silver
// multiplied by it.
void MenuDailyRewards::ProcessDailyReward() {
    GameLogic* logic = Game();
    if (!logic || logic->mNeedAward <= 0) return;  // nothing pending: nothing paid twice
    GameServices* services = GameServices::Instance();
    const int32_t id = mRewardId;
    if (id == kDays - 1) {
        const int32_t gold = BaseValue(id);
        logic->IncGold(gold);
        if (services) services->StoreDailyReward(id, gold);
    } else {
        const int32_t silver = logic->CalcMultipliedValue(static_cast<float>(BaseValue(id)));
        logic->IncSilver(silver);
        if (services) services->StoreDailyReward(id, silver);
    }
    // Paid first, then marked claimed; the claim saves the profile (with push) once for both.
    logic->GotDailyReward();
    MsgProfileChanged::Send();
}

// A day without an entry in mRewardValues counts as 0, so a list that is too short pays nothing
// for it.
int32_t MenuDailyRewards::BaseValue(int day) const {
    return day >= 0 && static_cast<size_t>(day) < mRewardValues.size()
               ? mRewardValues[static_cast<size_t>(day)]
               : 0;
}

// Follows the same rule as ProcessDailyReward, so the cards end on the amounts that are paid;
// change the two together.
int32_t MenuDailyRewards::RankValue(int day) const {
    const int32_t base = BaseValue(day);
    if (day == kDays - 1) return base;
    GameLogic* logic = Game();
    return logic ? logic->CalcMultipliedValue(static_cast<float>(base)) : base;
}

void MenuDailyRewards::StartupAnimation() {
    StopCoroutine(mAnimationRoutine);
    mAnimationRoutine = StartCoroutine(Animate());
}

engine::Routine MenuDailyRewards::Animate() {
    // An entry may be empty, because OpenInitiate skips a day whose prototype or copy is missing;
    // each pass checks for that.
    for (auto& card : mUiItem)
        if (UiDailyRewardItem* c = card.Get()) c->SetValue(0);
    mAniInitialize.Invoke();
    co_await engine::WaitForSeconds{mInitializeDelay};
    for (int i = 0; i < kDays; ++i)
        if (UiDailyRewardItem* c = mUiItem[static_cast<size_t>(i)].Get()) c->RollTo(BaseValue(i));
    mAniBaseValue.Invoke();
    co_await engine::WaitForSeconds{mBaseValueDelay};
    GameLogic* logic = Game();
    // At a factor of 1 or less there is no bonus to show, so the cards stay at their base values
    // and only the cleanup step follows.
    if (logic && logic->GetCurrentRankFactor() > 1.0f) {
        for (int i = 0; i < kDays; ++i)
            if (UiDailyRewardItem* c = mUiItem[static_cast<size_t>(i)].Get()) c->RollTo(RankValue(i));
        mAniRankBonus.Invoke();
        for (auto& card : mUiItem)
            if (UiDailyRewardItem* c = card.Get()) c->Flash();
        co_await engine::WaitForSeconds{mRankBonusDelay};
    }
    mAniCleanup.Invoke();
}

void MenuDailyRewards::DestroyCards() {
    for (auto& card : mUiItem) {
        if (UiDailyRewardItem* c = card.Get()) {
            engine::GameObject* object = c->GetGameObject();
            // Hidden and renamed before the destroy call, so that a card that lingers in the tree
            // neither shows nor shares its "Day" name with a new one.
            object->SetActive(false);
            object->SetName("Removed");
            engine::Destroy(object);
        }
        // Empties the slot, so a day skipped by the next build doesn't keep pointing at an old
        // card.
        card.Reset();
    }
}
