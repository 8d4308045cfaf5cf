#pragma once
// AircraftWeaponBomb: a bomb mount. A bomb from the template hangs under the mount from its start;
// a shot lets it go (ProjectileBase::Fire with the aircraft's velocity and the impact point) and a
// new one is hung as soon as the mount can fire again.
#include "engine/core/Ref.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"

class ProjectileBase;

class AircraftWeaponBomb : public AircraftWeaponBase {
public:
    engine::Ref<ProjectileBase> mPrefab;  // bomb template
    engine::Ref<ProjectileBase> mBomb;    // the bomb now hanging; none after a release
    bool mBombsVisible = true;            // the hanging bomb is shown

    void OnStart() override;
    void OnFrame() override;
    void FireProjectile() override;
    void HideWeaponVisuals() override;
    void ShowWeaponVisuals() override;

    // Hangs a new bomb from the template under the mount.
    void SpawnBomb();
};
