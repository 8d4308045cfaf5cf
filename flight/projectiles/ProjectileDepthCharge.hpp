#pragma once
// ProjectileDepthCharge: falls under physics into the sea (StoreWaterEntry: the sea level read
// once when it reaches the sea), and once it has gone through the surface trigger the script sinks
// it along its own down axis at SINKRATE. It arms after its fuse (game clock, counted under water)
// and goes off mFuseDepth below the sea level, on a ship (an object tagged "NavalTarget" above the
// collider it meets) or on contact; terrain touched before it is armed removes it without a blast.
//
// Templates: the first collider is mCollider (off until the charge arms); a second, always-on
// trigger senses the sea surface, ships and terrain. Under water the charge is moved by script
// (kinematic), and a kinematic body meets static colliders only through trigger overlaps.
#include "engine/core/Ref.hpp"
#include "flight/projectiles/ProjectileBase.hpp"
#include "flight/projectiles/StoreWaterEntry.hpp"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine
class DamageDoer;

class ProjectileDepthCharge : public ProjectileBase {
public:
    static constexpr float DELTATIME = 1.5f;     // declared only
    static constexpr float RUNNINGDEPTH = 2.5f;  // declared only, m
    static constexpr float SINKRATE = 1;         // sink speed the charge settles on, m/s
    static constexpr float DRAGRATE = 1;         // declared only
    static constexpr float BOUYRATE = 0.33f;     // declared only
    static constexpr float PITCHRATE = 20;       // declared only

    float mFuseTime = 1;                           // time under water before it arms, s
    float mFuseDepth = 10;                         // goes off this far below the sea level, m
    engine::Ref<engine::GameObject> mBlastPrefab;  // blast template
    engine::Ref<engine::Rigidbody> mRb;            // its rigid body
    float mMaxTorque = 100;                        // declared only
    bool mIsArmed = false;                         // fuse has run out
    bool mIsUnderwater = false;                    // has gone through the surface
    float mSeaLevel = 0;                           // height of the sea surface, m
    engine::Ref<engine::Collider> mCollider;       // its collider
    float mFuseTimer = 0;                          // fuse time left, s
    engine::Ref<DamageDoer> mDamageDoer;           // its dealer, when present
    float mEnableTimer = 1.5f;  // time under script control before the collider turns on, s
    float mCurSpeed = 0;        // sink speed along its down axis, m/s
    float mCurPitch = 0;        // pitch when it went under, degrees (-180, 180]

    // One frame of the sink speed: above SINKRATE + a (a = (speed - SINKRATE) x dt) it drops by a
    // and, being no longer below SINKRATE - a, settles on SINKRATE; below SINKRATE it gains
    // (SINKRATE - speed) x dt without passing it. Either way it converges on SINKRATE.
    static float SinkSpeedStep(float speed, float dt);

    using ProjectileBase::Fire;
    // Short release: platform and velocity stored, mOnFire, dynamic with the platform's velocity.
    void Fire(engine::GameObject* platform, engine::Vector3 velocity) override;
    // Full release: as the short one, plus the fuse, the world parent and the messages.
    void Fire(engine::GameObject* platform, engine::Vector3 velocity, engine::Vector3 targetPos) override;

    // Armed: context (life 5), "DEPTH_CHARGE_DESTROYED" and the blast. Armed or not, the charge is
    // then destroyed.
    void Detonate();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& c) override;

private:
    bool mGone = false;      // detonated or removed (the object goes at the end of the frame)
    bool mReleased = false;  // dropped from its mount (Fire)
    StoreWaterEntry mWater;  // how far into the sea it has come
    void Release(engine::GameObject* platform, engine::Vector3 velocity);
    void TouchedSolid(const engine::GameObject* other);
};
