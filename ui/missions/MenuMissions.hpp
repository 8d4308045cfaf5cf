#pragma once
// MenuMissions: the paged mission lists of the front end. In CAMPAIGN mode ("MenuMissions") one
// region per page, a last page of coming-soon items, page dots, arrows and the reveal of a newly
// opened region; in SPECIALOPS mode (MenuSpecialOps, "MenuSpecialOps") the special operations with
// one-number items and the header of page 0. Each opening rebuilds the items from the missions
// catalogue and the profile: playable, locked behind a prerequisite, or for sale for gold, bought in
// place from the item's buy button. A chosen playable mission becomes GameLogic::mCurMissionInfo and
// the briefing opens. Each list answers only the purchase requests of its own items.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/Sprite.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
class ToggleGroup;
class Transform;
struct Message;
}  // namespace engine
class CanvasGroupFader;
class MissionInfo;
class MissionInfoList;
class PurchasablesInfoList;
class UiMissionItem;
class ZennScrollRect2;

class MenuMissions : public MenuBaseGame {
public:
    enum class MODE : int32_t { CAMPAIGN = 0, SPECIALOPS = 1 };
    struct SPRITESHEET {
        std::string name;                     // the sheet's resource name
        std::vector<engine::Sprite> sprites;  // its sprites
    };
    static constexpr float kNewRegionSeconds = 4.0f;

    static int gCurPageId;  // the campaign page shown last, for the whole run

    MODE mMode = MODE::CAMPAIGN;
    engine::Ref<CanvasGroupFader> mHelpDialog;
    float mRegionFadeTime = 0.25f;
    engine::Ref<engine::GameObject> mRegionDotTemplate;
    engine::Ref<engine::GameObject> mRegionDots;
    engine::Ref<UiMissionItem> mMissionItemTemplate;
    engine::Ref<engine::Transform> mContent;
    engine::Ref<engine::ToggleGroup> mToggleGroup;
    engine::Ref<ZennScrollRect2> mScrollRect2;
    std::vector<engine::Ref<engine::Image>> mSelectionIcons;  // the dot icon of each page
    engine::Ref<engine::GameObject> mDummySpacerTemplate;
    float mRegionSpacing = 70;
    engine::Ref<engine::TextLabel> mHeading;
    engine::Ref<engine::GameObject> mConfirmationBox, mLoadingBox, mErrorBox, mNewRegion;
    engine::Ref<engine::Button> mBtnPrev, mBtnNext;
    engine::Event mOnPurchaseSuccess;
    std::vector<engine::Ref<engine::GameObject>> mButtons;  // items and spacers, in creation order
    engine::Ref<UiMissionItem> mCurrentSelection;
    const MissionInfoList* mMissionInfoList = nullptr;
    const PurchasablesInfoList* mPurchaseableInfoList = nullptr;
    bool mFirstTimeSetup = true;
    float mNewRegionTimer = 0;
    std::vector<SPRITESHEET> mThumbSheets;

    void OnBack();
    void OnValueChanged(bool f);
    void OnBuyMission(const engine::Message& message);
    void OnConfirmationPurchase(const MissionInfo& mi);
    void OnPageChanged(int pageId);
    void PreviousMissions() { OnPageChanged(CurPage() - 1); }
    void NextMissions() { OnPageChanged(CurPage() + 1); }
    void OnErrorOk();
    void OnConfirmationClose();

    bool IsUnlockableMission(const MissionInfo& m) const;
    bool IsUnlocked(const MissionInfo& m) const;
    bool IsPurchasableMission(const MissionInfo& m) const;
    bool HasPurchasableMission(const MissionInfo& m) const;
    // The listed missions' catalogue indices, in catalogue order.
    std::vector<int> ListedMissions() const;
    std::string GetPageHeader(int pageId) const;
    int& CurPage();
    int ItemsPerPage() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ActivateInput() override;
    void DeactivateInput() override;
    void OpenInitiate() override;
    void OpenComplete() override;
    void CloseInitiate() override;

private:
    void SetupButtons2();
    UiMissionItem* CreateItem();
    void AddSpacer();
    void CreateComingSoon(int numButtons);
    void CreateRegionDots(int numButtons);
    bool CheckForNewRegions();
    void SetupButtonState(const MissionInfo* mi, UiMissionItem* item);
    void UnlockMissionButton(const MissionInfo& mi);
    void GoToMission(const MissionInfo& mission);
    void RefreshHeading(int curPage);
    void DisableAllPageSelectionIcons();
    std::optional<engine::Sprite> GetThumb(const std::string& sheet, const std::string& name);
    std::optional<engine::Sprite> LoadMissionThumbnail(const std::string& sheet, int region, int sequence);
    const MissionInfo* FindMission(const std::string& uuid) const;
    bool OwnsItem(const UiMissionItem* item) const;
    engine::Routine CoLoadBundleMission(const MissionInfo* mission);
    engine::Routine CoUpdateHeading(std::string regionName);
    void ClearItems();
    void OnPageArrows(int pageId);

    engine::RoutineHandle mHeadingRoutine;
};

// The special-operations list: MenuMissions in SPECIALOPS mode, with a last page of its own.
class MenuSpecialOps : public MenuMissions {
public:
    static int gCurPageId;
    MenuSpecialOps() { mMode = MODE::SPECIALOPS; }
};
