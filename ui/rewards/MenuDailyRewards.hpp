#pragma once
// MenuDailyRewards ("MenuDailyReward"): the five-day cycle of the daily reward, silver on days 1 to 4
// (times the rank factor, rounded up) and gold on day 5. The main menu pushes it while a reward is
// pending (GameLogic::mNeedAward). The reward is paid when the screen has opened; then the cards
// count up in stages (base value, rank bonus) driven by editor events and delays.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
}
class UiDailyRewardItem;

class MenuDailyRewards : public MenuBaseGame {
public:
    static constexpr int kDays = 5;

    engine::Ref<engine::GameObject> mRoot;                      // parent of the five day cards
    engine::Ref<UiDailyRewardItem> mDailyReward;                // card template of an ordinary day
    engine::Ref<UiDailyRewardItem> mDailyRewardToday;           // card template of today
    engine::Ref<UiDailyRewardItem> mDailyRewardFinal;           // card template of day 5
    engine::Ref<engine::GameObject> mBtnClaimReward;            // the OK button
    engine::Event mAniInitialize;                               // first animation stage
    float mInitializeDelay = 0.5f;                              // its wait, seconds
    engine::Event mAniBaseValue;                                // base-value stage
    float mBaseValueDelay = 0.75f;                              // its wait
    engine::Event mAniRankBonus;                                // rank-bonus stage
    float mRankBonusDelay = 0.75f;                              // its wait
    engine::Event mAniCleanup;                                  // last stage
    engine::RoutineHandle mAnimationRoutine;                    // the running animation
    int32_t mRewardId = 0;                                      // today's day in the cycle, 0 to 4
    std::vector<int32_t> mRewardValues{100, 150, 200, 250, 5};  // silver days 1-4, gold day 5; editor values
    std::array<engine::Ref<UiDailyRewardItem>, kDays> mUiItem;  // the cards of this opening

    // OK: pop and push "MenuMissions".
    void OnOk();

    void OpenInitiate() override;
    void OpenComplete() override;
    void CloseInitiate() override;

    // Pays today's reward, then marks it claimed and saves once (with push).
    void ProcessDailyReward();
    // (Re)starts the staged count-up.
    void StartupAnimation();

private:
    engine::Routine Animate();
    int32_t BaseValue(int day) const;
    int32_t RankValue(int day) const;
    void DestroyCards();
};
