#pragma once
// LightningZone: a trigger volume that flashes lightning around the objects tagged mTargetTag inside
// it, at random intervals of game time. It deals no damage; the bursts are placed ahead of a random
// listed object with sideways scatter only.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "framework/core/FloatRange.hpp"

namespace engine {
class Collider;
}
namespace Zenn {
class InterActManager;
}

class LightningZone : public engine::Component {
public:
    // The collision-effect manager, found when a zone is created (not used further).
    static engine::Ref<Zenn::InterActManager> gIAM;

    engine::Ref<engine::GameObject> mTargetObject;  // not used
    std::string mTargetTag;      // tag of the objects that count (on a collider's object or above it)
    FloatRange mEffectRange;     // burst distance ahead of the target, metres
    FloatRange mEffectInterval;  // time between bursts, seconds of game time
    float mRadius = 0;           // sideways burst scatter, metres
    std::vector<engine::Ref<engine::GameObject>> mEffectPrefab;  // burst templates (they remove themselves)
    std::vector<engine::Ref<engine::GameObject>>
        mTargets;            // tagged objects inside, once per collider of theirs
    float mEffectTimer = 0;  // time to the next burst, seconds

    // One burst near the target (nothing without templates).
    void TriggerEffect(engine::Transform* target);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
