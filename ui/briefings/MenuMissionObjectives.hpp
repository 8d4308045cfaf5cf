#pragma once
// MenuMissionObjectives: the briefing of a campaign or special-operations mission: title, number,
// description, the four star objectives with the silver each pays (base, raised by the rank factor
// and by a pending video bonus, shown as a staged count-up), the gold for all four stars, and the
// button to watch a rewarded video for a bonus. The mission is GameLogic::mCurMissionInfo.
#include <cstdint>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
class TweenPlayer;
struct Message;
}  // namespace engine
class MissionInfo;
class TickerText;

class MenuMissionObjectives : public MenuBaseGame {
public:
    std::vector<engine::Ref<engine::Image>> mStars;
    engine::Ref<engine::TextLabel> mTitle, mNumber, mDescription;
    std::vector<engine::Ref<engine::TextLabel>> mObjectives;
    std::vector<engine::Ref<TickerText>> mRewards;
    engine::Ref<engine::GameObject> mStar1Pulse;
    engine::Ref<engine::Button> mBtnBonus;
    engine::Ref<engine::TweenPlayer> mBtnBonusAnim;
    engine::Ref<engine::TextLabel> mTxtReward;
    engine::Ref<engine::GameObject> mMapBlue, mMapRed;
    engine::Ref<engine::TextLabel> mTxtGoldAmt;
    engine::Ref<engine::GameObject> mGoDescription;
    engine::Event mAniInitialize;
    float mInitializeDelay = 0.3f;
    engine::Event mAniBaseValue;
    float mBaseValueDelay = 0.6f;
    engine::Event mAniRankBonus;
    float mRankBonusDelay = 0.6f;
    engine::Event mAniVideoBonus;
    float mVideoBonusDelay = 0.6f;
    engine::Event mAniCleanup;
    engine::RoutineHandle mAnimationRoutine;
    const MissionInfo* mCurMissionInfo = nullptr;

    void RefreshDisplay();
    void SetupGoldDisplay(bool on, int gold);
    void RefreshAdButton();
    void StartAnimation();
    void StopAnimation();
    int32_t StarValueBase(int i) const;
    int32_t StarValueRank(int i) const;
    int32_t StarValueRankVideo(int i) const;
    void OnWatchVideo();
    void OnAdReady(const engine::Message& message);
    void OnPlayerProfileChanged(const engine::Message& message);
    void OnBack();
    void OnAccept();

    void Start() override;
    void OnDestroy() override;
    void OpenInitiate() override;
    void OpenComplete() override;
    void CloseInitiate() override;

private:
    engine::Routine StartupAnimation();
    void RollAll(int32_t (MenuMissionObjectives::*value)(int) const);
};
