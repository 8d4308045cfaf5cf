#pragma once
// MenuUpgrades: the last screen before a flight loads. It shows the upgrade chains of the current
// aircraft by category, each as a button with its stars, the best upgrade owned and the price of
// the next; it sells the next step of a chain for silver or for gold (a panel showing the owned
// step and the next), re-fits the hangar model with its new weapons, and keeps Fly locked while a
// category the mission requires has no upgrade owned. Supply-drop upgrades are a category like the
// others, so every requirement can be met.
#include <array>
#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "game/catalogue/PurchasablesInfo.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
class TextLabel;
class Transform;
}  // namespace engine
class ConfirmationBox;
class MissionInfoList;
class PurchasablesInfoList;
class UiUpgradeButton;
class ZennScrollRect2;

class MenuUpgrades : public MenuBaseGame {
public:
    using CATEGORIES = PurchasablesInfo::CATEGORIES;

    engine::Ref<engine::Transform> mContent;
    engine::Ref<ZennScrollRect2> mScrollRect2;
    engine::Ref<engine::GameObject> mGoNoPlayWarning;
    engine::Ref<UiUpgradeButton> mUiUpgradeEngine;
    engine::Ref<UiUpgradeButton> mUiUpgradeArmor;
    engine::Ref<UiUpgradeButton> mUiUpgradeGuns;
    engine::Ref<UiUpgradeButton> mUiUpgradeBombs;
    engine::Ref<UiUpgradeButton> mUiUpgradeRadio;
    engine::Ref<UiUpgradeButton> mUiUpgradeRadar;
    engine::Ref<UiUpgradeButton> mUiUpgradeRockets;
    engine::Ref<UiUpgradeButton> mUiUpgradeTorpedos;
    engine::Ref<UiUpgradeButton> mUiUpgradeDepthCharges;
    engine::Ref<UiUpgradeButton> mUiUpgradeCamera;
    engine::Ref<UiUpgradeButton> mUiUpgradeDrops;
    engine::Ref<engine::GameObject> mBtnFly;
    engine::Ref<engine::GameObject> mBtnLocked;
    engine::Ref<engine::TextLabel> mTxtLocked;
    engine::Ref<engine::GameObject> mConfirmGroup;  // the purchase panel
    engine::Ref<ConfirmationBox> mConfirmBoxNext;
    engine::Ref<ConfirmationBox> mConfirmBoxCur;
    engine::Ref<engine::GameObject> mUpgradePlus;
    engine::Ref<engine::GameObject> mBtnCurrentItemClose;
    engine::Event mOnPurchaseSuccess;
    const PurchasablesInfoList* mPurchaseList = nullptr;
    const MissionInfoList* mMissionList = nullptr;
    std::array<const PurchasablesInfo*, CATEGORIES::MAX> mNextAvail{};  // none = null
    std::array<const PurchasablesInfo*, CATEGORIES::MAX> mBestOwned{};
    int32_t mCurCat = 0;
    engine::Color mSilverColor = engine::Color::white();
    engine::Color mGoldColor{0.9882353f, 0.92941177f, 0.41568628f, 1};
    int32_t mCurReqCat = CATEGORIES::EMPTY;

    void Awake() override;
    void OpenInitiate() override;
    void OpenComplete() override;
    void ActivateInput() override;

    void RefreshInterface();
    int32_t ShowCategory(const PurchasablesInfo* bestOwned, int32_t category, UiUpgradeButton* button);
    void SetupButtonDisplay(UiUpgradeButton* button, int32_t category, const PurchasablesInfo* bestOwned,
                            int32_t numOwned, int32_t numAvail, const PurchasablesInfo* next, bool seen);
    void ShowUpgradInfo(int32_t cat);
    bool AnyUpgradesAvailToPlay() const;
    void HandleConfirmPurchaseResult(int32_t res, int32_t deltaAmt, bool useGold);

    void OnEngines();
    void OnArmor();
    void OnGuns();
    void OnBombs();
    void OnRockets();
    void OnTorpedos();
    void OnDepthCharges();
    void OnCameras();
    void OnDrops();
    void OnSpecial1();
    void OnSpecial2();
    void OnSpecial3();
    void OnLocked();
    void OnConfirmPurchaseSilver();
    void OnConfirmPurchaseGold();
    void HideConfirmPurchase();
    void OnPurchaseBack();
    void ShowButton(UiUpgradeButton* button);
    void HideButton(UiUpgradeButton* button);
    void ShowNoPlayWarning(bool flag);
    void OnBack();
    void OnSelect();
    void OnFly();

    // The term shown on the locked Fly button for a required category (empty for another).
    static const char* RequirementTerm(int32_t category);
    // The term of a category without an owned upgrade (empty for another).
    static const char* NoUpgradeTerm(int32_t category);

private:
    uint32_t AircraftUuid() const;
};
