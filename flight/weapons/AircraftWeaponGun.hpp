#pragma once
// AircraftWeaponGun: a gun mount. Each shot takes one bullet from the bullet pool along the gun's
// axis and lights the muzzle flash for three frames. Given an aim target (gun auto-aim), the gun
// swings onto it over mSeekTime seconds of game time and then tracks it; without one it returns to
// its parent's rotation.
#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"

class DamageTaker;
class ProjectileBase;

class AircraftWeaponGun : public AircraftWeaponBase {
public:
    static constexpr int32_t FLASH_FRAMES = 3;  // frames the muzzle flash shows after a shot

    engine::Ref<ProjectileBase> mBulletPrefab;     // bullet template (pooled)
    engine::Ref<engine::GameObject> mMuzzleFlash;  // flash object, on while mFlash runs
    int32_t mFlash = 0;                            // frames left of the flash
    float mSeekSpeed = 10;                         // not used
    engine::Ref<DamageTaker> mAimTarget;           // what the gun points at; none: the parent's axis
    float mSeekTime = 1;                           // time to swing onto a new target, s (game clock)
    float mSeekTimer = 0;                          // swing time left, s
    engine::Vector3 mAimOffset;                    // added to the target's position, world axes, m

    void OnStart() override;
    void OnFrame() override;
    void FireProjectile() override;

    // Sets the aim target (none to stop aiming).
    void FireTowards(DamageTaker* target);

private:
    void SetFlash(bool on);
    void Aim();
};
