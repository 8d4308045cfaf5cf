/*
 * Runs a bomb from its mount to its blast. Awake makes it inert, Fire hands it to physics, Update
 * runs the fuse and works out the steering torque that FixedUpdate applies, and either a contact
 * or the height check in Update ends in Detonate. The body's kinematic flag doubles as the "not
 * yet released" state.
 */
#include "flight/projectiles/ProjectileBomb.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(ProjectileBomb) {
    type.Base<ProjectileBase>()
        .ENGINE_FIELD(mFuseTime)
        .ENGINE_FIELD(mBlastPrefab)
        .ENGINE_FIELD(mRb)
        .ENGINE_FIELD(mMaxTorque)
        .ENGINE_FIELD(mTimer)
        .ENGINE_FIELD(mIsArmed)
        .ENGINE_FIELD(mCollider)
        .ENGINE_FIELD(mFuseTimer)
        .ENGINE_FIELD(mMinY)
        .ENGINE_FIELD(mTimeToImpact)
        .ENGINE_FIELD(mSumOfTorques);
}

void ProjectileBomb::Awake() {
    mType = TYPE::BOMB;
    if (!mCollider) mCollider = GetComponent<engine::Collider>();
    if (!mRb) mRb = GetComponent<engine::Rigidbody>();
    if (engine::Collider* c = mCollider.Get()) c->SetEnabled(false);
    if (engine::Rigidbody* rb = mRb.Get()) rb->SetIsKinematic(true);
}

bool ProjectileBomb::IsFalling() const {
    const engine::Rigidbody* rb = mRb.Get();
    // Without a rigid body this is false for good, so Update and FixedUpdate do nothing.
    return rb && !rb->GetIsKinematic();
}

void ProjectileBomb::Fire(engine::GameObject* platform, engine::Vector3 velocity, engine::Vector3 targetPos) {
    mPlatform = platform;
    mPlatformVelocity = velocity;
    mPlatformTargetPos = targetPos;
    mOnFire.Invoke();
    ReparentToWorld();
    if (engine::Rigidbody* rb = mRb.Get()) {
        rb->SetIsKinematic(false);
        rb->SetVelocity(velocity);
    }
    mFuseTimer = mFuseTime;
    // An aim height of 20 m gives 18.9 m.
    mMinY = targetPos.y - Y_ERROR;
    MsgBombReleased::Send(engine::Ref<engine::Component>(this));
    SendContext(0);
}

void ProjectileBomb::Update() {
    if (mDetonated || !IsFalling()) return;
    const float dt = ZennTime::deltaGameTime;
    mTimeToImpact += dt;
    if (!mIsArmed) {
        mFuseTimer -= dt;
        if (mFuseTimer < 0) {
            if (engine::Collider* c = mCollider.Get()) c->SetEnabled(true);
            mIsArmed = true;
        }
    } else if (GetTransform()->GetPosition().y < mMinY) {
        Detonate();
        return;
    }
    const engine::Vector3 v = mRb->GetVelocity();
    mSumOfTorques = engine::Vector3::zero();
    if (v.Magnitude() > 0.01f) {
        // The cross product is the axis that turns the nose towards the velocity. Nose (0, 0, 1)
        // and velocity (0, -50, 0) give (50, 0, 0), normalised to a torque of (1.5, 0, 0). Its
        // size does not depend on the angle; when both are parallel the axis vanishes and the
        // torque stays zero.
        const engine::Vector3 axis = engine::Vector3::Cross(GetTransform()->Forward(), v);
        if (axis.Magnitude() >= 0.00001f) mSumOfTorques = axis.Normalized() * mMaxTorque;
    }
}

void ProjectileBomb::FixedUpdate() {
    if (mDetonated || !IsFalling()) return;
    mRb->AddTorque(mSumOfTorques);
}

void ProjectileBomb::OnCollisionEnter(const engine::Collision&) {
    if (mIsArmed && !mDetonated) Detonate();
}

void ProjectileBomb::Detonate() {
    if (mDetonated) return;
    // Set before the messages and events, so a listener that calls Detonate again returns at once
    // and only one blast is made.
    mDetonated = true;
    SendContext(5);
    MsgBombDestroyed::Send(engine::Ref<engine::Component>(this));
    mOnDetonate.Invoke();
    CreateBlast(mBlastPrefab.Get());
    engine::Destroy(GetGameObject());
}
