/*
 * Flies a rocket entirely by script: Fire stores the launch velocity, speed limit and heading, and
 * Update then advances arming, thrust, wander and position each frame. mTime drives arming,
 * self-detonation and the late sink, while mMode only decides whether thrust is added. Collision
 * and trigger callbacks meet in Touch, which ends the flight through Detonate once the rocket is
 * armed.
 */
#include "flight/projectiles/ProjectileRocket.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(ProjectileRocket) {
    type.Base<ProjectileBase>()
        .ENGINE_FIELD(mBlastPrefab)
        .ENGINE_FIELD(mAccel)
        .ENGINE_FIELD(mMaxVel)
        .ENGINE_FIELD(mDecel)
        .ENGINE_FIELD(mRotErrorMag)
        .ENGINE_FIELD(mRotErrorFreq)
        .ENGINE_FIELD(mRotErrorTime)
        .ENGINE_FIELD(mExhaustFlame)
        .ENGINE_FIELD(mVelocity)
        .ENGINE_FIELD(mMode)
        .ENGINE_FIELD(mArmTime)
        .ENGINE_FIELD(mDetonateTime)
        .ENGINE_FIELD(mArmed)
        .ENGINE_FIELD(mTime);
}

namespace {
// One of +mag, -mag or 0 with equal chance (random integer 0, 1, 2 in that order).
float DrawError(float mag) {
    // The upper bound is exclusive. Pitch and yaw draw separately, so with a magnitude of 2 there
    // are nine equally likely targets, one of them dead straight.
    switch (engine::Random::Range(0, 3)) {
        case 0:
            return mag;
        case 1:
            return -mag;
        default:
            return 0;
    }
}
}  // namespace

void ProjectileRocket::Awake() {
    mMode = Mode::INACTIVE;
    mType = TYPE::ROCKET;
    mDamageDoer = GetComponent<DamageDoer>();
    if (!mCollider) mCollider = GetComponent<engine::SphereCollider>();
    if (engine::SphereCollider* c = mCollider.Get()) c->SetEnabled(false);
    mTime = 0;
}

void ProjectileRocket::SetClassify(Classify* classify) {
    mClassify = classify;
    // The dealer is looked up in Awake; a call before that stores the value here without passing
    // it on.
    if (DamageDoer* d = mDamageDoer.Get()) d->mClassify = classify;
}

void ProjectileRocket::Fire(engine::GameObject* platform, engine::Vector3 velocity) {
    mPlatform = platform;
    mPlatformVelocity = velocity;
    mOnFire.Invoke();
    mMode = Mode::ACCEL;
    mTime = 0;
    if (engine::GameObject* flame = mExhaustFlame.Get()) flame->SetActive(true);
    mVelocity = velocity;
    // Squares are added, not speeds: with mMaxVel 300 and a platform at 100 m/s the limit is
    // 100000, about 316 m/s rather than 400.
    mMaxTotalVelSq = mMaxVel * mMaxVel + velocity.SqrMagnitude();
    // A full interval must pass before the first error is drawn, so the rocket leaves straight.
    mRotErrorTimer = mRotErrorFreq;
    mRotOriginal = GetTransform()->GetRotation();
    SendContext(0);
}

void ProjectileRocket::Update() {
    if (mMode == Mode::INACTIVE || mGone) return;
    const float dt = ZennTime::deltaGameTime;
    mTime += dt;
    if (!mArmed) {
        if (mTime > mArmTime) {
            mArmed = true;
            if (engine::SphereCollider* c = mCollider.Get()) c->SetEnabled(true);
        }
    } else if (mTime > mDetonateTime) {
        // Being the else branch, this cannot run in the frame that arms the rocket, even if both
        // times have passed.
        Detonate();
        return;
    }
    engine::Transform* t = GetTransform();
    if (mMode == Mode::ACCEL) {
        // Thrust follows the nose as last frame's wander left it. The velocity is not clamped, so
        // it may end up to one frame's gain above the limit. When coasting the nose still wanders,
        // but the path no longer bends with it.
        mVelocity += t->Forward() * (mAccel * dt);
        if (mVelocity.SqrMagnitude() > mMaxTotalVelSq) mMode = Mode::COAST;
    }
    mRotErrorTimer -= dt;
    if (mRotErrorTimer <= 0) {
        mRotErrorTimer = mRotErrorFreq;
        mPitchTarget = DrawError(mRotErrorMag);
        mYawTarget = DrawError(mRotErrorMag);
    }
    const float frameDt = engine::Time::DeltaTime();
    // Smoothing runs on engine frame time, while motion and timers use the game clock. mPitchVel
    // and mYawVel carry its state between frames and must not be reset when a new target is drawn.
    mPitchCur = engine::Mathf::SmoothDamp(mPitchCur, mPitchTarget, mPitchVel, mRotErrorTime, frameDt);
    mYawCur = engine::Mathf::SmoothDamp(mYawCur, mYawTarget, mYawVel, mRotErrorTime, frameDt);
    // Built from the launch rotation each frame, so errors never add up and the heading stays
    // around the original one.
    t->SetRotation(mRotOriginal * engine::Quaternion::Euler(mPitchCur, mYawCur, 0));
    engine::Vector3 p = t->GetPosition() + mVelocity * dt;
    // Applied to the position and not to mVelocity, so the sink stays constant and leaves the
    // speed test alone. At 10 s of flight it has lowered the rocket by about 6 x 4.9 = 29.4 m.
    if (mTime > SINK_START) p.y -= SINK_SPEED * dt;
    t->SetPosition(p);
}

void ProjectileRocket::Touch(const engine::GameObject* other) {
    // Contact before arming is ignored and the rocket flies on.
    if (mArmed && !mGone && IsInterActAble(other)) Detonate();
}

void ProjectileRocket::OnCollisionEnter(const engine::Collision& c) {
    Touch(c.collider ? c.collider->GetGameObject() : c.gameObject);
}

void ProjectileRocket::OnTriggerEnter(engine::Collider* other) {
    if (other) Touch(other->GetGameObject());
}

void ProjectileRocket::Detonate() {
    if (mGone) return;
    // Marks the end first, so that a collision and a trigger reported in the same frame give one
    // blast.
    mGone = true;
    SendContext(5);
    CreateBlast(mBlastPrefab.Get());
    engine::Destroy(GetGameObject());
}
