#pragma once
// AircraftWeaponDrop: a supply-drop mount. Each shot sets a new crate from the template at the
// mount's pose under the world's dynamic-object root, at rest: its rigid body is made dynamic (templates keep
// crates kinematic) with no velocity, so it falls; no owner, no Fire call.
#include "engine/core/Ref.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"

class ProjectileSupplyDrop;

class AircraftWeaponDrop : public AircraftWeaponBase {
public:
    engine::Ref<ProjectileSupplyDrop> mPrefab;  // crate template

    void FireProjectile() override;
};
