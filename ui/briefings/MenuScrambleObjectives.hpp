#pragma once
// MenuScrambleObjectives: the briefing of a scramble or of the free flight: title and description,
// and for a scramble the earning boost the player can buy for gold up to three times (the owned
// record's quantity counts the boosts). A boost counts only when the purchase succeeded.
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class Button;
class GameObject;
class TextLabel;
struct Message;
}  // namespace engine
class PurchasablesInfoList;

class MenuScrambleObjectives : public MenuBaseGame {
public:
    static constexpr uint32_t SCRAMBLE_REWARD = 27000000;  // the earning-boost item
    static constexpr int32_t MAX_BOOSTS = 3;

    engine::Ref<engine::GameObject> mRewardAnimation;
    engine::Ref<engine::Button> mBtnIncreaseBonus;
    engine::Ref<engine::GameObject> mBtnAcceptWithBonus, mBtnAccept;
    engine::Ref<engine::TextLabel> mTxtScramblePct, mTxtPurchaseHeader, mTxtPurchaseAmt;
    engine::Ref<engine::TextLabel> mTitle, mDescription;
    engine::Ref<engine::Button> mBtnBonus;
    const PurchasablesInfoList* mPurchasableList = nullptr;

    void RefreshDisplay();
    void OnIncreaseBonus();
    void OnPlayerProfileChanged(const engine::Message& message);
    void OnBack();
    void OnAccept();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OpenInitiate() override;
    void OpenComplete() override;
};
