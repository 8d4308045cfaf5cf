#pragma once
// MenuMissionResults: the results of a won mission. It shows the flight's stars against those
// already held, counts up each star's silver in stages (base value, rank bonus, video bonus), the
// total and a first-time gold award, and at the end of the count-up commits the flight to the
// profile. The flight is committed exactly once whatever the player taps: continuing (or closing
// the screen any other way) during the count-up commits at once, a later commit is skipped. A
// commit whose save failed is reported with a notice. Continue leads on through the rank-up and the
// scramble award (when they apply) to the cleanup screen.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine
class MissionInfo;
class PlayerStat;
class TickerText;

class MenuMissionResults : public MenuBaseGame {
public:
    static constexpr int kStars = 4;
    enum class STAR_STATE : int32_t {
        HAD = 0,       // earned in this flight and already held
        JUST_GOT = 1,  // earned in this flight for the first time
        NADA = 2,      // not earned in this flight
    };

    engine::Ref<engine::TextLabel> mTxtTotalSilver;  // not written
    engine::Ref<engine::TextLabel> mTxtMissionName;
    engine::Ref<TickerText> mTxtTotalEarned;
    engine::Ref<engine::TextLabel> mTxtTotalTime;
    engine::Ref<TickerText> mTxtGold;
    std::vector<engine::Ref<engine::GameObject>> mStarInitial;
    std::vector<engine::Ref<engine::GameObject>> mStarSubsequent;
    std::vector<engine::Ref<engine::GameObject>> mStarPrevious;
    std::vector<engine::Ref<engine::TextLabel>> mObjectives;
    std::vector<engine::Ref<TickerText>> mRewards;
    engine::Ref<engine::GameObject> mGoBonusReceived;
    engine::Event mAniInitialize;
    float mInitializeDelay = 0.5f;
    engine::Event mAniBaseValue;
    float mBaseValueDelay = 0.5f;
    engine::Event mAniRankBonus;
    float mRankBonusDelay = 0.5f;
    engine::Event mAniVideoBonus;
    float mVideoBonusDelay = 0.5f;
    engine::Event mAniTotal;
    float mTotalDelay = 0.5f;
    engine::Event mAniCleanup;
    engine::RoutineHandle mAnimationRoutine;
    const MissionInfo* mCurMissionInfo = nullptr;
    PlayerStat* mPlayerStat = nullptr;
    int32_t mTotSilver = 0;
    int32_t mTotGold = 0;
    std::array<STAR_STATE, kStars> mStarsThisAttempt{STAR_STATE::NADA, STAR_STATE::NADA, STAR_STATE::NADA,
                                                     STAR_STATE::NADA};
    float mVideoBonusThisAttempt = 0;

    void OnContinue();
    void OnFbShare();

    void OpenInitiate() override;
    void OpenComplete() override;
    void CloseInitiate() override;

    void StopAnimation();
    static std::string SecondsToTime(float seconds);
    bool IsFirstTimeAllStars();
    void CalcStarStates();
    int32_t StarValueBase(int i) const;
    int32_t StarValueRank(int i) const;
    int32_t StarValueRankVideo(int i) const;
    void RefreshDisplay();
    void DoGoldAward();
    void StartAnimation();
    void ClearStars();
    // The flight's commit, once: skipped when the flight has been committed already. True when its
    // save failed and the notice was shown (with notify; otherwise the failure is only logged).
    bool Commit(bool notify = true);

private:
    engine::Routine StartupAnimation();
    void RollRewards(int32_t (MenuMissionResults::*value)(int) const);
    bool mOpened = false;  // the flight's data was taken when the screen finished opening
};
