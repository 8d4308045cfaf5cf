#pragma once
// ProjectileTorpedo: dropped into the sea, it falls under physics into the water (StoreWaterEntry:
// the sea level read once when it reaches the sea, its solid collider off from then on) until it
// leaves the surface trigger below; then the script runs it: its speed settles on RUNNINGSPEED and
// its depth under the sea level on RUNNINGDEPTH by critically damped smoothing, its nose levels,
// and its wake stays on the surface. It arms after its fuse (counted under water, game clock) and
// goes off on touching a ship (an object tagged "NavalTarget" above the collider it meets) or
// scenery with an interaction material; touching anything solid before that removes it without a
// blast, as does the end of its run.
//
// Templates: the first collider is mCollider (off until its timers run out); a second, always-on
// trigger at the nose senses the sea surface, ship hulls and scenery. Running, the torpedo is
// kinematic, and a kinematic body meets static colliders only through trigger overlaps.
#include "engine/core/Ref.hpp"
#include "flight/projectiles/ProjectileBase.hpp"
#include "flight/projectiles/StoreWaterEntry.hpp"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine
class DamageDoer;
class TargetBase;

class ProjectileTorpedo : public ProjectileBase {
public:
    static constexpr float DELTATIME = 1.5f;       // declared only
    static constexpr float RUNNINGDEPTH = 2.5f;    // running depth below the surface, m
    static constexpr float RUNNINGSPEED = 34.4f;   // running speed, m/s
    static constexpr float DRAGRATE = 1;           // declared only
    static constexpr float BOUYRATE = 0.33f;       // declared only
    static constexpr float PITCHRATE = 20;         // levelling factor, per second
    static constexpr float FREE_START_SPEED = 50;  // speed of a torpedo that starts free, m/s

    float mFuseTime = 2;                           // time under water before it arms, s
    engine::Ref<engine::GameObject> mBlastPrefab;  // blast template
    bool mNoParent = false;                        // placed free in a scene: runs by itself
    engine::Ref<engine::Transform> mTrailParent;   // the wake, kept at the surface
    engine::Ref<engine::Rigidbody> mRb;            // its rigid body
    float mMaxTorque = 100;                        // not used
    bool mIsArmed = false;                         // fuse has run out
    bool mIsUnderwater = false;                    // has gone through the surface
    float mSeaLevel = 0;                           // height of the sea surface, m
    float mRunTimer = 100;                         // running time left, s
    engine::Ref<engine::Collider> mCollider;       // its collider
    float mFuseTimer = 0;                          // fuse time left, s
    engine::Ref<DamageDoer> mDamageDoer;           // its dealer, when present
    float mEnableTimer = 1.5f;                     // time after release before the collider turns on, s
    float mCurSpeed = 0;                           // running speed along its nose, m/s
    float mCurPitch = 0;                           // pitch when it went under, degrees (-180, 180]
    engine::Ref<TargetBase> mTargetBase;           // a TargetBase on its own object (it can be shot)
    bool mIsReleased = false;                      // dropped from its mount
    float mCurVelocityPos = 0;                     // smoothing state of the speed, m/s²
    float mCurVelocityDepth = 0;                   // smoothing state of the depth, m/s
    float mSmoothTime = 2.5f;                      // smoothing time of speed and depth, s

    using ProjectileBase::Fire;
    // Release from the mount with the platform's velocity.
    void Fire(engine::GameObject* platform, engine::Vector3 velocity, engine::Vector3 targetPos) override;

    // Armed: context (life 5), "TORPEDO_DESTROYED" and the blast. Armed or not, the torpedo is then
    // destroyed.
    void Detonate();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& c) override;

private:
    bool mGone = false;      // went off or removed (the object goes at the end of the frame)
    StoreWaterEntry mWater;  // how far into the sea it has come
    void Run(float dt);
    void SetColliderEnabled(bool on);
};
