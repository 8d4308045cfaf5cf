/*
 * Resolves a collider to the game object behind it and counts how many of that object's colliders
 * are inside a volume. The object found by Of or WithTag can be handed to Enter and Exit, which
 * report only the first arrival and the last departure. StayOnce and Contains look up the same
 * entries, so they answer false until Enter has run for that owner.
 */
#include "framework/core/ColliderOwner.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace Zenn {

engine::GameObject* ColliderOwner::Of(const engine::Collider* collider) {
    if (!collider) return nullptr;
    if (const engine::Rigidbody* body = collider->GetAttachedRigidbody()) return body->GetGameObject();
    return collider->GetGameObject();
}

engine::GameObject* ColliderOwner::WithTag(const engine::Collider* collider, std::string_view tag) {
    if (!collider) return nullptr;
    if (tag.empty()) return Of(collider);
    for (engine::Transform* t = collider->GetTransform(); t; t = t->GetParent()) {
        engine::GameObject* go = t->GetGameObject();
        if (go->CompareTag(tag)) return go;
    }
    return nullptr;
}

bool OwnerOverlaps::Enter(engine::GameObject* owner) {
    if (!owner) return false;
    // An owner destroyed while inside may get no matching Exit, so its dead entry is dropped here.
    std::erase_if(mEntries, [](const Entry& e) { return !e.mOwner; });
    for (Entry& e : mEntries) {
        // Three colliders entering in turn give true, false, false; their exits give false, false,
        // true.
        if (e.mOwner.Get() == owner) return ++e.mColliders == 1;
    }
    mEntries.push_back({engine::Ref<engine::GameObject>(owner), 1});
    return true;
}

bool OwnerOverlaps::Exit(engine::GameObject* owner) {
    if (!owner) return false;
    const auto it = std::find_if(mEntries.begin(), mEntries.end(),
                                 [owner](const Entry& e) { return e.mOwner.Get() == owner; });
    // An exit without a counted entry changes nothing, so a count can't go below zero.
    if (it == mEntries.end()) return false;
    if (--it->mColliders > 0) return false;
    mEntries.erase(it);
    return true;
}

bool OwnerOverlaps::StayOnce(engine::GameObject* owner, double stepTime) {
    for (Entry& e : mEntries) {
        if (e.mOwner.Get() != owner) continue;
        // Exact comparison suits reports that pass the same step's time; the initial -1 lets the
        // first one through.
        if (e.mLastStay == stepTime) return false;
        e.mLastStay = stepTime;
        return true;
    }
    return false;
}

bool OwnerOverlaps::Contains(const engine::GameObject* owner) const {
    return owner && std::any_of(mEntries.begin(), mEntries.end(),
                                [owner](const Entry& e) { return e.mOwner.Get() == owner; });
}

}  // namespace Zenn
