#pragma once
// MenuAircraftSelect: the hangar carousel between the briefing and the upgrades screen. It lists
// the aircraft the chosen mission allows, shows the chosen one in the hangar behind the menu (under
// its camouflage net while not owned) with its description and five stat meters, sells it, and
// hands it on through GameLogic's current aircraft.
//
// Leaving the screen in any way puts an owned aircraft back as the current aircraft (and in the
// hangar) when a not-owned one was on show; this happens as the close starts, so the next screen
// never reads the not-owned aircraft.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/Sprite.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class HorizontalLayoutGroup;
class RectTransform;
class TextLabel;
class ToggleGroup;
class Transform;
}  // namespace engine
class AircraftInfo;
class AircraftInfoList;
class MissionPlanesInfoList;
class PurchasablesInfoList;
class UiAircraftItem;
class UiVuMeter;
class ZennScrollRect;
class ZennScrollRect2;

class MenuAircraftSelect : public MenuBaseGame {
public:
    enum EXITSTATE : int32_t {
        ES_NONE = 0,
        ES_LOADINGPLANE = 1,  // an owned aircraft is being loaded back
        ES_READYTOEXIT = 2,
    };

    static constexpr int mScreenWidth = 1280;  // reference width of the carousel
    static constexpr int mPlaneWidth = 310;    // width of one entry

    engine::Ref<engine::HorizontalLayoutGroup> mLayoutGroup;
    engine::Ref<engine::GameObject> mGoError;     // load-error panel
    engine::Ref<engine::GameObject> mLoadingBox;  // loading panel (with a canvas group)
    engine::Ref<UiAircraftItem> mAircraftItemTemplate;
    engine::Ref<engine::Transform> mContent;
    engine::Ref<engine::ToggleGroup> mToggleGroup;
    engine::Ref<ZennScrollRect> mScrollRect;    // only its item-visible event
    engine::Ref<ZennScrollRect2> mScrollRect2;  // the paged carousel
    engine::Ref<engine::GameObject> mGoLoading;
    engine::Ref<engine::GameObject> mLoadingSlider;
    engine::Ref<engine::GameObject> mGoNoPlayWarning;
    engine::Ref<engine::Button> mBtnFly;
    engine::Ref<engine::Button> mBtnBuy;
    engine::Ref<engine::Button> mBtnUpgrade;
    engine::Ref<engine::TextLabel> mLblBuyInfo;  // the price
    engine::Ref<engine::GameObject> mImgSilver;
    engine::Ref<engine::GameObject> mImgGold;
    engine::Ref<UiVuMeter> mSpeed;
    engine::Ref<UiVuMeter> mHandling;
    engine::Ref<UiVuMeter> mAtoA;
    engine::Ref<UiVuMeter> mAtoG;
    engine::Ref<UiVuMeter> mArmor;
    engine::Ref<engine::TextLabel> mTxtPlaneInfo;       // the aircraft's description
    engine::Event mOnPurchaseSuccess;                   // after an aircraft was bought
    std::vector<engine::Ref<UiAircraftItem>> mButtons;  // the entries, in carousel order
    int32_t mIdx = 0;
    engine::Ref<UiAircraftItem> mCurrentSelection;
    const AircraftInfoList* mAircraftInfoList = nullptr;
    const PurchasablesInfoList* mPurchasableInfoList = nullptr;
    const MissionPlanesInfoList* mMissionPlaneInfoList = nullptr;
    bool mWasDragging = false;
    bool mPlaneHasLoaded = false;   // the hangar model of the current aircraft is loaded
    int32_t mRequestPlaneLoad = 0;  // frames left before the requested model load starts
    engine::Ref<engine::RectTransform> mContentRect;
    EXITSTATE mMenuExiting = ES_NONE;
    std::vector<engine::Sprite> mSprites;  // every aircraft thumbnail
    float mPlaneLoadingTimer = 0;
    engine::Ref<engine::CanvasGroup> mPlaneLoadingCanvas;
    float mPlaneLoadingDispTime = 1;
    float mPlaneLoadingFadeTime = 0.5f;
    const AircraftInfo* mOldPlaneInfo = nullptr;  // the last owned aircraft chosen

    void Awake() override;
    void Start() override;
    void Update() override;
    void OpenInitiate() override;
    void ActivateInput() override;
    void OpenComplete() override;
    void CloseInitiate() override;
    void CloseComplete() override;

    void CreateAirplaneButtons();
    engine::Routine SetupButtons2();
    void OnValueChanged(bool f);
    void OnLoadComplete(bool success);
    void SetupPlaneFeatures();
    void ShowOldPlane();
    void LoadAndExit(const AircraftInfo* ai);
    void UpdateToggleStates();
    void UpdateLoadingBox();

    // Buttons.
    void OnBack();
    void ExitMenu();
    void OnSelect();  // Fly
    void OnUpgrade();
    void OnPurchase();  // Buy

    void OnItemVisible(int childId);
    void UpdateAircraftInfo(uint32_t uuid);
    void UpdateBuyFlyButton(uint32_t uuid);
    void UpdateStatsPanel(const AircraftInfo& a);
    bool AnyPlanesAvailToPlay() const;
    void ShowNoPlayWarning(bool flag);
    const engine::Sprite* GetThumb(const std::string& name) const;

    // The aircraft the current mission allows, in catalogue order (each with a purchasable item).
    std::vector<const AircraftInfo*> AllowedAircraft() const;

private:
    bool Owns(uint32_t uuid) const;
    uint32_t CurrentUuid() const;
    int32_t CatalogueIndex(uint32_t uuid) const;
    engine::RoutineHandle mSetup;
};
