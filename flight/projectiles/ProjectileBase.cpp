/*
 * Holds the release data common to projectiles and the helpers their subclasses call. The Fire
 * forms record who released the shot and how, then raise mOnFire; CreateBlast later copies the
 * owner, classification and type onto the blast's damage dealer, so damage can be traced back to
 * the shot. Helpers that need the world manager cope with its absence.
 */
#include "flight/projectiles/ProjectileBase.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Physics.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "framework/core/Classify.hpp"
#include "framework/interact/InterActMaterial.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/world/WorldManager.hpp"

ENGINE_REGISTER_COMPONENT(ProjectileBase) {
    type.ENGINE_FIELD(mOwner)
        .ENGINE_FIELD(mOnFire)
        .ENGINE_FIELD(mOnDetonate)
        .ENGINE_FIELD(mType)
        .ENGINE_FIELD(mPlatform)
        .ENGINE_FIELD(mPlatformVelocity)
        .ENGINE_FIELD(mPlatformTargetPos)
        .ENGINE_FIELD(mClassify);
}

void ProjectileBase::Fire() {
    mOnFire.Invoke();
}

// The fields are stored before the event, so listeners can read them. The aim point keeps its
// earlier value. mOnFire is invoked directly, so a subclass's override of the form without
// arguments does not run from here.
void ProjectileBase::Fire(engine::GameObject* platform, engine::Vector3 velocity) {
    mPlatform = platform;
    mPlatformVelocity = velocity;
    mOnFire.Invoke();
}

void ProjectileBase::Fire(engine::GameObject* platform, engine::Vector3 velocity, engine::Vector3 targetPos) {
    mPlatform = platform;
    mPlatformVelocity = velocity;
    mPlatformTargetPos = targetPos;
    mOnFire.Invoke();
}

void ProjectileBase::SetClassify(Classify* classify) {
    mClassify = classify;
}

Classify* ProjectileBase::GetClassify() const {
    return mClassify.Get();
}

void ProjectileBase::StampDamageDoer(DamageDoer* dealer, Classify* classify, engine::GameObject* owner,
                                     engine::GameObject* projectile, TYPE type) {
    // Lets CreateBlast pass on the result of GetComponent unchecked when a blast has no
    // DamageDoer.
    if (!dealer) return;
    dealer->mClassify = classify;
    dealer->mOwner = owner;
    dealer->mProjectile = projectile;
    dealer->mProjectileType = type;
}

engine::GameObject* ProjectileBase::CreateBlast(engine::GameObject* blastTemplate) {
    if (!blastTemplate) return nullptr;
    // Stays null without a world manager; the blast is then instantiated with no parent given.
    engine::Transform* root = nullptr;
    if (Zenn::WorldManager* wm = Zenn::WorldManager::Instance()) root = wm->DynamicObjectRoot();
    engine::Transform* t = GetTransform();
    engine::GameObject* blast = engine::Instantiate(blastTemplate, t->GetPosition(), t->GetRotation(), root);
    if (!blast) return nullptr;
    StampDamageDoer(blast->GetComponent<DamageDoer>(), mClassify.Get(), mOwner.Get(), GetGameObject(), mType);
    return blast;
}

bool ProjectileBase::IsInterActAble(const engine::GameObject* object) {
    if (!object) return false;
    const Zenn::InterActMaterial* m = object->GetComponent<Zenn::InterActMaterial>();
    return m && m->mDetectCollision;
}

// A hit distance is not negative, so callers can test for a result below 0 before using it as a
// height.
float ProjectileBase::CalcAgl() const {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(GetTransform()->GetPosition(), engine::Vector3::down(), hit,
                                 engine::Physics::Infinity, LAYER_TERRAIN_WATER)) {
        return hit.distance;
    }
    return -1;
}

void ProjectileBase::SendContext(float life) {
    MsgNewContext::Send(GetGameObject(), GetTransform()->GetPosition(), life);
}

void ProjectileBase::ReparentToWorld() {
    Zenn::WorldManager* wm = Zenn::WorldManager::Instance();
    // Without a world manager the object stays under its present parent.
    if (!wm) return;
    GetTransform()->SetParent(wm->DynamicObjectRoot(), true);
}
