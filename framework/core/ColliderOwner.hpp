#pragma once
// ColliderOwner: the object an entering collider stands for. An aircraft, a ship or a vehicle keeps
// its tag, its damage taker and its body on its root while its colliders sit on untagged child
// objects, so a zone, ring, trigger or flak volume that hears a collider asks here for the object
// behind it instead of testing the collider's own object.
//
// OwnerOverlaps counts the colliders of each owner inside one volume, so an owner with several
// colliders enters once (its first collider in), leaves once (its last collider out) and stays
// once per physics step.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Collider;
}

namespace Zenn {

class ColliderOwner {
public:
    // The object the collider belongs to: its rigid body's object when it has one, else its own
    // object; null for no collider.
    static engine::GameObject* Of(const engine::Collider* collider);
    // The nearest object from the collider's own object up through its parents that carries the
    // tag (the collider's object, the body's object or an ancestor); null when none does. An empty
    // tag matches any collider and gives Of(collider).
    static engine::GameObject* WithTag(const engine::Collider* collider, std::string_view tag);
};

class OwnerOverlaps {
public:
    // Counts one more collider of the owner inside; true when it is the owner's first.
    bool Enter(engine::GameObject* owner);
    // Counts one collider of the owner out; true when it was the owner's last.
    bool Exit(engine::GameObject* owner);
    // True for the first stay report of the owner in the physics step at stepTime (seconds of
    // fixed time); false for the reports of its other colliders in that step, or when not inside.
    bool StayOnce(engine::GameObject* owner, double stepTime);
    // Whether any collider of the owner is inside.
    bool Contains(const engine::GameObject* owner) const;
    // Forgets every owner.
    void Clear() { mEntries.clear(); }

private:
    struct Entry {
        engine::Ref<engine::GameObject> mOwner;  // the owner (gone owners are dropped)
        int mColliders = 0;                      // its colliders inside
        double mLastStay = -1;                   // fixed time of the step it last stayed in, s
    };
    std::vector<Entry> mEntries;  // owners inside, in order of entry
};

}  // namespace Zenn
