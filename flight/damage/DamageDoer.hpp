#pragma once
// DamageDoer: what hurts, on projectiles and blast volumes. On a contact (impact and per-step
// damage of the contact) or a trigger overlap it finds the DamageTaker of the other side and calls
// DamageTaker::DoDamage with itself, so the taker learns owner, projectile, type and whether
// armour applies. Falloff values travel along and change nothing: damage does not fall off.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "framework/core/Classify.hpp"
#include "framework/messages/ProjectileType.hpp"

class DamageTaker;

class DamageDoer : public engine::Component {
public:
    // How damage would fall off with distance (carried, not applied).
    enum class Falloff : int32_t {
        CONSTANT = 0,         // the same damage everywhere
        LINEAR = 1,           // linear fall-off
        INVERSE_SQUARED = 2,  // inverse-square fall-off
    };

    bool mImpactEnabled = false;                            // deal mImpactHP on contact or trigger entry
    Falloff mImpactFalloff = Falloff::CONSTANT;             // carried with impact damage
    float mImpactHP = 0;                                    // damage of one impact, hit points
    bool mIgnoreArmor = false;                              // the taker's armour does not apply
    bool mDpsEnabled = false;                               // deal mDpsHP per second while touching
    Falloff mDpsFalloff = Falloff::CONSTANT;                // carried with contact damage
    float mDpsHP = 0;                                       // damage per second of contact, hit points/s
    bool mPreventSelfDamage = true;                         // never hurt the object named mOwner
    engine::Ref<Classify> mClassify;                        // categories of the side that fired
    engine::Ref<engine::GameObject> mOwner;                 // the aircraft or gun that fired, or none
    engine::Ref<engine::GameObject> mProjectile;            // the projectile's object, or none
    ProjectileType mProjectileType = ProjectileType::NONE;  // kind of the projectile

    // Finds the taker of `other` (its own, else with searchParent the one on its direct parent)
    // and calls DoDamage(this, damage) on it. Nothing when there is none, or when self damage is
    // prevented and `other` is mOwner itself (not its parents or children).
    void ApplyDamage(engine::GameObject* other, bool searchParent, float damage, Falloff falloff);
    static DamageTaker* FindDamageTaker(engine::GameObject* go, bool searchParent);

    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionStay(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
};
