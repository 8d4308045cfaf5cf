#pragma once
// The list of tagged objects inside a volume that bursts effects around them (flak, lightning):
// one entry per entering collider whose object carries the tag (the collider's own object, its
// body's or an ancestor, found through ColliderOwner), removed again on exit, gone objects
// dropped; and the
// effect timer that picks one of them at random every interval of game time.
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class FloatRange;

namespace zone_targets {

using Targets = std::vector<engine::Ref<engine::GameObject>>;

// Adds the tagged object behind the collider, if any; `zone` names the zone in the log line.
void Enter(Targets& targets, engine::Collider* other, const std::string& tag, const char* zone);
// Removes one entry of the tagged object behind the collider.
void Exit(Targets& targets, engine::Collider* other, const std::string& tag, const char* zone);
// Drops gone objects, runs the timer down by this frame's game time and, when it runs out,
// restarts it from the interval and returns a random target to burst at; null otherwise.
engine::Transform* NextEffectTarget(Targets& targets, float& timer, const FloatRange& interval);

}  // namespace zone_targets
