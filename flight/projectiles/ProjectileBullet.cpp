/*
 * Flies pooled gun rounds by moving their transform along a stored velocity. A shot goes through
 * Spawn, Setup and Fire in that order, then Update ages and moves it until its time runs out or
 * Hit accepts a contact; both end in Destroy. Fire attaches a tracer and Despawn lets it go. Since
 * objects are reused, Fire must restore whatever a previous flight changed, and mAlive marks
 * whether the present flight is still on.
 */
#include "flight/projectiles/ProjectileBullet.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "flight/projectiles/BulletTrail2.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(ProjectileBullet) {
    type.Base<ProjectileBase>()
        .ENGINE_FIELD(mMuzzleVelocity)
        .ENGINE_FIELD(mEnableGravity)
        .ENGINE_FIELD(mLifespan)
        .ENGINE_FIELD(mFuseTime)
        .ENGINE_FIELD(mTrailPrefab)
        .ENGINE_FIELD(mErrorAngle)
        .ENGINE_FIELD(mVelocity)
        .ENGINE_FIELD(mTimer)
        .ENGINE_FIELD(mAlive)
        .ENGINE_FIELD(mHalfLength);
}

namespace {
constexpr const char* kPool = "ProjectileBullet";
}

ProjectileBullet* ProjectileBullet::Spawn(ProjectileBase* bulletTemplate) {
    if (!bulletTemplate) return nullptr;
    engine::GameObject* go = engine::ObjectPools::Get(kPool).Spawn(bulletTemplate->GetGameObject());
    return go ? go->GetComponent<ProjectileBullet>() : nullptr;
}

ProjectileBullet* ProjectileBullet::Spawn(ProjectileBase* bulletTemplate, engine::Transform* parent,
                                          engine::Vector3 position, engine::Quaternion rotation,
                                          engine::Vector3 parentVel) {
    ProjectileBullet* b = Spawn(bulletTemplate);
    if (!b) return nullptr;
    // Setup comes first because Fire passes the platform and its velocity to the tracer, which
    // also reads the bullet's position as its start.
    b->Setup(parent, position, rotation, parentVel);
    b->Fire();
    return b;
}

void ProjectileBullet::Awake() {
    mType = TYPE::BULLET;
    // Must be found before the next line, which switches the collider off through this reference.
    mCollider = GetComponent<engine::Collider>();
    SetColliderEnabled(false);
    mDamageDoer = GetComponent<DamageDoer>();
}

void ProjectileBullet::SetColliderEnabled(bool on) {
    if (engine::Collider* c = mCollider.Get()) c->SetEnabled(on);
}

void ProjectileBullet::Setup(engine::Transform* parent, engine::Vector3 position, engine::Quaternion rotation,
                             engine::Vector3 parentVel) {
    mPlatform = parent ? parent->GetGameObject() : nullptr;
    mPlatformVelocity = parentVel;
    if (DamageDoer* d = mDamageDoer.Get()) d->mOwner = mPlatform;
    engine::Transform* t = GetTransform();
    t->SetPosition(position);
    // With mErrorAngle at 1, pitch and yaw are each drawn between -0.5 and 0.5 degrees,
    // separately, so the spread fills a square and not a circle.
    const float half = mErrorAngle * 0.5f;
    const float pitch = engine::Random::Range(-half, half);
    const float yaw = engine::Random::Range(-half, half);
    t->SetRotation(rotation * engine::Quaternion::Euler(pitch, yaw, 0));
    // Uses the rotation just set, so the forward offset follows the scattered direction and not
    // the barrel's.
    t->SetPosition(position + t->Forward() * mHalfLength);
    // Up to a tenth faster: 400 m/s gives 400 to 440.
    const float speed = mMuzzleVelocity + engine::Random::Range(0.0f, 0.1f * mMuzzleVelocity);
    mVelocity = parentVel + t->GetRotation() * engine::Vector3(0, 0, speed);
    SetColliderEnabled(false);
}

void ProjectileBullet::Setup(engine::Transform* parentTransform, engine::Vector3 parentVel) {
    // With no parent the bullet starts from its own present pose, and its platform and damage
    // owner become null.
    if (!parentTransform) {
        Setup(nullptr, GetTransform()->GetPosition(), GetTransform()->GetRotation(), parentVel);
        return;
    }
    Setup(parentTransform, parentTransform->GetPosition(), parentTransform->GetRotation(), parentVel);
}

// Position, platform, platform velocity and damage owner stay as they were, so a Fire after this
// gives the tracer the earlier platform data.
void ProjectileBullet::SetupTowards(engine::Quaternion angle, engine::Vector3 parentVel) {
    engine::Transform* t = GetTransform();
    t->SetRotation(angle);
    const float speed = mMuzzleVelocity + engine::Random::Range(0.0f, 0.1f * mMuzzleVelocity);
    mVelocity = parentVel + angle * engine::Vector3(0, 0, speed);
    SetColliderEnabled(false);
}

void ProjectileBullet::Fire() {
    GetGameObject()->SetActive(true);
    // The tracer stops following a bullet that is not alive, so this must be set before the
    // tracer's next Update.
    mAlive = true;
    mTimer = mLifespan;
    SetColliderEnabled(false);
    // A tracer that stopped following this bullet (the bullet went back to its pool without
    // Destroy) fades on its own; this shot takes a new one.
    if (BulletTrail2* old = mTrail.Get(); old && old->mHeadObj.Get() != GetTransform()) mTrail = nullptr;
    // A tracer still following this bullet is kept, so firing again mid-flight does not add a
    // second one.
    if (!mTrail && mTrailPrefab) {
        engine::GameObject* go = engine::ObjectPools::Get(kPool).Spawn(mTrailPrefab->GetGameObject());
        BulletTrail2* trail = go ? go->GetComponent<BulletTrail2>() : nullptr;
        if (trail) {
            mTrail = trail;
            trail->Initialize(GetGameObject(), mPlatform.Get(), mPlatformVelocity);
        }
    }
}

void ProjectileBullet::SetClassify(Classify* classify) {
    mClassify = classify;
    // The dealer holds its own copy of the reference, so both must change together.
    if (DamageDoer* d = mDamageDoer.Get()) d->mClassify = classify;
}

void ProjectileBullet::ReleaseTrail() {
    BulletTrail2* trail = mTrail.Get();
    // Only a tracer still following this bullet is shut down: one that finished on its own may
    // already serve another bullet.
    if (trail && trail->mHeadObj.Get() == GetTransform()) trail->Shutdown();
    mTrail = nullptr;
}

void ProjectileBullet::Despawn() {
    // Must come before mAlive is cleared and the object is pooled: the tracer's Shutdown takes its
    // last head position only while the bullet is active and alive.
    ReleaseTrail();
    mAlive = false;
    engine::GameObject* go = GetGameObject();
    // If the pool does not take the object, it is switched off instead, so it stops flying either
    // way.
    if (!engine::ObjectPools::Get(kPool).Despawn(go)) go->SetActive(false);
}

void ProjectileBullet::Destroy() {
    Despawn();
    mTimer = 0;
}

void ProjectileBullet::Update() {
    const float dt = ZennTime::deltaGameTime;
    mTimer -= dt;
    if (mTimer < 0) Destroy();
    // The velocity changes before the move, so the step already includes this frame's fall: 0.02 s
    // adds 0.196 m/s downwards.
    if (mEnableGravity) mVelocity.y -= GRAVITY * dt;
    engine::Transform* t = GetTransform();
    t->SetLocalPosition(t->GetLocalPosition() + mVelocity * dt);
    engine::Collider* c = mCollider.Get();
    // mAlive matters when the bullet ended earlier in this call: Destroy left mTimer at 0, so the
    // age test alone would pass (2 - 0 > 0.1) and turn the collider on again.
    if (mAlive && c && !c->GetEnabled() && mLifespan - mTimer > mFuseTime) c->SetEnabled(true);
}

void ProjectileBullet::Hit(engine::GameObject* other) {
    // The first accepted contact clears mAlive, so further contacts of the same flight are
    // ignored. Objects that fail IsInterActAble are flown through.
    if (!mAlive || !IsInterActAble(other)) return;
    Destroy();
}

void ProjectileBullet::OnCollisionEnter(const engine::Collision& c) {
    // The collider's own object is preferred; a null from either source is turned down by
    // IsInterActAble.
    Hit(c.collider ? c.collider->GetGameObject() : c.gameObject);
}

void ProjectileBullet::OnTriggerEnter(engine::Collider* other) {
    if (other) Hit(other->GetGameObject());
}
