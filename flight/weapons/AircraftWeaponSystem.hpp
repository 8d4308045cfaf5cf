#pragma once
// AircraftWeaponSystem: the weapon packages of one aircraft and the current one. Every frame (the
// engine's frame delta) it turns the control state's weapon-cycle and primary-fire requests into
// release and press edges for the current package, then pushes the aircraft's velocity, the flight
// model's impact point (its height the flight model's bomb aim height, so a stale prediction never
// sets the fuse height) and its height above ground into the current package's mounts.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine
class AircraftState;
class AircraftWeaponBase;
class Classify;
class NimboFlightModel;
class WeaponPackage;

class AircraftWeaponSystem : public engine::Component {
public:
    // Delegates without arguments (gun auto-aim listens).
    using FireEvent = engine::Event;

    // Package templates of the loaders, below content/resources/.
    static constexpr const char* DROP_LOADOUT = "DropLoadout";
    static constexpr const char* CAMERA_LOADOUT = "CameraLoadout";

    engine::Ref<AircraftState> mInputState;                   // the aircraft's control state
    engine::Ref<engine::Rigidbody> mRb;                       // the aircraft's rigid body
    engine::Ref<NimboFlightModel> mFlightModel;               // impact point and height above ground
    FireEvent mFirePressed;                                   // fire went down on the current package
    FireEvent mFireReleased;                                  // fire went up on the current package
    std::vector<engine::Ref<WeaponPackage>> mWeaponPackages;  // fitted packages, in order
    int32_t mCurWeaponIndex = 0;      // the current package (may lie outside the list)
    bool mFireDown = false;           // fire held, as last seen
    engine::Ref<Classify> mClassify;  // the firing side

    void Update() override;
    void OnDisable() override;

    void AddWeaponPackage(WeaponPackage* p);
    // Destroys every package object and empties the list; the index keeps its value.
    void DeleteAllWeapons();
    int32_t GetNumWeaponPackages() const { return static_cast<int32_t>(mWeaponPackages.size()); }
    WeaponPackage* GetWeaponPackage(int32_t id) const;
    // The package at mCurWeaponIndex; none when the index lies outside the list.
    WeaponPackage* GetActiveWeaponPackage() const;
    AircraftWeaponBase* GetActiveWeapon() const;
    // Next package, wrapping to 0; an index left outside a shrunken list starts again at 0.
    void CycleWeapon();
    // The first package of that shop category becomes current; unchanged when none matches.
    void SetWeapon(int32_t weaponType);
    // Loads DROP_LOADOUT under parent (local placement kept) with quantity drops per mount.
    WeaponPackage* CreateDrops(engine::Transform* parent, int32_t quantity);
    // Loads CAMERA_LOADOUT under parent with unlimited shots.
    WeaponPackage* CreateCameraRig(engine::Transform* parent);
    void SetClasify(Classify* c);
    void SetDrawWeapons(bool flag);

private:
    WeaponPackage* LoadPackage(const char* resource, engine::Transform* parent, int32_t clipSize);
    void PressCurrent();
    void ReleaseCurrent();
};
