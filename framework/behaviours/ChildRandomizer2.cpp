/*
 * Draws without replacement: Randomize switches every direct child off, puts handles to them in a
 * pool, draws how many to show, then repeatedly activates a random pool entry and removes it.
 * Because each run begins with all children off, a later run replaces the earlier selection
 * instead of adding to it.
 */
#include "framework/behaviours/ChildRandomizer2.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::ChildRandomizer2, "ChildRandomizer2", __COUNTER__) {
    using Zenn::ChildRandomizer2;
    type.ENGINE_FIELD(randomizeOnStart)
        .ENGINE_FIELD(randomizeOnEnable)
        .ENGINE_FIELD(deactivateChildrenOnStart)
        .ENGINE_FIELD(min)
        .ENGINE_FIELD(max)
        .Method("Randomize", &ChildRandomizer2::Randomize)
        .Method("DeactivateAllChildren", &ChildRandomizer2::DeactivateAllChildren);
}

namespace Zenn {

void ChildRandomizer2::DeactivateAllChildren() {
    engine::GameObject* go = GetGameObject();
    std::vector<engine::Ref<engine::GameObject>> children;
    for (size_t i = 0; i < go->ChildCount(); ++i)
        children.emplace_back(go->GetChild(i));
    for (auto& child : children)
        if (engine::GameObject* c = child.Get()) c->SetActive(false);
}

void ChildRandomizer2::Randomize() {
    DeactivateAllChildren();
    engine::GameObject* go = GetGameObject();
    std::vector<engine::Ref<engine::GameObject>> pool;
    for (size_t i = 0; i < go->ChildCount(); ++i)
        pool.emplace_back(go->GetChild(i));
    // min..max inclusive (Range's upper end is exclusive), then capped at the child count.
    int count = engine::Random::Range(min, max + 1);
    // The cap keeps the pool from running dry in the loop: with min 2, max 5 and 3 children, a
    // draw of 4 becomes 3 and every child is shown.
    count = std::min(count, static_cast<int>(pool.size()));
    if (count <= 0) return;
    for (int n = 0; n < count; ++n) {
        const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
        if (engine::GameObject* c = pool[pick].Get()) c->SetActive(true);
        // Erasing keeps the picks distinct: from A, B, C a pick of 1 takes B, and the next draw
        // covers 0..1 over A, C.
        pool.erase(pool.begin() + pick);
    }
}

void ChildRandomizer2::OnEnable() {
    if (randomizeOnEnable) Randomize();
}

void ChildRandomizer2::Start() {
    if (deactivateChildrenOnStart) Randomize();
    if (randomizeOnStart) Randomize();
}

}  // namespace Zenn
