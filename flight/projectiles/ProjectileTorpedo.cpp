/*
 * Runs a torpedo from release to its end: physics carries it through the air and the surface, then
 * Run steers it by script. The trigger callbacks pass sea contacts to StoreWaterEntry, and its
 * Exit sets the starting speed and makes the body kinematic, after which Update calls Run.
 * mIsReleased gates the callbacks and Update, and mGone stops them at the end. Each ending goes
 * through Detonate, so code that wants a removal without a blast clears mIsArmed first.
 */
#include "flight/projectiles/ProjectileTorpedo.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "flight/targets/TargetBase.hpp"
#include "framework/core/ColliderOwner.hpp"
#include "framework/core/Tags.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(ProjectileTorpedo) {
    type.Base<ProjectileBase>()
        .ENGINE_FIELD(mFuseTime)
        .ENGINE_FIELD(mBlastPrefab)
        .ENGINE_FIELD(mNoParent)
        .ENGINE_FIELD(mTrailParent)
        .ENGINE_FIELD(mRb)
        .ENGINE_FIELD(mMaxTorque)
        .ENGINE_FIELD(mIsArmed)
        .ENGINE_FIELD(mIsUnderwater)
        .ENGINE_FIELD(mSeaLevel)
        .ENGINE_FIELD(mRunTimer)
        .ENGINE_FIELD(mCollider)
        .ENGINE_FIELD(mFuseTimer)
        .ENGINE_FIELD(mEnableTimer)
        .ENGINE_FIELD(mCurSpeed)
        .ENGINE_FIELD(mCurPitch)
        .ENGINE_FIELD(mIsReleased)
        .ENGINE_FIELD(mSmoothTime);
}

void ProjectileTorpedo::Awake() {
    mType = TYPE::TORPEDO;
    if (!mCollider) mCollider = GetComponent<engine::Collider>();
    if (!mRb) mRb = GetComponent<engine::Rigidbody>();
    SetColliderEnabled(false);
    if (engine::Rigidbody* rb = mRb.Get()) rb->SetIsKinematic(true);
    mDamageDoer = GetComponent<DamageDoer>();
    mTargetBase = GetComponent<TargetBase>();
    // A free torpedo counts as released without Fire, so this path does not load mFuseTimer from
    // mFuseTime.
    if (mNoParent) {
        if (engine::Rigidbody* rb = mRb.Get()) {
            rb->SetIsKinematic(false);
            rb->SetVelocity(GetTransform()->Forward() * FREE_START_SPEED);
        }
        mIsReleased = true;
    }
}

void ProjectileTorpedo::Start() {
    // Undoes any switching on since Awake; from here the timers in Update and Run decide.
    SetColliderEnabled(false);
}

void ProjectileTorpedo::SetColliderEnabled(bool on) {
    if (engine::Collider* c = mCollider.Get()) c->SetEnabled(on);
}

void ProjectileTorpedo::Fire(engine::GameObject* platform, engine::Vector3 velocity,
                             engine::Vector3 targetPos) {
    // Until this is set the callbacks and Update return at once, so a mounted torpedo ignores what
    // it overlaps.
    mIsReleased = true;
    ReparentToWorld();
    ProjectileBase::Fire(platform, velocity, targetPos);
    if (engine::Rigidbody* rb = mRb.Get()) {
        rb->SetIsKinematic(false);
        rb->SetVelocity(velocity);
    }
    mFuseTimer = mFuseTime;
    MsgTorpedoReleased::Send(engine::Ref<engine::Component>(this));
    SendContext(0);
}

void ProjectileTorpedo::OnTriggerEnter(engine::Collider* other) {
    if (!mIsReleased || mGone || !other) return;
    // The sea is tested first, so water is never taken for a target.
    if (StoreWaterEntry::IsSea(other)) {
        mWater.Enter(other, *GetTransform(), mCollider.Get(), mSeaLevel);
    } else if (IsInterActAble(other->GetGameObject()) ||
               Zenn::ColliderOwner::WithTag(other, Tags::NavalTarget)) {
        Detonate();  // armed: the blast; unarmed: removed without one
    }
}

void ProjectileTorpedo::OnTriggerExit(engine::Collider* other) {
    if (!mIsReleased || mGone) return;
    if (mWater.Exit(other, *GetTransform(), mCollider.Get(), mRb.Get(), mSeaLevel, mCurSpeed, mCurPitch))
        mIsUnderwater = true;
}

void ProjectileTorpedo::OnCollisionEnter(const engine::Collision& c) {
    if (!mIsReleased || mGone) return;
    engine::GameObject* go = c.collider ? c.collider->GetGameObject() : c.gameObject;
    // Solid water is no obstacle: without this test, landing on it would remove the torpedo.
    if (!go || StoreWaterEntry::IsSea(c.collider)) return;
    if (mIsArmed && IsInterActAble(go)) {
        Detonate();
    } else {
        // Reached when unarmed, or when armed but the object fails IsInterActAble. Clearing the
        // flag makes Detonate skip the blast and its messages.
        mIsArmed = false;  // removed without a blast
        Detonate();
    }
}

void ProjectileTorpedo::Update() {
    if (!mIsReleased || mGone) return;
    const float dt = ZennTime::deltaGameTime;
    engine::Collider* c = mCollider.Get();
    // Once at the sea the collider stays off until the fuse runs out under water.
    if (c && !c->GetEnabled() && !mWater.Reached()) {
        // Runs only in the air. Without the Reached test, a timer already below zero would switch
        // the collider back on the frame after StoreWaterEntry turned it off, and the torpedo
        // could land on solid water.
        mEnableTimer -= dt;
        if (mEnableTimer < 0) c->SetEnabled(true);
    }
    if (mIsUnderwater) Run(dt);
}

void ProjectileTorpedo::Run(float dt) {
    mFuseTimer -= dt;
    if (mFuseTimer <= 0) {
        SetColliderEnabled(true);
        // The fuse stays at or below zero from now on, so this test keeps the effect to a single
        // call.
        if (!mIsArmed) {
            mIsArmed = true;
            if (TargetBase* tb = mTargetBase.Get()) tb->GenerateEffect();
        }
    }
    // Counts only under water. The default 100 s at 34.4 m/s gives a run of roughly 3.4 km.
    mRunTimer -= dt;
    if (mRunTimer < 0) {
        mIsArmed = false;  // ran out: removed without a blast
        Detonate();
        return;
    }
    const float frameDt = engine::Time::DeltaTime();
    // The speed at entry eases towards the running speed. The smoothing uses engine frame time,
    // but the distance below uses the game clock.
    mCurSpeed = engine::Mathf::SmoothDamp(mCurSpeed, RUNNINGSPEED, mCurVelocityPos, mSmoothTime, frameDt);
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->GetPosition() + t->Forward() * (mCurSpeed * dt);
    // Depth is positive downwards and is taken after the forward step, so a nose-down heading
    // first adds to it and the smoothing then corrects it. With sea level 0 and p.y at -6, a depth
    // of 6 eases towards 2.5, and the result is turned back into a height.
    const float depth =
        engine::Mathf::SmoothDamp(mSeaLevel - p.y, RUNNINGDEPTH, mCurVelocityDepth, mSmoothTime, frameDt);
    p.y = mSeaLevel - depth;
    t->SetPosition(p);
    engine::Vector3 flat = t->Forward();
    flat.y = 0;
    // A nose pointing straight up or down has no horizontal heading to level towards, so the
    // rotation is left alone.
    if (flat.SqrMagnitude() > 1e-8f) {
        // At dt 0.02 the factor is 0.4, so each frame removes 40% of the remaining tilt while the
        // compass heading is kept.
        t->SetRotation(engine::Quaternion::Slerp(t->GetRotation(), engine::Quaternion::LookRotation(flat),
                                                 dt * PITCHRATE));
    }
    if (engine::Transform* wake = mTrailParent.Get()) {
        engine::Vector3 w = wake->GetPosition();
        // Only the height is overwritten, and only after the torpedo has moved and turned; done
        // earlier, those steps would pull a wake parented to it off the surface.
        w.y = mSeaLevel;
        wake->SetPosition(w);
    }
}

void ProjectileTorpedo::Detonate() {
    if (mGone) return;
    // Set before anything is sent, so a second contact before the object disappears does nothing.
    mGone = true;
    if (mIsArmed) {
        SendContext(5);
        MsgTorpedoDestroyed::Send(engine::Ref<engine::Component>(this));
        CreateBlast(mBlastPrefab.Get());
    }
    engine::Destroy(GetGameObject());
}
