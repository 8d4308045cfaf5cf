#pragma once
// AircraftWeaponTorpedo: a torpedo (or any store) mount. A store from the template hangs kinematic
// under the mount from its start; a shot releases it as a bomb mount does: the store leaves the
// mount, becomes a free body with the aircraft's velocity and is fired, so a torpedo runs. A new
// store is hung once the fire timer has run out. Mount components on a store never run.
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"

class ProjectileBase;

class AircraftWeaponTorpedo : public AircraftWeaponBase {
public:
    engine::Ref<ProjectileBase> mPrefab;   // store template
    engine::Ref<ProjectileBase> mTorpedo;  // the store now hanging; none after a release

    void OnStart() override;
    void OnFrame() override;
    void FireProjectile() override;
    void HideWeaponVisuals() override;
    void ShowWeaponVisuals() override;

    // Hangs a new store from the template under the mount, kinematic.
    void SpawnTorpedo();
    // Lets the hanging store go with that velocity (m/s) and fires it.
    void ReleaseTorpedo(engine::Vector3 velocity);
};
