#pragma once
// WeaponPackage: one fitted weapon item (guns, bombs, rockets, torpedoes, depth charges, supply
// drops, the camera): the root of an object whose descendants carry its weapon mounts. It fires
// its mounts all together or one per press in turn, and reloads them all once the active mount is
// empty and reloads only on request.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class AircraftWeaponBase;
class Classify;

class WeaponPackage : public engine::Component {
public:
    bool mParallelFiring = true;                            // every mount at once; false: one per press
    int32_t mCategory = 0;                                  // shop category (PurchasablesInfo::CATEGORIES)
    std::vector<engine::Ref<AircraftWeaponBase>> mWeapons;  // its mounts, hierarchy order
    int32_t mFireIndex = 0;                                 // next mount for one-after-another firing
    bool mFirePressed = false;                              // fire held on the package
    engine::Ref<Classify> mClassify;                        // the firing side

    void Start() override;
    void Update() override;

    // Takes every mount on the package's object and below; each gets the package's classification
    // and, when the package has a parent, that parent's object as owner.
    void GatherWeapons();
    // The mount with the most shots left (the earlier on a tie); none without mounts.
    AircraftWeaponBase* GetActiveWeapon() const;
    // Shots in the current clips of every mount; -1 when a mount is unlimited.
    int32_t GetAmmoCount() const;
    int32_t GetCategory() const { return mCategory; }
    bool IsFiring() const { return mFirePressed; }
    void FireWeaponsPressed();
    void FireWeaponsReleased();
    void SetClassify(Classify* c);
    void SetDrawWeapons(bool flag);
    size_t GetNumWeapons() const { return mWeapons.size(); }
    AircraftWeaponBase* GetWeapon(size_t i) const;
};
