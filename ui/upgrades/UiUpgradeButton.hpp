#pragma once
// UiUpgradeButton: one category button of the upgrades screen: a row of star slots (one per step
// of the category's upgrade chain: owned, for sale next, not yet seen), the short name of the best
// upgrade owned and the price of the next one, or a marker when the chain is complete.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class Image;
class TextLabel;
class Toggle;
}  // namespace engine

class UiUpgradeButton : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mTxtSilverPrice;
    engine::Ref<engine::TextLabel> mTxtGoldPrice;
    engine::Ref<engine::TextLabel> mShortName;
    std::vector<engine::Ref<engine::GameObject>> mStarSlots;    // one per chain step
    std::vector<engine::Ref<engine::GameObject>> mStarsUnseen;  // owned step not yet seen
    std::vector<engine::Ref<engine::Image>> mStarsOwned;        // owned step
    std::vector<engine::Ref<engine::Image>> mStarsOpened;       // next step for sale
    engine::Ref<engine::GameObject> mGoCost;                    // the price area
    engine::Ref<engine::GameObject> mGoMaxed;                   // chain complete
    engine::Ref<engine::GameObject> mGrpGold;
    engine::Ref<engine::GameObject> mGrpSilver;
    engine::Ref<engine::Toggle> mTgl;  // its toggle (optional), found when it wakes
    int32_t mId = 0;

    void Awake() override;
    void SetId(int32_t id) { mId = id; }
    void AddListener(std::function<void(bool)> callback);
    void SetOn(bool on);
    void SetupStarDisplay(int32_t numOwned, int32_t numAvail, bool seen);
    void SetShortName(const std::string& text);
    void HideGoldSilver();
    void ShowSilver();
    void ShowGold();
    void SetSilverPrice(const std::string& text);
    void SetGoldPrice(const std::string& text);
};
