/*
 * Takes a charge through three stages: held kinematic on its mount, falling under physics, then
 * sunk by script. Fire starts the fall, the trigger callbacks feed StoreWaterEntry, and its Exit
 * makes the body kinematic again, which is what lets Update take over. mReleased opens the trigger
 * callbacks, and mGone silences callbacks and Update once the charge has ended. Contact, terrain
 * and depth all lead to Detonate, where mIsArmed decides between a blast and a plain removal.
 */
#include "flight/projectiles/ProjectileDepthCharge.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "framework/core/ColliderOwner.hpp"
#include "framework/core/Tags.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(ProjectileDepthCharge) {
    type.Base<ProjectileBase>()
        .ENGINE_FIELD(mFuseTime)
        .ENGINE_FIELD(mFuseDepth)
        .ENGINE_FIELD(mBlastPrefab)
        .ENGINE_FIELD(mRb)
        .ENGINE_FIELD(mMaxTorque)
        .ENGINE_FIELD(mIsArmed)
        .ENGINE_FIELD(mIsUnderwater)
        .ENGINE_FIELD(mSeaLevel)
        .ENGINE_FIELD(mCollider)
        .ENGINE_FIELD(mFuseTimer)
        .ENGINE_FIELD(mEnableTimer)
        .ENGINE_FIELD(mCurSpeed)
        .ENGINE_FIELD(mCurPitch);
}

// From 0 with dt 0.02, a is -0.02 and the result 0.02; the next call gives 0.0396, so the gain
// shrinks near the rate. From 5, a is 0.08, the second test fails and the result is 1 after a
// single call.
float ProjectileDepthCharge::SinkSpeedStep(float speed, float dt) {
    const float a = (speed - SINKRATE) * dt;
    if (speed > SINKRATE + a) speed -= a;
    if (speed < SINKRATE - a) {
        // Below the sink rate a is negative: gain |a|, never passing the rate.
        return speed - a < SINKRATE ? speed - a : SINKRATE;
    }
    return SINKRATE;
}

void ProjectileDepthCharge::Awake() {
    mType = TYPE::DEPTHCHARGE;
    if (!mCollider) mCollider = GetComponent<engine::Collider>();
    if (!mRb) mRb = GetComponent<engine::Rigidbody>();
    mDamageDoer = GetComponent<DamageDoer>();
    // The solid collider stays off until Update turns it on under water; until then the separate
    // trigger does the sensing.
    if (engine::Collider* c = mCollider.Get()) c->SetEnabled(false);
    if (engine::Rigidbody* rb = mRb.Get()) rb->SetIsKinematic(true);
}

void ProjectileDepthCharge::Release(engine::GameObject* platform, engine::Vector3 velocity) {
    mReleased = true;
    mPlatform = platform;
    mPlatformVelocity = velocity;
    mOnFire.Invoke();
    if (engine::Rigidbody* rb = mRb.Get()) {
        rb->SetIsKinematic(false);
        rb->SetVelocity(velocity);
    }
}

void ProjectileDepthCharge::Fire(engine::GameObject* platform, engine::Vector3 velocity) {
    Release(platform, velocity);
}

// Only this overload loads mFuseTimer; after the short one the timer keeps the value it already
// had.
void ProjectileDepthCharge::Fire(engine::GameObject* platform, engine::Vector3 velocity,
                                 engine::Vector3 targetPos) {
    mPlatformTargetPos = targetPos;
    // Leaves the mount before Release makes the body dynamic, so physics never drives it as a
    // child of the platform.
    ReparentToWorld();
    Release(platform, velocity);
    mFuseTimer = mFuseTime;
    MsgDepthChargeReleased::Send(engine::Ref<engine::Component>(this));
    SendContext(0);
}

void ProjectileDepthCharge::OnTriggerEnter(engine::Collider* other) {
    // Hanging under its mount it meets nothing (a seaplane on the water holds it in the surface band).
    if (mGone || !other || !mReleased) return;
    if (StoreWaterEntry::IsSea(other)) {
        mWater.Enter(other, *GetTransform(), mCollider.Get(), mSeaLevel);
    } else if (Zenn::ColliderOwner::WithTag(other, Tags::NavalTarget)) {
        // An unarmed charge ignores a ship and carries on, whereas terrain below ends it armed or
        // not.
        if (mIsArmed) Detonate();
    } else if (other->GetGameObject()->GetLayer() == engine::Layer::Terrain) {
        Detonate();
    }
}

void ProjectileDepthCharge::OnTriggerExit(engine::Collider* other) {
    if (mGone || !mReleased) return;
    // Exit succeeds once. It also fills mCurSpeed and makes the body kinematic, and Update needs
    // both that and mIsUnderwater.
    if (mWater.Exit(other, *GetTransform(), mCollider.Get(), mRb.Get(), mSeaLevel, mCurSpeed, mCurPitch))
        mIsUnderwater = true;
}

void ProjectileDepthCharge::OnCollisionEnter(const engine::Collision& c) {
    if (mGone) return;
    TouchedSolid(c.collider ? c.collider->GetGameObject() : c.gameObject);
}

void ProjectileDepthCharge::TouchedSolid(const engine::GameObject* other) {
    if (other && other->GetLayer() == engine::Layer::Terrain) {
        // Terrain is tested first because it ends the charge in either state; other solids count
        // only once armed.
        Detonate();  // unarmed: removed without a blast
    } else if (mIsArmed) {
        Detonate();
    }
}

void ProjectileDepthCharge::Update() {
    if (mGone) return;
    const engine::Rigidbody* rb = mRb.Get();
    // Hanging under its mount (kinematic, not yet under water) or falling under physics: nothing.
    if (!rb || !rb->GetIsKinematic() || !mIsUnderwater) return;
    const float dt = ZennTime::deltaGameTime;
    engine::Collider* c = mCollider.Get();
    mEnableTimer -= dt;
    if (mEnableTimer < 0 && c) c->SetEnabled(true);
    engine::Transform* t = GetTransform();
    // Tested before the fuse step, so a charge that arms already too deep goes off one frame
    // later. With sea level 0 and mFuseDepth 10 it goes off below y = -10.
    if (mIsArmed && t->GetPosition().y < mSeaLevel - mFuseDepth) {
        Detonate();
        return;
    }
    mFuseTimer -= dt;
    if (mFuseTimer < 0) {
        // Arming forces the collider on even if mEnableTimer is still running, as with the
        // defaults of 1 s and 1.5 s.
        if (c) c->SetEnabled(true);
        mIsArmed = true;
    }
    mCurSpeed = SinkSpeedStep(mCurSpeed, dt);
    // The path follows the charge's own axis, so a tilted charge also drifts sideways.
    t->SetPosition(t->GetPosition() - t->Up() * (mCurSpeed * dt));
}

void ProjectileDepthCharge::Detonate() {
    if (mGone) return;
    // Set before the messages and the blast, so a further contact in the same frame cannot set off
    // a second one.
    mGone = true;
    if (mIsArmed) {
        SendContext(5);
        MsgDepthChargeDestroyed::Send(engine::Ref<engine::Component>(this));
        CreateBlast(mBlastPrefab.Get());
    }
    engine::Destroy(GetGameObject());
}
