#pragma once
// HiddenObject: a collectible hidden in the scenery. When an object tagged "Player" (a collider's
// own object or one above it, as ColliderOwner finds it) enters its trigger volume, it reports
// itself destroyed ("TRGT_DEST" with itself as the target) and removes its object. It reports
// once: several of the player's colliders may enter in the same physics step, before the deferred
// destroy has taken effect.
#include "engine/core/Component.hpp"

class HiddenObject : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;

    // True once it has reported and begun to go.
    bool Found() const { return mFound; }

private:
    bool mFound = false;  // already reported
};
