/*
 * Fills the briefing from the mission the game logic holds and then counts the silver rewards up
 * in stages. RefreshDisplay stores that mission in mCurMissionInfo, which the star value methods
 * and OnBack read later, so it has to run before StartAnimation; opening and profile changes both
 * keep that order. The three star value methods build on one another, and StartupAnimation rolls
 * the tickers from one to the next between waits. The routine is stopped when the screen closes,
 * while the message subscriptions last from Start to OnDestroy.
 */
#include "ui/briefings/MenuMissionObjectives.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/text/Localization.hpp"
#include "engine/tween/TweenPlayer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/widgets/TickerText.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/AdManager2.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/rewards/MenuAds.hpp"

ENGINE_REGISTER_COMPONENT(MenuMissionObjectives) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mStars)
        .ENGINE_FIELD(mTitle)
        .ENGINE_FIELD(mNumber)
        .ENGINE_FIELD(mDescription)
        .ENGINE_FIELD(mObjectives)
        .ENGINE_FIELD(mRewards)
        .ENGINE_FIELD(mStar1Pulse)
        .ENGINE_FIELD(mBtnBonus)
        .ENGINE_FIELD(mBtnBonusAnim)
        .ENGINE_FIELD(mTxtReward)
        .ENGINE_FIELD(mMapBlue)
        .ENGINE_FIELD(mMapRed)
        .ENGINE_FIELD(mTxtGoldAmt)
        .ENGINE_FIELD(mGoDescription)
        .ENGINE_FIELD(mAniInitialize)
        .ENGINE_FIELD(mInitializeDelay)
        .ENGINE_FIELD(mAniBaseValue)
        .ENGINE_FIELD(mBaseValueDelay)
        .ENGINE_FIELD(mAniRankBonus)
        .ENGINE_FIELD(mRankBonusDelay)
        .ENGINE_FIELD(mAniVideoBonus)
        .ENGINE_FIELD(mVideoBonusDelay)
        .ENGINE_FIELD(mAniCleanup);
    type.Method("OnWatchVideo", &MenuMissionObjectives::OnWatchVideo)
        .Method("OnBack", &MenuMissionObjectives::OnBack)
        .Method("OnAccept", &MenuMissionObjectives::OnAccept);
}

// The lists mStars, mObjectives and mRewards are not named here. The code that uses them copes
// with short lists and empty links by itself.
static const bool kObjectivesLinks = LayoutCheck::RequireLinks(
    "MenuMissionObjectives", {"mTitle", "mNumber", "mDescription", "mTxtReward", "mBtnBonus", "mTxtGoldAmt"});

namespace {

void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.Get()) l->SetText(text);
}

void Show(const engine::Ref<engine::GameObject>& object, bool flag) {
    if (engine::GameObject* o = object.Get()) o->SetActive(flag);
}

// The nearest integer, halves to the even neighbour, in single precision.
int32_t Nearest(float v) {
    // With the default rounding mode, 112.5 becomes 112 and 113.5 becomes 114.
    return static_cast<int32_t>(std::nearbyint(v));
}

}  // namespace

void MenuMissionObjectives::Start() {
    MenuBase::Start();
    // Both subscriptions hold this object's address and stay in force while the screen is closed,
    // so OnDestroy has to remove the same two handlers.
    MsgProfileChanged::Add(this, &MenuMissionObjectives::OnPlayerProfileChanged);
    MsgAdReady::Add(this, &MenuMissionObjectives::OnAdReady);
}

void MenuMissionObjectives::OnDestroy() {
    MsgProfileChanged::Remove(this, &MenuMissionObjectives::OnPlayerProfileChanged);
    MsgAdReady::Remove(this, &MenuMissionObjectives::OnAdReady);
    MenuBaseGame::OnDestroy();
}

void MenuMissionObjectives::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    RefreshDisplay();
    GameLogic* logic = Game();
    if (engine::Button* bonus = mBtnBonus.Get())
        if (logic && !logic->EnoughMemForAds()) bonus->GetGameObject()->SetActive(false);
}

void MenuMissionObjectives::OpenComplete() {
    MenuBaseGame::OpenComplete();
    if (GameLogic* logic = Game()) logic->EnableBackgroundScene(false);
    StartAnimation();
}

void MenuMissionObjectives::CloseInitiate() {
    MenuBaseGame::CloseInitiate();
    StopAnimation();
}

void MenuMissionObjectives::RefreshDisplay() {
    GameLogic* logic = Game();
    mCurMissionInfo = logic ? logic->mCurMissionInfo : nullptr;
    const MissionInfo* m = mCurMissionInfo;
    // Without a mission the labels keep whatever they showed before.
    if (!m || !logic) return;
    const Profile& profile = logic->GetProfile();
    const int32_t language = profile.mLanguage;
    // A null result means there is no text to show, and the label then keeps its old one. The
    // description and the objectives follow the same rule.
    if (const std::string* t =
            TextForLanguage(language, m->mName, m->mNameF, m->mNameI, m->mNameG, m->mNameS))
        Write(mTitle, *t);
    if (const std::string* t = TextForLanguage(language, m->mDescription, m->mDescriptionF, m->mDescriptionI,
                                               m->mDescriptionG, m->mDescriptionS))
        Write(mDescription, *t);
    // Special operations are numbered in one run, five to a region: region 41, sequence 3 gives 3
    // + 205 - 200 = 8. Other missions show both parts, so region 2, sequence 3 reads "2-3".
    Write(mNumber, m->mType == MissionInfo::SPECIALOPS
                       ? std::to_string(m->mSeq + m->mRegion * 5 - 200)
                       : std::to_string(m->mRegion) + "-" + std::to_string(m->mSeq));
    // Shown first and switched off in the loop once star 0 turns out to be earned, so the pulse
    // marks a first star still to be won.
    Show(mStar1Pulse, true);
    bool all = true;
    // An objective text needs both a label and star data, but the earned test runs for all four
    // stars regardless. The `all` result therefore does not depend on how many labels the layout
    // has.
    for (int i = 0; i < 4; ++i) {
        if (static_cast<size_t>(i) < mObjectives.size() && static_cast<size_t>(i) < m->mStarInfo.size()) {
            const MissionInfo::StarInfo& star = m->mStarInfo[static_cast<size_t>(i)];
            if (const std::string* t =
                    TextForLanguage(language, star.mName, star.mNameF, star.mNameI, star.mNameG, star.mNameS))
                Write(mObjectives[static_cast<size_t>(i)], *t);
        }
        const bool has = profile.HasStar(m->mRegion, m->mSeq, i);
        if (static_cast<size_t>(i) < mStars.size())
            if (engine::Image* image = mStars[static_cast<size_t>(i)].Get()) image->SetEnabled(has);
        if (has && i == 0) Show(mStar1Pulse, false);
        if (!has) all = false;
    }
    SetupGoldDisplay(all, m->mGold);
    RefreshAdButton();
    Show(mMapRed, m->mType == MissionInfo::SPECIALOPS);
    Show(mMapBlue, m->mType != MissionInfo::SPECIALOPS);
}

// `on` means that all four stars are earned, and it hides the gold amount and its description. The
// number is written in either case.
void MenuMissionObjectives::SetupGoldDisplay(bool on, int gold) {
    Write(mTxtGoldAmt, std::to_string(gold));
    if (engine::TextLabel* label = mTxtGoldAmt.Get()) label->GetGameObject()->SetActive(!on);
    Show(mGoDescription, !on);
}

// A pending bonus comes first: the button is locked and the percentage shown. Without one, the
// button is open only while a video is ready.
void MenuMissionObjectives::RefreshAdButton() {
    GameLogic* logic = Game();
    const int32_t bonus = logic ? logic->GetProfile().mPctBonus : 0;
    engine::Button* button = mBtnBonus.Get();
    if (bonus <= 0) {
        Write(mTxtReward, "+ 0% " + engine::Localization::Get("MORE"));
        AdManager2* ads = AdManager2::Instance();
        if (logic && logic->EnoughMemForAds() && ads && ads->IsRewardVideoReady()) {
            if (engine::TweenPlayer* anim = mBtnBonusAnim.Get()) anim->Play();
            if (button) {
                button->GetGameObject()->SetActive(true);
                button->interactable = true;
            }
        } else {
            // No video can be shown yet, so one is requested and the button stays locked until a
            // later refresh, such as the one OnAdReady makes.
            if (ads) ads->PreloadRewardVideo();
            if (button) button->interactable = false;
        }
    } else {
        Write(mTxtReward, "+ " + std::to_string(bonus) + "% " + engine::Localization::Get("MORE"));
        if (button) button->interactable = false;
        if (engine::TweenPlayer* anim = mBtnBonusAnim.Get()) anim->Pause();
    }
}

// The silver for star i before any bonus: the subsequent rate if it is already earned, otherwise
// the initial one. An index outside the mission's star list pays 0.
int32_t MenuMissionObjectives::StarValueBase(int i) const {
    const MissionInfo* m = mCurMissionInfo;
    GameLogic* logic = Game();
    if (!m || i < 0 || static_cast<size_t>(i) >= m->mStarInfo.size()) return 0;
    const MissionInfo::StarInfo& star = m->mStarInfo[static_cast<size_t>(i)];
    const bool has = logic && logic->GetProfile().HasStar(m->mRegion, m->mSeq, i);
    return has ? star.mSilverSubsequent : star.mSilverInitial;
}

int32_t MenuMissionObjectives::StarValueRank(int i) const {
    GameLogic* logic = Game();
    const float factor = logic ? logic->GetCurrentRankFactor() : 1.0f;
    return Nearest(factor * static_cast<float>(StarValueBase(i)));
}

int32_t MenuMissionObjectives::StarValueRankVideo(int i) const {
    GameLogic* logic = Game();
    const float pct = logic ? static_cast<float>(logic->GetProfile().mPctBonus) : 0.0f;
    return Nearest((pct / 100.0f + 1.0f) * static_cast<float>(StarValueRank(i)));
}

void MenuMissionObjectives::StartAnimation() {
    // Stopping first keeps a second start, for instance after a profile change, from leaving two
    // routines driving the same tickers.
    StopAnimation();
    mAnimationRoutine = StartCoroutine(StartupAnimation());
}

void MenuMissionObjectives::StopAnimation() {
    if (!mAnimationRoutine.IsNone()) StopCoroutine(mAnimationRoutine);
    // The cleared handle turns a repeated stop into a no-op.
    mAnimationRoutine = {};
}

void MenuMissionObjectives::RollAll(int32_t (MenuMissionObjectives::*value)(int) const) {
    // Stops at four stars or at the end of the ticker list, whichever comes first. Tickers past
    // the fourth stay at the 0 that StartupAnimation gives them.
    for (size_t i = 0; i < mRewards.size() && i < 4; ++i)
        if (TickerText* ticker = mRewards[i].Get()) ticker->RollTo((this->*value)(static_cast<int>(i)));
}

// With the default delays the run takes about 0.9 seconds without bonuses and about 2.1 with both.
// The cleanup event comes last, so a run stopped during a wait does not reach it.
engine::Routine MenuMissionObjectives::StartupAnimation() {
    for (auto& ref : mRewards)
        if (TickerText* ticker = ref.Get()) ticker->SetValue(0);
    mAniInitialize.Invoke();
    co_await engine::WaitForSeconds{mInitializeDelay};
    RollAll(&MenuMissionObjectives::StarValueBase);
    mAniBaseValue.Invoke();
    co_await engine::WaitForSeconds{mBaseValueDelay};
    GameLogic* logic = Game();
    // A factor of 1 would roll to the numbers already shown, so the stage is skipped together with
    // its wait.
    if (logic && logic->GetCurrentRankFactor() > 1.0f) {
        RollAll(&MenuMissionObjectives::StarValueRank);
        mAniRankBonus.Invoke();
        co_await engine::WaitForSeconds{mRankBonusDelay};
    }
    // The game logic is fetched again because time may have passed in the wait above, and the
    // bonus is read as it stands now.
    if ((logic = Game()) && logic->GetProfile().mPctBonus > 0) {
        RollAll(&MenuMissionObjectives::StarValueRankVideo);
        mAniVideoBonus.Invoke();
        co_await engine::WaitForSeconds{mVideoBonusDelay};
    }
    mAniCleanup.Invoke();
}

void MenuMissionObjectives::OnWatchVideo() {
    if (MenuAds* ads = PushScreenAs<MenuAds>(ScreenNames::MenuAds)) ads->ShowRewardVideo();
}

void MenuMissionObjectives::OnAdReady(const engine::Message&) {
    RefreshAdButton();
}

void MenuMissionObjectives::OnPlayerProfileChanged(const engine::Message&) {
    // A hidden screen can ignore the change, since OpenInitiate refreshes everything at the next
    // opening.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    RefreshDisplay();
    StartAnimation();
}

void MenuMissionObjectives::OnBack() {
    const bool ops = mCurMissionInfo && mCurMissionInfo->mType == MissionInfo::SPECIALOPS;
    ReplaceScreen(ops ? ScreenNames::MenuSpecialOps : ScreenNames::MenuMissions);
}

void MenuMissionObjectives::OnAccept() {
    ReplaceScreen(ScreenNames::MenuAircraftSelect);
}
