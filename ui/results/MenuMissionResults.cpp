/*
 * Runs the count-up after a won mission and hands its silver and gold to the profile. OpenComplete
 * takes the mission and flight statistics, classes each star, works out the totals and starts a
 * coroutine that rolls the rewards up stage by stage. The totals are final before the first stage
 * plays, so the end of the coroutine, a Continue tap and closing the screen can all go through
 * Commit with the same numbers. Stars must be compared with the profile before that commit, while
 * it still shows what was held earlier.
 */
#include "ui/results/MenuMissionResults.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/widgets/TickerText.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"
#include "game/stats/PlayerStat.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/results/ResultsText.hpp"

ENGINE_REGISTER_COMPONENT(MenuMissionResults) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mTxtTotalSilver)
        .ENGINE_FIELD(mTxtMissionName)
        .ENGINE_FIELD(mTxtTotalEarned)
        .ENGINE_FIELD(mTxtTotalTime)
        .ENGINE_FIELD(mTxtGold)
        .ENGINE_FIELD(mStarInitial)
        .ENGINE_FIELD(mStarSubsequent)
        .ENGINE_FIELD(mStarPrevious)
        .ENGINE_FIELD(mObjectives)
        .ENGINE_FIELD(mRewards)
        .ENGINE_FIELD(mGoBonusReceived)
        .ENGINE_FIELD(mAniInitialize)
        .ENGINE_FIELD(mInitializeDelay)
        .ENGINE_FIELD(mAniBaseValue)
        .ENGINE_FIELD(mBaseValueDelay)
        .ENGINE_FIELD(mAniRankBonus)
        .ENGINE_FIELD(mRankBonusDelay)
        .ENGINE_FIELD(mAniVideoBonus)
        .ENGINE_FIELD(mVideoBonusDelay)
        .ENGINE_FIELD(mAniTotal)
        .ENGINE_FIELD(mTotalDelay)
        .ENGINE_FIELD(mAniCleanup);
    type.Method("OnContinue", &MenuMissionResults::OnContinue)
        .Method("OnFbShare", &MenuMissionResults::OnFbShare);
}

// The list leaves out mTxtTotalSilver, which is registered above but not written by this screen.
static const bool kResultsLinks = LayoutCheck::RequireLinks(
    "MenuMissionResults",
    {"mTxtMissionName", "mTxtTotalEarned", "mTxtTotalTime", "mTxtGold", "mStarInitial", "mStarSubsequent",
     "mStarPrevious", "mObjectives", "mRewards", "mGoBonusReceived"});

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    SetActive(object.Get(), active);
}
// Entry i of a linked list of widgets; null beyond its end.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    // A layout may link fewer widgets than kStars, so callers loop over all the stars and test the
    // pointer they get.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}

}  // namespace

// Clearing mOpened keeps Commit from acting until OpenComplete has taken this flight's data, and
// hiding the stars keeps those of an earlier opening from showing meanwhile.
void MenuMissionResults::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    if (GameLogic* logic = Game()) logic->SetTimeScale(1);
    mOpened = false;
    ClearStars();
}

// The order matters: CalcStarStates fills the states that RefreshDisplay needs for the silver
// total, and RefreshDisplay sets the gold ticker to 0 before DoGoldAward rolls it up. The
// animation starts last because it reads all of these results.
void MenuMissionResults::OpenComplete() {
    MenuBaseGame::OpenComplete();
    GameLogic* logic = Game();
    mTotSilver = 0;
    mTotGold = 0;
    mCurMissionInfo = logic ? logic->CurMissionInfo() : nullptr;
    mPlayerStat = logic ? logic->GetPlayerStat() : nullptr;
    // Returning here leaves mOpened false, so Continue still leads on but Commit does nothing.
    if (!logic || !mCurMissionInfo || !mPlayerStat) {
        engine::Log::Error("MenuMissionResults: no mission or flight statistics; nothing to show or commit");
        return;
    }
    mOpened = true;
    // Copied once so that the count-up and the total use the same percentage even if the profile's
    // value changes while the screen is open.
    mVideoBonusThisAttempt = static_cast<float>(logic->GetProfile().mPctBonus);
    SetActive(mGoBonusReceived, false);
    CalcStarStates();
    logic->CheckForRankUp();
    RefreshDisplay();
    DoGoldAward();
    StartAnimation();
}

void MenuMissionResults::CloseInitiate() {
    MenuBaseGame::CloseInitiate();
    // The coroutine is stopped first so that it cannot reach its own Commit, which would put up a
    // notice, while the screen is closing.
    StopAnimation();
    Commit(false);  // leaving before the count-up ended still commits the flight
}

void MenuMissionResults::ClearStars() {
    for (int i = 0; i < kStars; ++i) {
        SetActive(At(mStarInitial, i), false);
        SetActive(At(mStarSubsequent, i), false);
        SetActive(At(mStarPrevious, i), false);
    }
}

// A star missed in this flight is NADA even when the profile holds it, so it pays nothing. With
// stars 0 and 1 held and 1 and 2 earned now, the states are NADA, HAD, JUST_GOT, NADA.
void MenuMissionResults::CalcStarStates() {
    const Profile& profile = Game()->GetProfile();
    for (int i = 0; i < kStars; ++i) {
        if (!mPlayerStat->mMissionStars[static_cast<size_t>(i)])
            mStarsThisAttempt[i] = STAR_STATE::NADA;
        else if (profile.HasStar(mCurMissionInfo->mRegion, mCurMissionInfo->mSeq, i))
            mStarsThisAttempt[i] = STAR_STATE::HAD;
        else
            mStarsThisAttempt[i] = STAR_STATE::JUST_GOT;
    }
}

int32_t MenuMissionResults::StarValueBase(int i) const {
    // The range check covers the mission's star list only; mStarsThisAttempt is indexed unchecked,
    // so callers must also keep i below kStars.
    if (!mCurMissionInfo || i < 0 || i >= static_cast<int>(mCurMissionInfo->mStarInfo.size())) return 0;
    const auto& star = mCurMissionInfo->mStarInfo[static_cast<size_t>(i)];
    switch (mStarsThisAttempt[i]) {
        case STAR_STATE::JUST_GOT:
            return star.mSilverInitial;
        case STAR_STATE::HAD:
            return star.mSilverSubsequent;
        default:
            return 0;
    }
}

// Each stage works on the rounded result of the one before. A base of 250 with a rank factor of
// 1.1 gives 275, and a video bonus of 20 percent then gives 330. Without game logic the factor is
// 1.
int32_t MenuMissionResults::StarValueRank(int i) const {
    const float factor = Game() ? Game()->GetCurrentRankFactor() : 1.0f;
    return ResultsText::RoundHalfEven(static_cast<float>(StarValueBase(i)) * factor);
}

int32_t MenuMissionResults::StarValueRankVideo(int i) const {
    // The percentage becomes a factor: 20 gives 1.2, and 0 gives 1, which leaves the rank value as
    // it is.
    return ResultsText::RoundHalfEven((mVideoBonusThisAttempt / 100.0f + 1.0f) *
                                      static_cast<float>(StarValueRank(i)));
}

void MenuMissionResults::RefreshDisplay() {
    const Profile& profile = Game()->GetProfile();
    const int32_t language = profile.mLanguage;
    mTotSilver = 0;
    if (TickerText* gold = mTxtGold.Get()) gold->SetValue(0);
    for (int i = 0; i < kStars; ++i) {
        // A mission with fewer star records than kStars leaves the remaining objective labels
        // untouched, and StarValueBase gives 0 for those stars.
        if (i < static_cast<int>(mCurMissionInfo->mStarInfo.size())) {
            const auto& star = mCurMissionInfo->mStarInfo[static_cast<size_t>(i)];
            if (const std::string* name =
                    TextForLanguage(language, star.mName, star.mNameF, star.mNameI, star.mNameG, star.mNameS))
                if (engine::TextLabel* label = At(mObjectives, i)) label->SetText(*name);
        }
        const bool held = profile.HasStar(mCurMissionInfo->mRegion, mCurMissionInfo->mSeq, i);
        const bool earned = mPlayerStat->mMissionStars[static_cast<size_t>(i)];
        // The three widgets of a star exclude one another: at most one is shown, and none when the
        // star is neither earned nor held.
        SetActive(At(mStarSubsequent, i), earned && held);
        SetActive(At(mStarInitial, i), earned && !held);
        SetActive(At(mStarPrevious, i), !earned && held);
        // The sum uses the last stage's values, so a commit during the count-up still pays the
        // full amount.
        mTotSilver += StarValueRankVideo(i);
    }
    if (engine::TextLabel* name = mTxtMissionName.Get())
        name->SetText(ResultsText::MissionTitleLine(*mCurMissionInfo, language));
    if (engine::TextLabel* time = mTxtTotalTime.Get())
        time->SetText(SecondsToTime(mPlayerStat->mTimeInMission));
    // The total waits at 0 here; StartupAnimation rolls it to mTotSilver after the bonus stages.
    if (TickerText* total = mTxtTotalEarned.Get()) total->SetValue(0);
}

// True when this flight completes the set: with stars 0 to 2 held and star 3 earned now, heldAll
// is false and completeNow is true. With all four held beforehand it returns false and, as a side
// effect, shows the bonus-received marker.
bool MenuMissionResults::IsFirstTimeAllStars() {
    const Profile& profile = Game()->GetProfile();
    bool heldAll = true;
    bool completeNow = true;
    for (int i = 0; i < kStars; ++i) {
        const bool held = profile.HasStar(mCurMissionInfo->mRegion, mCurMissionInfo->mSeq, i);
        heldAll = heldAll && held;
        completeNow = completeNow && (held || mPlayerStat->mMissionStars[static_cast<size_t>(i)]);
    }
    if (heldAll) {
        SetActive(mGoBonusReceived, true);
        return false;
    }
    return completeNow;
}

void MenuMissionResults::DoGoldAward() {
    // When no award is due, mTotGold keeps the 0 set in OpenComplete, and that is what Commit
    // passes on.
    if (!IsFirstTimeAllStars()) return;
    mTotGold = mCurMissionInfo->mGold;
    if (TickerText* gold = mTxtGold.Get()) gold->RollTo(mTotGold, 0);
}

std::string MenuMissionResults::SecondsToTime(float seconds) {
    const float clamped = std::max(0.0f, seconds);
    const int minutes = static_cast<int>(std::floor(clamped / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(clamped, 60.0f)));
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void MenuMissionResults::StopAnimation() {
    if (mAnimationRoutine.IsRunning()) StopCoroutine(mAnimationRoutine);
    mAnimationRoutine = {};
}

void MenuMissionResults::StartAnimation() {
    StopAnimation();
    mAnimationRoutine = StartCoroutine(StartupAnimation());
}

// The member pointer picks the stage, so the three stages share one loop and each ticker rolls
// from where the last stage left it.
void MenuMissionResults::RollRewards(int32_t (MenuMissionResults::*value)(int) const) {
    for (int i = 0; i < kStars; ++i)
        if (TickerText* reward = At(mRewards, i)) reward->RollTo((this->*value)(i));
}

// Each wait hands control back to the engine, so the screen can be tapped or closed between
// stages. The stage values are cumulative: StarValueRankVideo already contains the rank factor, so
// the video stage does not depend on the rank stage having played.
engine::Routine MenuMissionResults::StartupAnimation() {
    for (int i = 0; i < kStars; ++i)
        if (TickerText* reward = At(mRewards, i)) reward->SetValue(0);
    mAniInitialize.Invoke();
    co_await engine::WaitForSeconds{mInitializeDelay};
    RollRewards(&MenuMissionResults::StarValueBase);
    mAniBaseValue.Invoke();
    co_await engine::WaitForSeconds{mBaseValueDelay};
    // With a factor of 1 the rank stage would roll to the numbers already shown, so it is skipped
    // along with its delay.
    if (Game() && Game()->GetCurrentRankFactor() > 1.0f) {
        RollRewards(&MenuMissionResults::StarValueRank);
        mAniRankBonus.Invoke();
        co_await engine::WaitForSeconds{mRankBonusDelay};
    }
    if (mVideoBonusThisAttempt > 0) {
        RollRewards(&MenuMissionResults::StarValueRankVideo);
        mAniVideoBonus.Invoke();
        co_await engine::WaitForSeconds{mVideoBonusDelay};
    }
    if (TickerText* total = mTxtTotalEarned.Get()) total->RollTo(mTotSilver, 0);
    mAniTotal.Invoke();
    co_await engine::WaitForSeconds{mTotalDelay};
    mAniCleanup.Invoke();
    // Usually the first commit of the flight; after a tap that has already committed it, the check
    // on mCommitted makes this do nothing.
    Commit();
}

// A false result covers a skipped commit, a good save and a failure that was only logged, so it
// must not be read as "saved". The once-only rule rests on mCommitted in the flight's statistics,
// which this method only reads.
bool MenuMissionResults::Commit(bool notify) {
    GameLogic* logic = Game();
    if (!mOpened || !logic || !mPlayerStat || mPlayerStat->mCommitted) return false;
    logic->UpdateStatsToProfile(mTotSilver, mTotGold);
    if (!logic->mProfileSaveFailed) return false;
    if (notify)
        ResultsText::ReportFailedSave("MenuMissionResults");
    else
        engine::Log::Error("MenuMissionResults: the profile could not be saved; it is kept in memory");
    return notify;
}

void MenuMissionResults::OnContinue() {
    // A tap during the count-up skips it: the flight is committed first. When that save failed the
    // notice stays up over this screen, and the next tap goes on.
    if (Commit()) return;
    // The rank-up comes first when both flags are set, because MenuRankUp's own Continue tests
    // mGotNewScramble and goes on to the award. Without statistics the chain goes straight to the
    // cleanup screen.
    const PlayerStat* stat = mPlayerStat;
    const char* next = ScreenNames::MenuMissionCleanup;
    if (stat && stat->mLeveledUp)
        next = ScreenNames::MenuRankUp;
    else if (stat && stat->mGotNewScramble)
        next = ScreenNames::MenuScrambleAward;
    ReplaceScreen(next);
}

void MenuMissionResults::OnFbShare() {
    if (GameServices* services = GameServices::Instance())
        if (mCurMissionInfo) services->FbShareMissionResults(mCurMissionInfo->mUUID);
}
