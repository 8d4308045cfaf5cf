#pragma once
// DamageInfo: the record of one accepted hit, handed by a DamageTaker to its listeners (the
// DamageTaker::DamageInfo of the damage events). Owner and projectile are weak handles: the
// projectile is often gone by the time a listener reads the record, so test them before use.
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "framework/messages/ProjectileType.hpp"

struct DamageInfo {
    float pct = 0;                                         // health factor after the hit, 0..1
    float damageDone = 0;                                  // damage applied after armour, hit points
    engine::Ref<engine::GameObject> projectile;            // the projectile's object, or none
    engine::Ref<engine::GameObject> projectileOwner;       // who fired it, or none
    ProjectileType projectileType = ProjectileType::NONE;  // kind of the projectile
};

// A component that takes the full record from a content-bound call of a DamageInfo event. Bound
// calls to other components receive the health factor as a float argument instead.
class DamageInfoListener {
public:
    virtual ~DamageInfoListener() = default;
    // Runs the bound method `method` with the record; false when this component has no such
    // record-taking method (the caller then falls back to the float form).
    virtual bool OnDamageInfoCall(std::string_view method, const DamageInfo& info) = 0;
};
