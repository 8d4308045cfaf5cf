#pragma once
// UiDailyRewardItem: one day card of the daily-reward screen: the day's name, the amount (a ticker),
// the silver or gold picture with its animation, and the claimed mark.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine
class TickerText;

class UiDailyRewardItem : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mTxtDay;      // "Today", "Day 3"
    engine::Ref<engine::TextLabel> mTxtReward;   // the amount's label (its object holds the flash tweens)
    engine::Ref<TickerText> mTicker;             // the amount
    engine::Ref<engine::GameObject> mImgSilver;  // silver picture
    engine::Ref<engine::GameObject> mImgGold;    // gold picture (day 5 and today's card)
    engine::Ref<engine::GameObject> mImgRewardClaim;  // the claimed mark, hidden when the card wakes
    engine::Ref<engine::GameObject> mSilverAnim;      // silver animation
    engine::Ref<engine::GameObject> mGoldAnim;        // gold animation

    void SetDay(const std::string& text);
    // With a gold picture: gold picture and animation shown exactly when flag, silver ones when not.
    void ShowGold(bool flag);
    void RewardClaimed();
    bool IsClaimed() const;
    // Shows v at once / rolls the ticker from the shown value to v.
    void SetValue(int v);
    void RollTo(int v);
    // Plays the tweens on the amount label's object.
    void Flash();

    void Awake() override;
};
