/*
 * Takes a snapshot of the direct children as handles, then sets the active state of each: one
 * index on for Randomize, none for Disable. Start and OnEnable lead to Randomize behind their own
 * flags, and the last draw decides what is shown.
 */
#include "framework/behaviours/ChildRandomizer.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::ChildRandomizer, "ChildRandomizer", __COUNTER__) {
    using Zenn::ChildRandomizer;
    type.ENGINE_FIELD(mRandomizeOnStart)
        .ENGINE_FIELD(mRandomizeOnEnable)
        .ENGINE_FIELD(mDisableOnStart)
        .Method("Randomize", &ChildRandomizer::Randomize)
        .Method("Disable", &ChildRandomizer::Disable);
}

namespace Zenn {

namespace {
// Collected before any SetActive call, because hooks run by a switch may remove or reorder
// siblings; callers skip a handle that has become null.
std::vector<engine::Ref<engine::GameObject>> ChildrenOf(const engine::GameObject* go) {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (size_t i = 0; i < go->ChildCount(); ++i)
        out.emplace_back(go->GetChild(i));
    return out;
}
}  // namespace

void ChildRandomizer::Randomize() {
    const auto children = ChildrenOf(GetGameObject());
    // No children: Range(0, 0) would pick index 0 of nothing.
    if (children.empty()) return;
    // The upper end is exclusive: 3 children give 0, 1 or 2.
    const int chosen = engine::Random::Range(0, static_cast<int>(children.size()));
    for (size_t i = 0; i < children.size(); ++i)
        if (engine::GameObject* c = children[i].Get()) c->SetActive(static_cast<int>(i) == chosen);
}

void ChildRandomizer::Disable() {
    for (const auto& child : ChildrenOf(GetGameObject()))
        if (engine::GameObject* c = child.Get()) c->SetActive(false);
}

void ChildRandomizer::OnEnable() {
    if (mRandomizeOnEnable) Randomize();
}

void ChildRandomizer::Start() {
    if (mRandomizeOnStart) Randomize();
}

}  // namespace Zenn
