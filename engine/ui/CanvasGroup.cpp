/*
 * Combines the CanvasGroups from an object up to its topmost ancestor into one effect. EffectOn
 * walks the hierarchy afresh, while EffectCache::On keeps the list of groups it found and repeats
 * only the arithmetic. Both must apply the same rules, so a change to one loop belongs in the
 * other as well.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"

ENGINE_REGISTER_TYPE_AS(engine::CanvasGroup, "CanvasGroup", __COUNTER__) {
    type.ENGINE_FIELD(alpha);
    type.ENGINE_FIELD(interactable);
    type.ENGINE_FIELD(blocksRaycasts);
    type.ENGINE_FIELD(ignoreParentGroups);
}

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* go) {
    Effect e;
    for (const GameObject* g = go; g; g = g->GetParent()) {
        // The stop takes effect after the whole object, so several groups on one object all count,
        // whatever their order. With alpha 0.5 here and 0.5 on the parent the result is 0.25, or
        // 0.5 if this group ignores its parents.
        bool stop = false;
        // Read in place (no list built): every control asks this every frame.
        for (const auto& c : g->Components()) {
            if (c->IsDestroying()) continue;
            const CanvasGroup* group = detail::ComponentAs<CanvasGroup>(c.get());
            if (!group || !group->GetEnabled()) continue;
            e.alpha *= Mathf::Clamp01(group->alpha);
            e.interactable = e.interactable && group->interactable;
            e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return e;
}

CanvasGroup::Effect CanvasGroup::EffectCache::On(const GameObject* go) {
    const uint64_t changes = GameObject::HierarchyChanges();
    // A null `go` also lands here, which empties the list and yields the default effect. The raw
    // group pointers stay usable only while the change counter moves whenever a component or
    // parent does.
    if (go != mFor || changes != mChanges || !go) {
        mGroups.clear();
        for (const GameObject* g = go; g; g = g->GetParent()) {
            const size_t first = mGroups.size();
            for (const auto& c : g->Components()) {
                if (c->IsDestroying()) continue;
                // Disabled groups are listed too, because their switch is read on each call and
                // need not cause a new gathering.
                if (const CanvasGroup* group = detail::ComponentAs<CanvasGroup>(c.get()))
                    mGroups.push_back({group, false});
            }
            if (mGroups.size() > first) mGroups.back().lastOnItsObject = true;
        }
        mFor = go;
        mChanges = changes;
    }
    // As EffectOn walks it: the enabled groups multiply in, and a stop ends the walk after the
    // object that holds it.
    Effect e;
    bool stop = false;
    for (const Entry& entry : mGroups) {
        const CanvasGroup* group = entry.group;
        if (!group->IsDestroying() && group->GetEnabled()) {
            e.alpha *= Mathf::Clamp01(group->alpha);
            e.interactable = e.interactable && group->interactable;
            e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Tested outside the enabled check: the last group on an object may be disabled while an
        // earlier one there asked for the stop.
        if (entry.lastOnItsObject && stop) break;
    }
    return e;
}

}  // namespace engine
