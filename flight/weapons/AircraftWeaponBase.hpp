#pragma once
// AircraftWeaponBase: one weapon mount of a weapon package. It keeps its own ammunition (shots in
// the clip and spare clips), fire period, heat and reload, and fires its projectile every frame in
// which fire is held and it is ready. Timers step on the engine's frame delta (Time::DeltaTime).
// Concrete mounts override the start and frame hooks, CanFire, FireProjectile and the visuals.
//
// Unlimited mounts: a clip size of -1 (or below) starts the clip at -1 and keeps it there; such a
// mount never reloads and reads -1 ("unlimited") from GetAmmoCount, never a count further below.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace Zenn {
class AudioEffect2Player;
}
class Classify;

class AircraftWeaponBase : public engine::Component {
public:
    int32_t mAmmoCount = 0;                  // shots in the current clip; -1 and below: unlimited
    int32_t mNumClips = 0;                   // spare clips; -1: unlimited reloads
    int32_t mClipSize = 0;                   // shots per clip; -1: unlimited
    bool mAutoFire = true;                   // keeps firing while held; false: one shot per press
    float mFirePeriod = 0;                   // time between shots, s
    float mCoolDownRate = 0;                 // heat lost per second
    float mHeatUpRate = 0;                   // heat added per shot
    float mReloadTime = 0;                   // length of a reload, s
    float mAglLimit = 0;                     // no shot while lower above ground than this, m
    bool mAutoReload = true;                 // reload at once when the clip is emptied
    engine::Vector3 mVelocity;               // the aircraft's world velocity, pushed every frame, m/s
    engine::Vector3 mTargetPos;              // the flight model's impact point (world), pushed every frame
    float mAgl = 0;                          // height above ground, pushed every frame, m
    float mFireTimer = 0;                    // time until the next shot is allowed, s
    float mReloadTimer = 0;                  // reload time left, s
    float mTemperature = 0;                  // heat, 0..1
    bool mIsOverheated = false;              // too hot: no shot until cooled to 0
    bool mIsReloading = false;               // a reload is running
    bool mFirePressed = false;               // fire held on this mount
    int32_t mAmmoUsed = 0;                   // shots fired since the mount started
    bool mLatched = false;                   // a shot was fired during the current press
    engine::Ref<Classify> mClassify;         // the firing side
    engine::Ref<engine::GameObject> mOwner;  // the aircraft
    engine::Ref<Zenn::AudioEffect2Player> mAfxPlayer;  // firing sound, found on its own object when created
    bool mDrawWeapons = true;                          // the mount's model is shown

    // A firing sound is playing; shared by every mount of every aircraft.
    static inline bool mSndLatch = false;

    void Awake() override;
    void Start() override { OnStart(); }
    void Update() override { OnFrame(); }
    void OnDestroy() override { FireReleased(); }

    // Start hook: a full clip, no shots used.
    virtual void OnStart();
    // Per-frame hook: timers, heat, reload, then the shot.
    virtual void OnFrame();
    virtual bool CanFire() const;
    virtual void FirePressed() { mFirePressed = true; }
    virtual void FireReleased();
    // Base part of a shot: fire timer, shot count, shots used, heat, auto reload.
    virtual void FireProjectile();
    // Starts a reload when spare clips are left; an unlimited mount never reloads.
    virtual void TryReload();
    virtual void HideWeaponVisuals() {}
    virtual void ShowWeaponVisuals() {}

    // Shots left: -1 for an unlimited mount; else the clip plus the spare clips (unless those are
    // unlimited, then the clip only).
    int32_t GetAmmoCount() const;
    bool IsUnlimited() const { return mClipSize < 0 || mAmmoCount < 0; }
    // Reload time left over the reload time: 1 when a reload starts, 0 when done (0 without one).
    float GetReloadNrm() const;
    float GetFirePeriod() const { return mFirePeriod; }
    bool IsOverHeated() const { return mIsOverheated; }
    bool IsReloading() const { return mIsReloading; }
    bool IsFirePressed() const { return mFirePressed; }
    float GetTemperature() const { return mTemperature; }
    int32_t GetAmmoUsed() const { return mAmmoUsed; }
    bool IsAutoReload() const { return mAutoReload; }

    void SetVelocity(engine::Vector3 v) { mVelocity = v; }
    void SetTargetPos(engine::Vector3 p) { mTargetPos = p; }
    void SetAgl(float agl) { mAgl = agl; }
    void SetClassify(Classify* c);
    Classify* GetClassify() const;
    void SetOwner(engine::GameObject* owner) { mOwner = owner; }
    engine::GameObject* GetOwner() const { return mOwner.Get(); }
    // Hides or shows the mount's model on a change of the flag, then stores it.
    void SetDrawWeapons(bool flag);
    // Plays the mount's sound player once, when it has one.
    void PlayWeaponSound();
};
