#pragma once
// ProjectileBomb: a free-fall bomb. It hangs kinematic under its mount until released; then it
// falls under physics with the aircraft's velocity, turns its nose into the airflow with a torque,
// arms after its fuse (game clock) and goes off on its first contact, or once it has fallen
// Y_ERROR below the aim height (over water, or through ground it met before it had a collider).
#include "engine/core/Ref.hpp"
#include "flight/projectiles/ProjectileBase.hpp"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class ProjectileBomb : public ProjectileBase {
public:
    static constexpr float DELTATIME = 0.25f;  // declared step, s (not used)
    static constexpr float Y_ERROR = 1.1f;     // goes off this far below the aim height, m

    float mFuseTime = 1;                           // time after release before it arms, s
    engine::Ref<engine::GameObject> mBlastPrefab;  // blast template
    engine::Ref<engine::Rigidbody> mRb;            // its rigid body
    float mMaxTorque = 1.5f;                       // nose-turning torque, N·m
    float mTimer = 0;                              // written only
    bool mIsArmed = false;                         // fuse has run out; the collider is on
    engine::Ref<engine::Collider> mCollider;       // its collider
    float mFuseTimer = 0;                          // fuse time left, s
    float mMinY = -100;                            // goes off below this height, m
    float mTimeToImpact = 0;                       // flight time so far, s (counted only)
    engine::Vector3 mSumOfTorques;                 // torque applied each physics step, N·m

    using ProjectileBase::Fire;
    // Release: falls from the mount with the platform's velocity towards targetPos (the impact point).
    void Fire(engine::GameObject* platform, engine::Vector3 velocity, engine::Vector3 targetPos) override;

    // Goes off: context (life 5), "BOMB_DESTROYED", mOnDetonate, the blast, then the bomb is destroyed.
    void Detonate();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& c) override;

private:
    bool mDetonated = false;  // went off (the object goes at the end of the frame)
    bool IsFalling() const;
};
