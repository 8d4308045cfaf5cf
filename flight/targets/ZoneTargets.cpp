/*
 * The caller owns the target list and the timer; Enter and Exit edit the list as colliders come
 * and go, and NextEffectTarget prunes it and picks from it.
 */
#include "flight/targets/ZoneTargets.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "framework/core/ColliderOwner.hpp"
#include "framework/core/FloatRange.hpp"
#include "framework/core/ZennTime.hpp"

namespace zone_targets {

void Enter(Targets& targets, engine::Collider* other, const std::string& tag, const char* zone) {
    engine::GameObject* go = tag.empty() ? nullptr : Zenn::ColliderOwner::WithTag(other, tag);
    if (!go) return;
    // Duplicates are intended: an object entering with two colliders is listed twice, and since
    // Exit erases one entry, it stays listed until both have left.
    targets.emplace_back(go);
    engine::Log::Info(std::string(zone) + ": Target detected: " + go->GetName() + "!\n");
}

void Exit(Targets& targets, engine::Collider* other, const std::string& tag, const char* zone) {
    engine::GameObject* go = tag.empty() ? nullptr : Zenn::ColliderOwner::WithTag(other, tag);
    if (!go) return;
    const auto it = std::find_if(targets.begin(), targets.end(),
                                 [go](const engine::Ref<engine::GameObject>& r) { return r.Get() == go; });
    if (it != targets.end()) targets.erase(it);
    engine::Log::Info(std::string(zone) + ": Target left zone: " + go->GetName() + "!\n");
}

engine::Transform* NextEffectTarget(Targets& targets, float& timer, const FloatRange& interval) {
    // Pruning comes before the pick, which dereferences its entry unchecked.
    std::erase_if(targets, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    if (targets.empty()) return nullptr;
    // Reached only with a target present, so the timer stands still while the zone is empty.
    timer -= ZennTime::deltaGameTime;
    if (timer > 0) return nullptr;
    const int pick = engine::Random::Range(0, static_cast<int>(targets.size()));
    timer = interval.Random();
    return targets[static_cast<size_t>(pick)]->GetTransform();
}

}  // namespace zone_targets
