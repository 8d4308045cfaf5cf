/*
 * OnFrame first runs down the fire timer, heat and reload, then fires if the trigger is held and
 * CanFire agrees. FireProjectile does the bookkeeping of a shot: it restarts the fire timer, adds
 * heat, takes a round and may start a reload, which later frames finish. An ammo count of -1
 * stands for unlimited. mLatched links the three: set on firing, tested by CanFire, cleared by
 * FireReleased.
 */
#include "flight/weapons/AircraftWeaponBase.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/audio/AudioEffect2Player.hpp"
#include "framework/core/Classify.hpp"

ENGINE_REGISTER_COMPONENT(AircraftWeaponBase) {
    type.ENGINE_FIELD(mAmmoCount)
        .ENGINE_FIELD(mNumClips)
        .ENGINE_FIELD(mClipSize)
        .ENGINE_FIELD(mAutoFire)
        .ENGINE_FIELD(mFirePeriod)
        .ENGINE_FIELD(mCoolDownRate)
        .ENGINE_FIELD(mHeatUpRate)
        .ENGINE_FIELD(mReloadTime)
        .ENGINE_FIELD(mAglLimit)
        .ENGINE_FIELD(mAutoReload)
        .ENGINE_FIELD(mVelocity)
        .ENGINE_FIELD(mTargetPos)
        .ENGINE_FIELD(mAgl)
        .ENGINE_FIELD(mFireTimer)
        .ENGINE_FIELD(mReloadTimer)
        .ENGINE_FIELD(mTemperature)
        .ENGINE_FIELD(mIsOverheated)
        .ENGINE_FIELD(mIsReloading)
        .ENGINE_FIELD(mFirePressed)
        .ENGINE_FIELD(mAmmoUsed)
        .ENGINE_FIELD(mLatched)
        .ENGINE_FIELD(mClassify)
        .ENGINE_FIELD(mOwner)
        .ENGINE_FIELD(mDrawWeapons);
}

void AircraftWeaponBase::Awake() {
    mAfxPlayer = GetComponent<Zenn::AudioEffect2Player>();
}

void AircraftWeaponBase::OnStart() {
    // Fills the first clip without taking one from mNumClips, which counts spares.
    mAmmoCount = mClipSize < 0 ? -1 : mClipSize;
    mAmmoUsed = 0;
}

void AircraftWeaponBase::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    mFireTimer -= dt;
    mTemperature -= dt * mCoolDownRate;
    // Tested before the clamp below, which would cut the excess over 1 and hide the overheating.
    if (mTemperature > 1) {
        mIsOverheated = true;
        FireReleased();  // fire must be pressed again after cooling
    }
    mTemperature = std::clamp(mTemperature, 0.0f, 1.0f);
    // Caps the effective fire period at one second (plus a frame).
    mFireTimer = std::clamp(mFireTimer, 0.0f, 1.0f);
    if (mIsReloading) {
        mReloadTimer -= dt;
        if (mReloadTimer <= 0) {
            mReloadTimer = 0;
            mIsReloading = false;
            // The new clip replaces whatever was left: reloading with 3 rounds and a clip size of
            // 30 gives 30, not 33. A negative mNumClips is not counted down, so such clips never
            // run out.
            mAmmoCount = mClipSize < 0 ? -1 : mClipSize;
            if (mNumClips > 0) --mNumClips;
        }
    }
    // Overheating ends only at zero heat, not just below 1: with mCoolDownRate 0.5 the lockout
    // lasts about two seconds from full heat.
    if (mIsOverheated && mTemperature <= 0) {
        mTemperature = 0;
        mIsOverheated = false;
    }
    // Comes after the timers, so a weapon that finishes reloading in this frame can also fire in
    // it.
    if (mFirePressed && CanFire()) {
        mLatched = true;
        FireProjectile();
        // mSndLatch starts the sound once per press; FireReleased stops it and rearms the latch.
        if (Zenn::AudioEffect2Player* afx = mAfxPlayer.Get(); afx && !mSndLatch) {
            afx->Play();
            mSndLatch = true;
        }
    }
}

bool AircraftWeaponBase::CanFire() const {
    if (mAgl < mAglLimit) return false;
    if (mFireTimer > 0) return false;
    // Only exactly zero blocks, so the unlimited -1 passes.
    if (mAmmoCount == 0) return false;
    if (mIsReloading || mIsOverheated) return false;
    // Without auto fire, one press gives one shot until the release clears the latch.
    if (!mAutoFire && mLatched) return false;
    return true;
}

void AircraftWeaponBase::FireReleased() {
    mFirePressed = false;
    mLatched = false;
    if (Zenn::AudioEffect2Player* afx = mAfxPlayer.Get()) {
        afx->Stop();
        mSndLatch = false;
    }
}

void AircraftWeaponBase::FireProjectile() {
    mFireTimer = mFirePeriod;
    ++mAmmoUsed;
    mTemperature += mHeatUpRate;
    if (IsUnlimited()) {
        mAmmoCount = -1;  // stays unlimited: no count below -1, no reload
        return;
    }
    // Read before the decrement, so the reload starts on the shot that takes the count from 1 to
    // 0.
    const bool emptied = mAmmoCount == 1;
    --mAmmoCount;
    if (emptied && mAutoReload) TryReload();
}

void AircraftWeaponBase::TryReload() {
    if (IsUnlimited() || mNumClips == 0) return;
    mIsReloading = true;
    // A call during a reload starts the wait over.
    mReloadTimer = mReloadTime;
}

int32_t AircraftWeaponBase::GetAmmoCount() const {
    if (IsUnlimited()) return -1;
    // Spare clips count as full: 12 rounds loaded and 3 clips of 30 give 102. With -1 clips only
    // the loaded rounds are reported.
    if (mNumClips != -1) return mAmmoCount + std::max(mNumClips, 0) * std::max(mClipSize, 0);
    return mAmmoCount;
}

float AircraftWeaponBase::GetReloadNrm() const {
    if (mReloadTime <= 0) return 0;  // an instant reload shows no progress (and no division by 0)
    // Runs from 1 down to 0: 0.5 s left of 2 s gives 0.25.
    return mReloadTimer / mReloadTime;
}

void AircraftWeaponBase::SetClassify(Classify* c) {
    mClassify = c;
}
Classify* AircraftWeaponBase::GetClassify() const {
    return mClassify.Get();
}

void AircraftWeaponBase::SetDrawWeapons(bool flag) {
    // Both tests need the old flag, so it is stored last and the visuals change only when the
    // value does.
    if (mDrawWeapons && !flag) HideWeaponVisuals();
    if (!mDrawWeapons && flag) ShowWeaponVisuals();
    mDrawWeapons = flag;
}

void AircraftWeaponBase::PlayWeaponSound() {
    if (Zenn::AudioEffect2Player* afx = mAfxPlayer.Get()) afx->Play();
}
