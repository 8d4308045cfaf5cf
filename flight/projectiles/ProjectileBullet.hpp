#pragma once
// ProjectileBullet: a pooled gun round (pool "ProjectileBullet"). Setup places it at the muzzle
// with a random spread and speed; Fire starts its life with the collider off for mFuseTime; it
// flies on the game clock (ZennTime) with optional gravity, and returns to its pool at the end of
// its life or when it meets an object with an interaction material. Damage is done by the
// DamageDoer on the same object (listed before this component, so it hears the contact first).
//
// Hit detection: the bullet templates carry a trigger capsule along the bullet's axis, longer than
// the path of one frame at full speed, on a kinematic body, so a target cannot slip between two
// frames' positions.
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "flight/projectiles/ProjectileBase.hpp"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class BulletTrail2;
class DamageDoer;

class ProjectileBullet : public ProjectileBase {
public:
    static constexpr float GRAVITY = 9.8f;  // fall acceleration with gravity on, m/s²

    float mMuzzleVelocity = 400;              // speed added along the barrel, m/s
    bool mEnableGravity = true;               // falls at GRAVITY
    float mLifespan = 2;                      // time until it returns to its pool, s
    float mFuseTime = 0.1f;                   // time after firing before its collider turns on, s
    engine::Ref<BulletTrail2> mTrailPrefab;   // tracer template; none for bullets without one
    float mErrorAngle = 1;                    // full width of the random spread, degrees
    engine::Vector3 mVelocity;                // world velocity, m/s
    float mTimer = 0;                         // life left, s
    bool mAlive = false;                      // in flight
    float mHalfLength = 5;                    // starts this far ahead of the muzzle, m
    engine::Ref<BulletTrail2> mTrail;         // the tracer now attached
    engine::Ref<DamageDoer> mDamageDoer;      // found on its own object when created
    engine::Ref<engine::Collider> mCollider;  // found on its own object when created

    // An instance of the template from the pool; none when the pool gives nothing or it is no bullet.
    static ProjectileBullet* Spawn(ProjectileBase* bulletTemplate);
    // As above, then Setup and Fire.
    static ProjectileBullet* Spawn(ProjectileBase* bulletTemplate, engine::Transform* parent,
                                   engine::Vector3 position, engine::Quaternion rotation,
                                   engine::Vector3 parentVel);

    void Setup(engine::Transform* parent, engine::Vector3 position, engine::Quaternion rotation,
               engine::Vector3 parentVel);
    void Setup(engine::Transform* parentTransform, engine::Vector3 parentVel);
    // Rotation as given (no spread, no forward offset), velocity as in Setup, collider off.
    void SetupTowards(engine::Quaternion angle, engine::Vector3 parentVel);
    void EnableGravity(bool on) { mEnableGravity = on; }
    bool IsAlive() const { return mAlive; }

    using ProjectileBase::Fire;
    void Fire() override;
    void SetClassify(Classify* classify) override;

    // Shuts the tracer down, returns the bullet to its pool; timer 0, not alive.
    void Destroy();
    void Init() { Destroy(); }
    // Returns the bullet to its pool (its tracer fades).
    void Despawn();
    static void Despawn(ProjectileBullet* bullet) {
        if (bullet) bullet->Despawn();
    }

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void SetColliderEnabled(bool on);
    void ReleaseTrail();
    void Hit(engine::GameObject* other);
};
