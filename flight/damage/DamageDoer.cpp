/*
 * Turns physics callbacks into hits on a DamageTaker. The enter callbacks deal the impact amount
 * once, the stay callbacks deal a per-second amount scaled by the frame delta, and both go through
 * ApplyDamage. The impact and per-second halves have separate switches, so a dealer can use either
 * or both.
 */
#include "flight/damage/DamageDoer.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/damage/DamageTaker.hpp"

ENGINE_REGISTER_COMPONENT(DamageDoer) {
    type.ENGINE_FIELD(mImpactEnabled)
        .ENGINE_FIELD(mImpactFalloff)
        .ENGINE_FIELD(mImpactHP)
        .ENGINE_FIELD(mIgnoreArmor)
        .ENGINE_FIELD(mDpsEnabled)
        .ENGINE_FIELD(mDpsFalloff)
        .ENGINE_FIELD(mDpsHP)
        .ENGINE_FIELD(mPreventSelfDamage)
        .ENGINE_FIELD(mClassify)
        .ENGINE_FIELD(mOwner)
        .ENGINE_FIELD(mProjectile)
        .ENGINE_FIELD(mProjectileType);
}

DamageTaker* DamageDoer::FindDamageTaker(engine::GameObject* go, bool searchParent) {
    if (!go) return nullptr;
    if (auto* t = go->GetComponent<DamageTaker>()) return t;
    if (!searchParent) return nullptr;
    // The search climbs one level only: a collider two levels below the taker's object finds
    // nothing.
    engine::Transform* parent = go->GetTransform()->GetParent();
    return parent ? parent->GetGameObject()->GetComponent<DamageTaker>() : nullptr;
}

void DamageDoer::ApplyDamage(engine::GameObject* other, bool searchParent, float damage,
                             Falloff /*falloff*/) {
    DamageTaker* taker = FindDamageTaker(other, searchParent);
    if (!taker) return;
    // An empty mOwner blocks nothing, because other is not null once a taker has been found.
    if (mPreventSelfDamage && other == mOwner.Get()) return;
    taker->DoDamage(this, damage);
}

void DamageDoer::OnCollisionEnter(const engine::Collision& c) {
    // Only the side that carries a rigid body is struck; a static other side takes nothing.
    if (!mImpactEnabled || !c.rigidbody) return;
    // A contact names the struck body, so the taker must sit on the same object as that body;
    // parents are not searched.
    ApplyDamage(c.rigidbody->GetGameObject(), false, mImpactHP, mImpactFalloff);
}

void DamageDoer::OnCollisionStay(const engine::Collision& c) {
    if (!mDpsEnabled || !c.rigidbody) return;
    // Turns a rate into one slice: 50 hit points per second over 0.02 s is 1. The taker subtracts
    // its armour from each slice, not from the total, unless mIgnoreArmor is set.
    ApplyDamage(c.rigidbody->GetGameObject(), false, mDpsHP * engine::Time::DeltaTime(), mDpsFalloff);
}

void DamageDoer::OnTriggerEnter(engine::Collider* other) {
    if (!mImpactEnabled || !other) return;
    // A trigger names the collider touched, which may sit on a child of the taker's object, hence
    // the parent search.
    ApplyDamage(other->GetGameObject(), true, mImpactHP, mImpactFalloff);
}

void DamageDoer::OnTriggerStay(engine::Collider* other) {
    if (!mDpsEnabled || !other) return;
    ApplyDamage(other->GetGameObject(), true, mDpsHP * engine::Time::DeltaTime(), mDpsFalloff);
}
