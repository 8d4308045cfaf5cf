#pragma once
// FlakZone: an invisible trigger volume that bursts flak around the objects tagged mTargetTag
// inside it and rolls damage against them. Every mPeriod seconds of game time (a routine that runs
// while the zone is enabled) each listed object gets one roll; the chance of a hit rises with every
// hit the zone has scored: the bonus is min(2^hits, 16) percent (none before the first hit), so a
// base chance of 10 reads 10, 12, 14, 18 and from the fourth hit on 26. A hit deals FLAK damage
// (armour applies) and queues a collision effect between the zone's interaction material and the
// target's. Bursts (visual only) are placed around a random listed object on the game clock.
//
// The zone's own InterActMaterial must have trigger detection off, or every aircraft flying into
// the volume would register a contact with it.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "framework/core/FloatRange.hpp"

namespace engine {
class Collider;
}
namespace Zenn {
class InterActManager;
class InterActMaterial;
}  // namespace Zenn

class FlakZone : public engine::Component {
public:
    // The collision-effect manager, found once by a search of the loaded scenes.
    static engine::Ref<Zenn::InterActManager> gIAM;

    // Largest chance bonus, percent.
    static constexpr int kMaxBonus = 16;
    // The hit count stops here instead of wrapping.
    static constexpr int kMaxHitCount = 1 << 30;

    engine::Ref<engine::GameObject> mTargetObject;  // not used
    std::string mTargetTag;      // tag of the objects that count (on a collider's object or above it)
    FloatRange mEffectRange;     // burst distance ahead of the target, metres
    FloatRange mEffectInterval;  // time between bursts, seconds of game time
    float mRadius = 0;           // sideways and vertical burst scatter, metres
    std::vector<engine::Ref<engine::GameObject>> mEffectPrefab;  // burst templates (they remove themselves)
    float mPeriod = 1;   // interval of damage rolls, seconds of game time
    int mChance = 0;     // base hit chance, percent
    FloatRange mDamage;  // damage of a hit, hit points
    std::vector<engine::Ref<engine::GameObject>>
        mTargets;                          // tagged objects inside, once per collider of theirs
    engine::RoutineHandle mDamageRoutine;  // the running damage routine
    float mEffectTimer = 0;                // time to the next burst, seconds
    engine::Ref<Zenn::InterActMaterial> mInterActMaterial;  // its own interaction material
    int mHits = 0;                                          // damaging hits scored by this zone, never falls

    // Chance bonus after `hits` hits: 0 for none, else min(2^hits, 16) percent (no shift that
    // could overflow for large counts).
    static int HitBonus(int hits);

    // One damage roll against one object.
    void CalculateDamage(engine::GameObject* go);
    // One burst near the target (nothing without templates).
    void TriggerEffect(engine::Transform* target);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    engine::Routine DamageRoutine();
    void DropGoneTargets();
};
