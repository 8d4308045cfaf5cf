#pragma once
// MenuScramble: the scramble missions as a paged row of tiles. A tile is locked until the profile's
// stars reach the mission's requirement or the profile owns its unlock item; a locked tile with a
// gold price buys the mission when selected. Selecting an unlocked tile makes its mission current
// and goes to the scramble briefing (through the mission's bundle when it has one).
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
class Transform;
class ToggleGroup;
}  // namespace engine
class CanvasGroupFader;
class MissionInfo;
class MissionInfoList;
class PurchasablesInfoList;
class UiScrambleItem;
class ZennScrollRect2;

class MenuScramble : public MenuBaseGame {
public:
    static constexpr const char* kMissions = "Databases/Missions";
    static constexpr const char* kPurchasables = "Databases/Purchasable";

    engine::Ref<CanvasGroupFader> mHelpDialog;  // first visit, and when no scramble is unlocked
    engine::Ref<UiScrambleItem> mScrambleItemTemplate;
    engine::Ref<engine::Transform> mContent;  // parent of the tiles
    engine::Ref<ZennScrollRect2> mScrollRect2;
    engine::Ref<engine::ToggleGroup> mToggleGroup;
    engine::Ref<engine::GameObject> mLoadingBox;       // while a mission bundle loads
    engine::Ref<engine::GameObject> mErrorBox;         // the bundle failed to load
    engine::Ref<engine::GameObject> mConfirmationBox;  // purchase confirmation
    engine::Event mOnPurchaseSuccess;
    std::vector<engine::Ref<engine::GameObject>> mButtons;  // the tiles of this opening
    engine::Ref<UiScrambleItem> mCurrentSelection;          // the tile last selected
    const MissionInfoList* mMissionInfoList = nullptr;
    const PurchasablesInfoList* mPurchaseableInfoList = nullptr;

    void OnBack();
    void OnNoScrambleTouch();
    void OnErrorOk();
    void OnConfirmationClose();
    void OnConfirmationPurchase();
    void OnValueChanged(bool flag);

    void Awake() override;
    void OpenInitiate() override;
    void OpenComplete() override;
    void CloseInitiate() override;
    void ActivateInput() override;
    void DeactivateInput() override;

private:
    bool SetupButtons();
    void GoToMission(const MissionInfo& mission);
    engine::Routine CoLoadBundleMission(const MissionInfo* mission);
};
