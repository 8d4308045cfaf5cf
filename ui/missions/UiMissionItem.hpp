#pragma once
// UiMissionItem: one mission of the campaign or special-operations list: a toggle with the mission's
// thumbnail, name, number, earned stars, the all-stars badge, the GOLD/SPECIAL panels and, while it
// is locked, the lock overlay with the unlock requirement and the gold buy button.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class GameObject;
class Image;
class TextLabel;
class Toggle;
class ToggleGroup;
class TweenPlayer;
}  // namespace engine
class MissionInfo;

class UiMissionItem : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mTxtName;
    engine::Ref<engine::TextLabel> mTxtMissionNumber;
    engine::Ref<engine::TextLabel> mTxtGoldAmount;
    engine::Ref<engine::TextLabel> mTxtLockedReq;
    engine::Ref<engine::GameObject> mLock;          // lock group
    engine::Ref<engine::GameObject> mGoldPanel;     // GOLD-mission panel
    engine::Ref<engine::GameObject> mSpecialPanel;  // SPECIAL-mission panel
    engine::Ref<engine::GameObject> mLocked;        // locked overlay
    engine::Ref<engine::GameObject> mLockedLock;    // locked padlock
    engine::Ref<engine::TweenPlayer> mLockedOpeningAnim;
    engine::Ref<engine::GameObject> mLockedPurchaseButton;
    engine::Ref<engine::Image> mImgThumbnail;
    std::vector<engine::Ref<engine::Image>> mImgStar;  // stars 1 to 4
    engine::Sprite mComingSoonSprite;
    engine::Ref<engine::GameObject> mMissionComplete;  // all-stars badge
    engine::Ref<engine::Toggle> mTgl;
    int32_t mId = -1;  // catalogue index; -1 for a coming-soon item
    std::string mRegionName;
    const MissionInfo* mMissionInfo = nullptr;

    void SetId(int32_t id) { mId = id; }
    int32_t GetId() const { return mId; }
    void SetMissionInfo(const MissionInfo* mi) { mMissionInfo = mi; }
    const MissionInfo* GetMissionInfo() const { return mMissionInfo; }
    void SetRegionName(const std::string& name) { mRegionName = name; }
    const std::string& GetRegionName() const { return mRegionName; }
    void SetThumbnail(const engine::Sprite& sprite);
    void SetName(const std::string& name);
    void SetNumber(int region, int mission);
    void SetNumber(int mission);
    void SetToggleGroup(engine::ToggleGroup* group);
    void AddListener(std::function<void(bool)> callback);
    void EnableStar(int id, bool flag);
    void ShowGoldReq(int goldAmt);
    void ShowPurchaseButton(bool flag);
    void ShowLockedReq(int region, int mission);
    void ShowLocked(bool flag);
    void ShowLock(bool flag);
    void HidePanels();
    void ShowGoldPanel();
    void ShowSpecialPanel();
    void ShowComingSoon();
    // The buy button: "PLAYER_BUY_MISSION" with this item.
    void OnBuyMission();
    void PlayUnlockAnim();
    void ShowMissionComplete(bool flag);

    void Awake() override;
};
