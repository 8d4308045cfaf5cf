#pragma once
// UiUpgradePanel: a read-only summary of one aircraft's upgrades: a star row per weapon and
// performance category (highest step available, best step owned) and icons for radar and radio.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}  // namespace engine
class Profile;
class PurchasablesInfo;
class PurchasablesInfoList;
class UiUpgradeStars;

class UiUpgradePanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> mRadioSlot;
    engine::Ref<engine::GameObject> mRadarSlot;
    engine::Ref<engine::GameObject> mRadioOwned;
    engine::Ref<engine::GameObject> mRadarOwned;
    engine::Ref<UiUpgradeStars> mUiUpgradeEngine;
    engine::Ref<UiUpgradeStars> mUiUpgradeArmor;
    engine::Ref<UiUpgradeStars> mUiUpgradeGuns;
    engine::Ref<UiUpgradeStars> mUiUpgradeBombs;
    engine::Ref<UiUpgradeStars> mUiUpgradeRockets;
    engine::Ref<UiUpgradeStars> mUiUpgradeTorpedos;
    engine::Ref<UiUpgradeStars> mUiUpgradeDepthCharges;
    const PurchasablesInfoList* mPurchasableInfoList = nullptr;  // taken when it wakes

    void Awake() override;
    void RefreshInterface(const Profile& profile, uint32_t planeUuid);
    // Clears the row and, when the chain exists, sets it up with the best owned step (-1 for none).
    void ShowStarGroup(const PurchasablesInfo* bestOwned, const PurchasablesInfo* maxAvail,
                       UiUpgradeStars* panelStars);
    void ShowRadarIcon(bool available, bool owned);
    void ShowRadioIcon(bool available, bool owned);
    void SetupEngineStars(int32_t numOwned, int32_t numAvail);
    void SetupArmorStars(int32_t numOwned, int32_t numAvail);
    void SetupGunStars(int32_t numOwned, int32_t numAvail);
    void SetupBombStars(int32_t numOwned, int32_t numAvail);
    void SetupRocketStars(int32_t numOwned, int32_t numAvail);
    void SetupTorpedosStars(int32_t numOwned, int32_t numAvail);
    void SetupDepthChargesStars(int32_t numOwned, int32_t numAvail);
    // Available stars 0 .. numAvail - 1 shown, each owned when its index is at most numOwned.
    static void TurnOnStars(UiUpgradeStars* row, int32_t numOwned, int32_t numAvail);
};
