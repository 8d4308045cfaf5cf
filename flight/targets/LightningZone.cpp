/*
 * Keeps a list of tagged objects inside the trigger volume and flashes a random burst template
 * near one of them whenever the effect timer allows. The trigger callbacks maintain the list, and
 * the update hands list and timer to the shared zone helpers, which choose the target.
 */
#include "flight/targets/LightningZone.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "flight/targets/ZoneTargets.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/interact/InterActManager.hpp"

ENGINE_REGISTER_COMPONENT(LightningZone) {
    type.ENGINE_FIELD(mTargetObject)
        .ENGINE_FIELD(mTargetTag)
        .ENGINE_FIELD(mEffectRange)
        .ENGINE_FIELD(mEffectInterval)
        .ENGINE_FIELD(mRadius)
        .ENGINE_FIELD(mEffectPrefab);
}

engine::Ref<Zenn::InterActManager> LightningZone::gIAM;

void LightningZone::Awake() {
    // The manager is shared by all zones, so each zone that wakes overwrites it with its own
    // search result.
    gIAM.Reset(engine::FindInLiveScenes<Zenn::InterActManager>());
}

void LightningZone::TriggerEffect(engine::Transform* target) {
    if (!target || mEffectPrefab.empty()) return;
    // The empty check above guarantees at least one valid index here.
    const int pick = engine::Random::Range(0, static_cast<int>(mEffectPrefab.size()));
    const engine::GameObject* prefab = mEffectPrefab[static_cast<size_t>(pick)].Get();
    if (!prefab) return;
    const float ahead = mEffectRange.Random();
    const float side = engine::Random::Range(-mRadius, mRadius);
    // With ahead 50 and side -20 the burst lies 50 m in front of the target and 20 m to its left.
    const engine::Vector3 pos = target->GetPosition() + target->Forward() * ahead + target->Right() * side;
    engine::Instantiate(prefab, pos, engine::Quaternion::identity(), nullptr);
}

void LightningZone::Update() {
    if (engine::Transform* target = zone_targets::NextEffectTarget(mTargets, mEffectTimer, mEffectInterval))
        TriggerEffect(target);
}

void LightningZone::OnTriggerEnter(engine::Collider* other) {
    zone_targets::Enter(mTargets, other, mTargetTag, "Lightning");
}

void LightningZone::OnTriggerExit(engine::Collider* other) {
    zone_targets::Exit(mTargets, other, mTargetTag, "Lightning");
}
