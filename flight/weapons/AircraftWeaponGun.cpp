/*
 * Fires pooled bullets along the mount's axis and turns that axis towards a target handed in from
 * outside. FireTowards stores the target, its offset and the swing time, and Aim does the gradual
 * turning at the end of the frame. The base frame, which shoots, runs before Aim, so a bullet
 * leaves along the rotation the gun had before this frame's turn.
 */
#include "flight/weapons/AircraftWeaponGun.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Quaternion.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/projectiles/ProjectileBullet.hpp"
#include "flight/targets/TargetBase.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(AircraftWeaponGun) {
    type.Base<AircraftWeaponBase>()
        .ENGINE_FIELD(mBulletPrefab)
        .ENGINE_FIELD(mMuzzleFlash)
        .ENGINE_FIELD(mFlash)
        .ENGINE_FIELD(mSeekSpeed)
        .ENGINE_FIELD(mAimTarget)
        .ENGINE_FIELD(mSeekTime)
        .ENGINE_FIELD(mSeekTimer)
        .ENGINE_FIELD(mAimOffset);
}

namespace {
engine::Quaternion ParentRotation(const engine::Transform* t) {
    const engine::Transform* parent = t->GetParent();
    return parent ? parent->GetRotation() : engine::Quaternion();
}
}  // namespace

void AircraftWeaponGun::SetFlash(bool on) {
    if (engine::GameObject* flash = mMuzzleFlash.Get()) flash->SetActive(on);
}

void AircraftWeaponGun::OnStart() {
    SetFlash(false);
    AircraftWeaponBase::OnStart();
}

void AircraftWeaponGun::OnFrame() {
    // The flash counts down before this frame's shot, so it shows in the frame of the shot and
    // the two after it.
    if (mFlash > 0 && --mFlash == 0) SetFlash(false);
    AircraftWeaponBase::OnFrame();
    Aim();
}

void AircraftWeaponGun::FireProjectile() {
    AircraftWeaponBase::FireProjectile();
    if (ProjectileBullet* b = ProjectileBullet::Spawn(mBulletPrefab.Get())) {
        b->SetClassify(GetClassify());
        b->Setup(GetTransform(), mVelocity);
        // An aimed bullet flies without gravity, so it does not drop below the line to the target.
        b->EnableGravity(!mAimTarget);
        b->Fire();
    }
    mFlash = FLASH_FRAMES;
    SetFlash(true);
}

// May be called every frame: the same target leaves the swing timer running, a changed one
// restarts it. Dropping the target or switching between two first snaps the gun to its parent's
// rotation, while a first target is approached from the current rotation.
void AircraftWeaponGun::FireTowards(DamageTaker* target) {
    DamageTaker* current = mAimTarget.Get();
    if (target != current) mSeekTimer = mSeekTime;
    if (!target || (current && target != current))
        GetTransform()->SetRotation(ParentRotation(GetTransform()));
    mAimTarget = target;
    mAimOffset = engine::Vector3();
    if (target) {
        if (const TargetBase* tb = target->GetGameObject()->GetComponent<TargetBase>()) {
            mAimOffset = tb->mTargetingCentroid;
        }
    }
}

void AircraftWeaponGun::Aim() {
    const float dt = ZennTime::DeltaTime(ZennTime::TimeMode::GAME_WORLD);
    if (mSeekTimer > 0) mSeekTimer = std::max(0.0f, mSeekTimer - dt);
    // Share of the remaining turn made this frame: with mSeekTime 1 and 0.25 s left it is 0.75,
    // and with 0 s left it is 1, which points the gun straight at the target. A seek time of 0
    // turns at once.
    const float t = mSeekTime > 0 ? 1 - mSeekTimer / mSeekTime : 1;
    engine::Transform* tr = GetTransform();
    DamageTaker* target = mAimTarget.Get();
    if (!target) {
        if (mSeekTimer > 0) {
            tr->SetRotation(engine::Quaternion::Lerp(tr->GetRotation(), ParentRotation(tr), t));
        } else {
            tr->SetRotation(ParentRotation(tr));
        }
        return;
    }
    const engine::Vector3 aim = target->GetTransform()->GetPosition() + mAimOffset - tr->GetPosition();
    const engine::Quaternion look = engine::Quaternion::LookRotation(aim);
    tr->SetRotation(engine::Quaternion::Lerp(tr->GetRotation(), look, t));
}
