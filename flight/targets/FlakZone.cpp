/*
 * Damages and shows bursts around the objects inside a trigger volume. The trigger callbacks
 * maintain mTargets, which two independent clocks read: DamageRoutine rolls for damage once per
 * period, and Update places effects through TriggerEffect. Hits are counted for the whole zone, so
 * a hit on one target raises the chance against the others too.
 */
#include "flight/targets/FlakZone.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/targets/ZoneTargets.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/interact/InterActManager.hpp"
#include "framework/interact/InterActMaterial.hpp"
#include "framework/messages/ProjectileType.hpp"

ENGINE_REGISTER_COMPONENT(FlakZone) {
    type.ENGINE_FIELD(mTargetObject)
        .ENGINE_FIELD(mTargetTag)
        .ENGINE_FIELD(mEffectRange)
        .ENGINE_FIELD(mEffectInterval)
        .ENGINE_FIELD(mRadius)
        .ENGINE_FIELD(mEffectPrefab)
        .ENGINE_FIELD(mPeriod)
        .ENGINE_FIELD(mChance)
        .ENGINE_FIELD(mDamage)
        .ENGINE_FIELD(mInterActMaterial);
}

engine::Ref<Zenn::InterActManager> FlakZone::gIAM;

// The bonus doubles with each hit up to the cap: 1, 2 and 3 hits give 2, 4 and 8 where kMaxBonus
// is not lower. No hits give 0 rather than 2^0, so the first roll uses mChance alone.
int FlakZone::HitBonus(int hits) {
    if (hits <= 0) return 0;
    // 2^4 already reaches the cap, so the shift never sees a count of 4 or more.
    return hits >= 4 ? kMaxBonus : std::min(1 << hits, kMaxBonus);
}

void FlakZone::Awake() {
    if (!mInterActMaterial) mInterActMaterial = GetComponent<Zenn::InterActMaterial>();
    if (!gIAM) gIAM.Reset(engine::FindInLiveScenes<Zenn::InterActManager>());
}

void FlakZone::OnEnable() {
    mDamageRoutine = StartCoroutine(DamageRoutine());
}

void FlakZone::OnDisable() {
    // Without this, enabling the zone again would leave two routines rolling side by side.
    StopCoroutine(mDamageRoutine);
    mDamageRoutine = {};
}

engine::Routine FlakZone::DamageRoutine() {
    float waited = 0;  // game time since the last rolls, seconds
    for (;;) {
        co_await engine::WaitForNextFrame{};
        waited += ZennTime::deltaGameTime;
        if (waited < mPeriod) continue;
        // The remainder is carried over so the average rate holds: with a period of 1, a wait of
        // 1.02 leaves 0.02. A period of 0 rolls every frame.
        waited = mPeriod > 0 ? waited - mPeriod : 0;
        DropGoneTargets();
        // A copy: a roll can end an object and its trigger exit edits the list.
        const std::vector<engine::Ref<engine::GameObject>> targets = mTargets;
        for (const auto& t : targets)
            if (engine::GameObject* go = t.Get()) CalculateDamage(go);
    }
}

void FlakZone::CalculateDamage(engine::GameObject* go) {
    if (!go) return;
    // The bonus is read before this roll can add a hit, so a hit helps only later rolls. A chance
    // of 30 with a bonus of 4 hits on rolls up to 34.
    const int bonus = HitBonus(mHits);
    const int roll = static_cast<int>(engine::Random::Range(0.0f, 1.0f) * 99) + 1;  // 1..100
    // Widened, so a huge base chance from content cannot overflow the sum.
    if (static_cast<long long>(roll) > static_cast<long long>(mChance) + bonus) return;
    if (DamageTaker* taker = go->GetComponentInChildren<DamageTaker>()) {
        taker->DoDamage(mDamage.Random(), GetGameObject(), GetGameObject(), ProjectileType::FLAK, false);
        if (mHits < kMaxHitCount) ++mHits;
    }
    // Reached on every successful roll, even when the target has no DamageTaker and no hit was
    // counted.
    Zenn::InterActMaterial* theirs = go->GetComponentInChildren<Zenn::InterActMaterial>();
    Zenn::InterActManager* iam = gIAM.Get();
    Zenn::InterActMaterial* ours = mInterActMaterial.Get();
    if (theirs && iam && ours) {
        const engine::Vector3 at = go->GetTransform()->GetPosition();
        iam->AddInterAction(ours, theirs, at, at, at, engine::Vector3::zero());
    }
}

void FlakZone::TriggerEffect(engine::Transform* target) {
    if (!target || mEffectPrefab.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(mEffectPrefab.size()));
    const engine::GameObject* prefab = mEffectPrefab[static_cast<size_t>(pick)].Get();
    if (!prefab) return;
    const float ahead = mEffectRange.Random();
    const float side = engine::Random::Range(-mRadius, mRadius);
    const float up = engine::Random::Range(-mRadius, mRadius);
    // The offsets follow the target's own axes, so the burst keeps its place relative to the nose
    // in a bank or climb. Side and up are drawn separately, which fills a square of half-width
    // mRadius, not a circle.
    const engine::Vector3 pos =
        target->GetPosition() + target->Forward() * ahead + target->Right() * side + target->Up() * up;
    engine::Instantiate(prefab, pos, engine::Quaternion::identity(), nullptr);
}

void FlakZone::DropGoneTargets() {
    std::erase_if(mTargets, [](const engine::Ref<engine::GameObject>& r) { return !r; });
}

void FlakZone::Update() {
    if (engine::Transform* target = zone_targets::NextEffectTarget(mTargets, mEffectTimer, mEffectInterval))
        TriggerEffect(target);
}

void FlakZone::OnTriggerEnter(engine::Collider* other) {
    zone_targets::Enter(mTargets, other, mTargetTag, "Flak");
}

void FlakZone::OnTriggerExit(engine::Collider* other) {
    zone_targets::Exit(mTargets, other, mTargetTag, "Flak");
}
